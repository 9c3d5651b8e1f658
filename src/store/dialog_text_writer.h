#pragma once

#include "store/dialog_text_files.h"
#include "store/write_result.h"

#include <QStringList>

class DialogTexts;
struct TableLabelDefaults;

// Writes dialog text files and table label files in the formats their readers
// take (see dialog_text_files.h and table_labels.h), for installing the texts
// of a language. The program itself never writes them.
namespace DialogTextWriter {

// The lines of one section file. A line break inside a text would end its
// line, so it becomes a blank; in FTConfig items a double quote would end the
// item, so it becomes a single quote. Numbered files list their entries in
// ascending order; only the first entryLines of them are read back.
QStringList sectionLines(const DialogTextFiles::Section &section, const DialogTexts &texts);

// The texts the files cannot carry: "section/entry" (cells "section/row,column")
// of every text that would not read back as it is held, for example an entry
// past the entry lines of its section, an empty text in layout or R210, a
// double quote in FTConfig or a section without a file. The derived lists
// (layout_38_53, layout_75_84, R210_search) are made by the reader and not checked.
QStringList lostTexts(const DialogTexts &texts);

// Every section file of the language into the dialog folder (created when
// missing). Stops at the first file that cannot be written and returns it.
WriteResult writeAll(const QString &dialogFolder, const QString &dialogsprache,
                     const DialogTexts &texts);

// The table label file of the defaults, with their counts
// (DefaultTableFieldLabelCount[1 ... 14] and [22]).
QStringList tableLabelLines(const TableLabelDefaults &defaults);

} // namespace DialogTextWriter
