#pragma once

#include "store/line_layout.h"

#include <QList>
#include <QString>

#include <vector>

// The dialog text files of one language, as installed in the dialog folder
// (data root + "VQ_INIT\DIALOG\GER\" or "...\ENG\"). They are shared with the
// calculation program and only read here. A file is named after its section
// and the language suffix: "C00.GER", "FTConfig.ENG", "ftdial_1.GER".
// Windows-1252 text, lines ended by CR LF (LF alone is accepted too).
//
// Numbered section file (most sections; also "layout" and "R210"):
//   line 1, 2   header, ignored
//   then        up to N entry lines (N per section, table below); lines after
//               them are not read. An entry line is
//                 characters 1-3  the entry number, digits, zero-padded ("005";
//                                 "7  " is read as 7 as well), 0 ... 999
//                 characters 4-9  separator, ignored (write six blanks)
//                 character 10 on the text, up to the line end
//               e.g. "005      Drucken" sets entry 5 to "Drucken".
//               The number, not the position, decides the entry; a later line
//               with the same number wins. A line of nine characters sets its
//               entry to an empty text (layout and R210: ignored); a shorter
//               line, a line without a number in characters 1-3 and a number
//               outside 0 ... 999 are ignored.
//
// Two-index section file (E150_Info_2, E150_Info_4):
//   line 1, 2   header, ignored
//   then        up to N lines: characters 1-2 index a, characters 3-4 index b
//               (two digits each, 00 ... 99), characters 5-8 ignored (write four
//               blanks), text from character 9. The text is cell (row b, column a).
//               A line of fewer than eight characters is ignored.
//
// FTConfig file: a stream of items. An item ends at a comma or at a line end,
// so an empty line is one empty item and a line "a,b" two items. Blanks around
// an unquoted item are dropped. An item that starts with a double quote runs to
// the next double quote and may hold commas; its quotes are removed and the
// rest of the line up to the next comma is dropped. An item cannot hold a
// double quote. Write one quoted item per line. The items, in order:
//   2 ignored, 53 FTConfig/1-53, 1 ignored, 8 FTConfig2/1-8, 1 ignored,
//   3 FTConfig3/1-3, 1 ignored, 21 FTConfig4/1-21, 1 ignored, 17 FTConfig5/1-17,
//   1 ignored.
//
// ftdial_1 and ftdial_2 files: one text per line, taken as the line stands
// (surrounding quotes and blanks are part of the text). The ignored lines
// separate the lists; line 2 of ftdial_1 is read by the calculation program as
// one item and must hold no comma. The line order is given by
// ftdial1Layout() and ftdial2Layout() below:
//   ftdial_1: 2 ignored; ftdial_1/1-24; 1 ignored; ftdial_1_2/0-24; 1 ignored;
//             ftdial_1_3/0-25; 1 ignored; ftdial_1_4/0-27; 1 ignored;
//             ftdial_1_5/1-16; 1 ignored; ftdial_1_6/1-26; 1 ignored;
//             ftdial_1_7/1-4; 1 ignored                             (158 lines)
//   ftdial_2: 2 ignored; ftdial_2/0-24; 1 ignored; ftdial_2_2/1-24; 1 ignored;
//             ftdial_2_3 ... ftdial_2_8 with 8, 8, 7, 6, 3, 23 lines from 1,
//             each followed by 1 ignored line; 28 order data pairs (first line,
//             second line of pair 1, then of pair 2, ...); 1 ignored; 19 assembly
//             data pairs the same way; 1 ignored                     (210 lines)
//
// layout: numbered, 93 entry lines and one more line that is not used.
// R210: numbered, 49 entry lines.
namespace DialogTextFiles {

enum class Kind {
    Numbered, // numbered section file
    Layout,   // numbered, nine-character lines ignored, two derived lists
    R210,     // numbered, nine-character lines ignored, four search texts added
    TwoIndex,
    FTConfig,
    Ftdial1,
    Ftdial2,
};

struct Section
{
    QString code; // section code and file name without the language suffix
    Kind kind = Kind::Numbered;
    int entryLines = 0; // entry lines read (numbered and two-index files)
};

// Every section in reading order.
const QList<Section> &sections();

// Highest entry number of a numbered section; a line naming a higher one is ignored.
constexpr int MaxEntry = 999;
constexpr int MaxCellIndex = 99;

// False when the language suffix could lead outside the dialog folder (a path
// separator, a drive colon or ".."): such a language has no files.
bool isUsableLanguage(const QString &dialogsprache);

// The folder's file of a section: dialog folder + code + language suffix
// (".GER"). Empty when the language is not usable.
QString filePath(const QString &dialogFolder, const QString &code, const QString &dialogsprache);

// One line of a line-list file or one item of the FTConfig file: the text
// section/entry it holds, or an ignored line (empty section) with the text a
// writer puts there.
struct Slot
{
    QString section;
    int entry = 0;
    QString filler; // ignored lines and items: what is written there
};

QList<Slot> ftconfigItems();
QList<Slot> ftdial1Layout();
QList<Slot> ftdial2Layout();

// The line layout of a line-list file over a buffer of one text per slot
// (the buffer must hold slots.size() texts and outlive the layout): one table
// drives the reader and the writer.
LineLayout::Layout lineListLayout(const QList<Slot> &slots, std::vector<QString> &buffer);

// The four search texts set after R210 is read, entries 1 ... 4 of "R210_search".
QStringList r210SearchTexts();

} // namespace DialogTextFiles
