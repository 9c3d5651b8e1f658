#pragma once

#include <QString>
#include <QStringList>

#include "store/dialog_text_files.h"

class DialogTexts;
class LegacyTextReader;

// What a reading of the dialog texts found; the program itself ignores it
// (a missing file keeps the texts of its section), the command line shows it.
struct DialogTextReadReport
{
    QStringList missingFiles; // legacy paths of the section files that could not be opened
};

// Reads every dialog text file of the language from the dialog folder, in the
// order of DialogTextFiles::sections() (file formats described there). Each
// step that fails is skipped: a missing file or line leaves its entries as
// they were, so switching to a language that lacks a file keeps the texts
// read before. Nothing is cleared first. Then the program's own message texts
// (MessageTexts) of the language.
DialogTextReadReport ReadDialogTexts(const QString &dialogFolder, const QString &dialogsprache,
                                     DialogTexts &texts);

// Reads one opened section file (its kind as the section says).
void ReadDialogSection(const DialogTextFiles::Section &section, LegacyTextReader &reader,
                       DialogTexts &texts);
