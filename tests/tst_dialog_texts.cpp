/*
 * Checks how dialog texts travel between language files and a DialogTexts store. Tests write small
 * files below a TempRoot or use the GER and ENG fixture folders, call ReadDialogTexts with a
 * folder and a language suffix, and then look entries up by section code and number. Reading
 * merges into the store it is given, so several tests preset an entry first to tell "left alone"
 * from "set to empty". SetLanguagePaths is tested as the step that derives the folder from the
 * configured language and then reads. DialogTextWriter is checked against the reader: what it
 * writes must read back the same, and lostTexts must name what would not.
 */
#include "calcconfig/config_state.h"
#include "calcconfig/language_paths.h"
#include "store/data_paths.h"
#include "store/dialog_text_files.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_text_writer.h"
#include "store/dialog_texts.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// The trailing slash matters: file names are built as folder + section code + suffix with nothing
// put between them, here and in the reported missing files.
const QString GerFolder = QStringLiteral(FT_TEST_DATA_DIR "/dialog/GER/");
const QString EngFolder = QStringLiteral(FT_TEST_DATA_DIR "/dialog/ENG/");

// A header of two lines and the given entry lines.
QStringList withHeader(const QStringList &entryLines)
{
    // Numbered files hold entries from their third line on. Without these two lines the first two
    // entry lines of a test would be taken for the header.
    return QStringList{QStringLiteral("header"), QStringLiteral("---")} + entryLines;
}

// Copies a fixture language folder below a data root, in the given spelling.
void copyFolder(const QString &from, const TempRoot &root, const QString &to)
{
    // QFile::copy creates no folders, so the target has to exist before the loop.
    root.mkdir(to);
    const QDir dir(from);
    for (const QString &name : dir.entryList(QDir::Files))
        QFile::copy(dir.filePath(name), root.file(to + QLatin1Char('/') + name));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test of its own: it supplies the rows for the slot of the same name without that ending.
class TstDialogTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberedLines_data();
    void numberedLines();
    void numberedReadsOnlyItsEntryLines();
    void machineSelectionReadsItsHelpText();
    void lfOnlyAndWindows1252();
    void ftconfigItems_data();
    void ftconfigItems();
    void fixtureEverySectionKind();
    void ftdialLists();
    void shortFtdialFileFillsWhatItHolds();
    void twoIndexCells();
    void layoutListsAndSearchTexts();
    void missingFolderLeavesEverythingEmpty();
    void languageSwitchKeepsSectionsWithoutFile();
    void unsafeLanguageReadsNothing();
    void setLanguagePathsUsesLanguageFolder();
    void writtenFilesReadBack();
    void lostTexts();
};

// Each row: the entry lines of one section file, the entry looked up, whether
// it must exist and its text. Entry 3 is preset to "vorher" to show what a line
// leaves unchanged.
void TstDialogTexts::numberedLines_data()
{
    // Column names and types must match the QFETCH lines of numberedLines(), and the values of a
    // row follow the order of these calls.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    const QString c00 = QStringLiteral("C00");
    // An entry line has its number in characters 1 to 3, six characters that are passed over, and
    // its text from character 10 on. "005      Drucken" therefore gives entry 5 the text
    // "Drucken".
    QTest::newRow("zero-padded number")
        << c00 << QStringList{"005      Drucken"} << 5 << true << "Drucken";
    QTest::newRow("digit and two blanks")
        << c00 << QStringList{"7        Sieben"} << 7 << true << "Sieben";
    QTest::newRow("blanks before the digit")
        << c00 << QStringList{"  7      Sieben"} << 7 << true << "Sieben";
    // The six characters between number and text may be anything; the x's neither spoil the number
    // nor end up in the text.
    QTest::newRow("separator is not read")
        << c00 << QStringList{"005xxxxxxDrucken"} << 5 << true << "Drucken";
    QTest::newRow("later line wins")
        << c00 << QStringList{"012      erste", "012      zweite"} << 12 << true << "zweite";
    QTest::newRow("any order") << c00 << QStringList{"009      neun", "002      zwei"} << 2 << true
                               << "zwei";
    // Seven blanks follow the number: six belong to the gap, the seventh is the first character of
    // the text. Blanks inside and at the end are kept as well.
    QTest::newRow("blanks of the text kept")
        << c00 << QStringList{"004       zwei  Blanks "} << 4 << true << " zwei  Blanks ";
    // Nine characters are number and gap with no text behind them. That counts as an entry with an
    // empty text, so the preset is overwritten.
    QTest::newRow("nine characters empty the entry")
        << c00 << QStringList{"003      "} << 3 << true << "";
    // One character less and the gap is incomplete, so the line is passed over and the preset
    // stays.
    QTest::newRow("eight characters keep the entry")
        << c00 << QStringList{"003     "} << 3 << true << "vorher";
    QTest::newRow("empty line keeps the entry") << c00 << QStringList{""} << 3 << true << "vorher";
    // Looks up entry 0 because a failed number conversion usually yields 0; the line must not be
    // stored there.
    QTest::newRow("no number: ignored") << c00 << QStringList{"abc      Müll"} << 0 << false << "";
    // Checks entry 3, so that a minus sign that is dropped instead of refused would show up as
    // "Müll".
    QTest::newRow("negative number: ignored")
        << c00 << QStringList{"-03      Müll"} << 3 << true << "vorher";
    // The file has a single entry line, yet it fills entry 88: the number in the line decides, not
    // its position.
    QTest::newRow("A01 holds entry 88")
        << QStringLiteral("A01") << QStringList{"088      letzte"} << 88 << true << "letzte";
    // C202 reads seven entry lines, but that limits the lines, not the numbers they carry. Entry
    // 150 on the first line is accepted.
    QTest::newRow("entry above the line count")
        << QStringLiteral("C202") << QStringList{"150      hoch"} << 150 << true << "hoch";
    // In layout and R210 a line needs at least one character of text. The same nine characters
    // that empty an entry of C00 leave the preset alone here.
    QTest::newRow("layout: nine characters ignored")
        << QStringLiteral("layout") << QStringList{"003      "} << 3 << true << "vorher";
    QTest::newRow("R210: nine characters ignored")
        << QStringLiteral("R210") << QStringList{"003      "} << 3 << true << "vorher";
    // Ten characters, nine for number and gap and one of text, is the shortest line that R210
    // takes.
    QTest::newRow("R210: ten characters read")
        << QStringLiteral("R210") << QStringList{"003      x"} << 3 << true << "x";
}

void TstDialogTexts::numberedLines()
{
    QFETCH(QString, section);
    QFETCH(QStringList, lines);
    QFETCH(int, entry);
    QFETCH(bool, present);
    QFETCH(QString, text);

    TempRoot root;
    root.writeLines(section + QStringLiteral(".GER"), withHeader(lines));
    DialogTexts texts;
    // Set before reading, since the reader changes just the entries it finds lines for. Rows that
    // expect "vorher" rely on this order.
    texts.setText(section, 3, QStringLiteral("vorher"));
    ReadDialogTexts(root.path() + QLatin1Char('/'), QStringLiteral(".GER"), texts);

    // text() gives an empty string for an entry that does not exist, so contains() is needed to
    // tell a missing entry from an empty one.
    QCOMPARE(texts.contains(section, entry), present);
    QCOMPARE(texts.text(section, entry), text);
}

void TstDialogTexts::numberedReadsOnlyItsEntryLines()
{
    // C202 reads 7 entry lines: the eighth is not read.
    TempRoot root;
    QStringList lines;
    // The number is padded to three digits, which keeps the text at character 10: k = 8 gives "008
    // Text 8".
    for (int k = 1; k <= 8; ++k)
        lines << QStringLiteral("%1      Text %2").arg(k, 3, 10, QLatin1Char('0')).arg(k);
    root.writeLines(QStringLiteral("C202.GER"), withHeader(lines));
    DialogTexts texts;
    ReadDialogTexts(root.path() + QLatin1Char('/'), QStringLiteral(".GER"), texts);
    // The last line inside the limit must arrive and the one after it must not; checking both pins
    // the limit at exactly seven.
    QCOMPARE(texts.text(QStringLiteral("C202"), 7), QStringLiteral("Text 7"));
    QVERIFY(!texts.contains(QStringLiteral("C202"), 8));
}

void TstDialogTexts::machineSelectionReadsItsHelpText()
{
    TempRoot root;
    QStringList lines;
    // The text of the thirtieth line has to arrive, so the number of entry lines read for C204
    // must not fall below 30.
    for (int k = 1; k <= 30; ++k)
        lines
            << QStringLiteral("%1      Maschinenauswahl %2").arg(k, 3, 10, QLatin1Char('0')).arg(k);
    root.writeLines(QStringLiteral("C204.GER"), withHeader(lines));
    DialogTexts texts;
    ReadDialogTexts(root.path() + QLatin1Char('/'), QStringLiteral(".GER"), texts);
    QCOMPARE(texts.text(QStringLiteral("C204"), 30), QStringLiteral("Maschinenauswahl 30"));
}

void TstDialogTexts::lfOnlyAndWindows1252()
{
    // Windows-1252 bytes, LF-only line ends and no final line end.
    TempRoot root;
    // The literal is split after \xdf because a hex escape takes in all hex digits that follow,
    // and the "e" of "Größe" is one. Byte 0x80 is the euro sign in Windows-1252 but a control
    // character in Latin-1, so entry 2 tells the two encodings apart.
    root.writeBytes(QStringLiteral("C02.GER"),
                    QByteArray("kopf\n---\n001      Gr\xf6\xdf"
                               "e\n002      \x80 Betrag\n003      \xc4nderung"));
    DialogTexts texts;
    ReadDialogTexts(root.path() + QLatin1Char('/'), QStringLiteral(".GER"), texts);
    QCOMPARE(texts.text(QStringLiteral("C02"), 1), QStringLiteral("Größe"));
    QCOMPARE(texts.text(QStringLiteral("C02"), 2), QStringLiteral("€ Betrag"));
    QCOMPARE(texts.text(QStringLiteral("C02"), 3), QStringLiteral("Änderung"));
}

// The file is one run of items, separated by commas or line ends. The first two items, a and b
// here, are passed over and the third becomes FTConfig/1.
void TstDialogTexts::ftconfigItems_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("firstList"); // FTConfig/1 ... /n

    QTest::newRow("one item per line") << QByteArray("a\r\nb\r\n\"Datei\"\r\n\"Bearbeiten\"\r\n")
                                       << QStringList{"Datei", "Bearbeiten"};
    // Unquoted items lose the blanks around them: "  Ansicht  " is stored as "Ansicht".
    QTest::newRow("items on one line")
        << QByteArray("a,b,Datei,  Ansicht  ,x\n") << QStringList{"Datei", "Ansicht", "x"};
    // Quotes protect the comma, so this is one item and not two. The literal is split because the
    // "f" after \xd6 would be read as part of the hex escape.
    QTest::newRow("quoted item keeps its comma") << QByteArray("a,b\n\"\xd6"
                                                               "ffnen, Speichern\",\"Ende\"\n")
                                                 << QStringList{"Öffnen, Speichern", "Ende"};
    QTest::newRow("empty line is an empty item")
        << QByteArray("a,b\nerste\n\nletzte\n") << QStringList{"erste", "", "letzte"};
    // After the closing quote the reader skips to the next comma, so " Rest" vanishes and "zwei"
    // is still the next item.
    QTest::newRow("text after a closing quote dropped")
        << QByteArray("a,b\n\"eins\" Rest,zwei\n") << QStringList{"eins", "zwei"};
    // An open quote still protects the comma on its line, but it does not reach into the next
    // line: "zwei" stays an item of its own.
    QTest::newRow("unclosed quote ends at the line end")
        << QByteArray("a,b\n\"offen, weiter\nzwei\n") << QStringList{"offen, weiter", "zwei"};
    // The comma promises another item, and the line end closes it empty. Entry 2 is therefore ""
    // and "zwei" moves on to entry 3.
    QTest::newRow("comma at the line end leaves an empty item")
        << QByteArray("a,b\neins,\nzwei\n") << QStringList{"eins", "", "zwei"};
}

void TstDialogTexts::ftconfigItems()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, firstList);
    TempRoot root;
    root.writeBytes(QStringLiteral("FTConfig.GER"), content);
    DialogTexts texts;
    ReadDialogTexts(root.path() + QLatin1Char('/'), QStringLiteral(".GER"), texts);
    QCOMPARE(texts.list(QStringLiteral("FTConfig"), 1, int(firstList.size())), firstList);
    // The entry behind the expected ones must be absent. This catches an additional item made from
    // the final line end, which the comparison of the list alone would not show.
    QVERIFY(!texts.contains(QStringLiteral("FTConfig"), int(firstList.size()) + 1));
}

void TstDialogTexts::fixtureEverySectionKind()
{
    DialogTexts texts;
    // One call reads the files of all sections. A section without a file does not stop it; the
    // file is named in the report instead.
    const DialogTextReadReport report = ReadDialogTexts(GerFolder, QStringLiteral(".GER"), texts);

    // Numbered (CR LF, Windows-1252).
    QCOMPARE(texts.text(QStringLiteral("C00"), 5), QStringLiteral("Drucken"));
    QCOMPARE(texts.text(QStringLiteral("C00"), 7), QStringLiteral("Sieben"));
    QCOMPARE(texts.text(QStringLiteral("C00"), 12), QStringLiteral("zweite"));
    // Entry 13 is empty but present, entry 14 is absent. Their texts look alike, so the contains()
    // checks carry the difference.
    QCOMPARE(texts.text(QStringLiteral("C00"), 13), QString());
    QVERIFY(texts.contains(QStringLiteral("C00"), 13));
    QVERIFY(!texts.contains(QStringLiteral("C00"), 14));
    QCOMPARE(texts.text(QStringLiteral("C00"), 20), QStringLiteral("Größe ändern"));
    QCOMPARE(texts.text(QStringLiteral("C00"), 27), QStringLiteral("letzte gelesene"));
    QVERIFY(!texts.contains(QStringLiteral("C00"), 26)); // its line lies past the 27 entry lines
    QCOMPARE(texts.text(QStringLiteral("A01"), 88), QStringLiteral("A01 Text 88"));
    // Numbered, LF only.
    QCOMPARE(texts.text(QStringLiteral("C202"), 7), QStringLiteral("Grunddaten 7 Öl"));

    // FTConfig item lists.
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 1), QStringLiteral("FTConfig/1 Größe"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 3), QStringLiteral("Öffnen, Speichern"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 4), QStringLiteral("Bearbeiten"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 5), QStringLiteral("Fünf"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 6), QStringLiteral("Sechs"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 53), QStringLiteral("FTConfig/53 Größe"));
    // FTConfig2 to FTConfig5 are filled by position: DialogTextFiles::ftconfigItems() gives a
    // section and an entry for an item of the file. A slot too many or too few would shift the
    // texts behind it.
    QCOMPARE(texts.text(QStringLiteral("FTConfig2"), 1), QStringLiteral("FTConfig2/1 Maß"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig2"), 8), QStringLiteral("FTConfig2/8 Maß"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig3"), 3), QStringLiteral("FTConfig3/3 Maß"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig4"), 21), QStringLiteral("FTConfig4/21 Maß"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig5"), 17), QStringLiteral("FTConfig5/17 Maß"));
    QVERIFY(!texts.contains(QStringLiteral("FTConfig5"), 18));

    // Files of the fixture folder are found; the others are reported missing.
    QVERIFY(!report.missingFiles.contains(GerFolder + QStringLiteral("C00.GER")));
    QVERIFY(report.missingFiles.contains(GerFolder + QStringLiteral("C01.GER")));
    // The GER fixture folder has files for nine sections. Adding or removing a fixture file means
    // changing this number.
    QCOMPARE(report.missingFiles.size(), DialogTextFiles::sections().size() - 9);
}

// The ftdial files carry no entry numbers. A text gets its section and entry from its line
// position, so these checks take entries near the start and the end of the lists to notice a
// shift.
void TstDialogTexts::ftdialLists()
{
    DialogTexts texts;
    ReadDialogTexts(GerFolder, QStringLiteral(".GER"), texts);

    QCOMPARE(texts.text(QStringLiteral("ftdial_1"), 1), QStringLiteral("ftdial_1/1 Überschrift"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1"), 24), QStringLiteral("ftdial_1/24 Überschrift"));
    // The first list counts from 1, while ftdial_1_2 below starts at entry 0.
    QVERIFY(!texts.contains(QStringLiteral("ftdial_1"), 0));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_2"), 0), QStringLiteral("Liste 2 Eintrag 0 ä"));
    // Lines of these files are taken whole: quotes and comma stay in the text, unlike in FTConfig,
    // where quotes delimit an item.
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_2"), 3), QStringLiteral("\"Dialog, mit Komma\""));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_2"), 24), QStringLiteral("Liste 2 Eintrag 24 ä"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_3"), 25), QStringLiteral("Liste 3 Eintrag 25 ä"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_4"), 27), QStringLiteral("Liste 4 Eintrag 27 ä"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_5"), 1), QStringLiteral("Liste 5 Eintrag 1 ä"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_6"), 26), QStringLiteral("Liste 6 Eintrag 26 ä"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_7"), 4), QStringLiteral("Liste 7 Eintrag 4 ä"));

    QCOMPARE(texts.text(QStringLiteral("ftdial_2"), 0),
             QStringLiteral("ftdial_2 Liste 1 Eintrag 0"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_2_2"), 24),
             QStringLiteral("ftdial_2 Liste 2 Eintrag 24"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_2_3"), 8),
             QStringLiteral("ftdial_2 Liste 3 Eintrag 8"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_2_8"), 23),
             QStringLiteral("ftdial_2 Liste 8 Eintrag 23"));
    // Order and assembly defaults are pairs made of two lines each. Checking both halves of high
    // numbers, such as 28 and 19, shows that the pairs have not slipped by a line.
    QCOMPARE(texts.orderDataDefault(1).first, QStringLiteral("Auftrag 1 erste Zeile"));
    QCOMPARE(texts.orderDataDefault(1).second, QStringLiteral("Auftrag 1 zweite Zeile ß"));
    QCOMPARE(texts.orderDataDefault(28).second, QStringLiteral("Auftrag 28 zweite Zeile ß"));
    QCOMPARE(texts.assemblyDataDefault(1).first, QStringLiteral("Baugruppe 1 erste Zeile"));
    QCOMPARE(texts.assemblyDataDefault(19).first, QStringLiteral("Baugruppe 19 erste Zeile"));
    QCOMPARE(texts.assemblyDataDefault(19).second, QStringLiteral("Baugruppe 19 zweite Zeile"));
}

void TstDialogTexts::shortFtdialFileFillsWhatItHolds()
{
    TempRoot root;
    // Builds a file that breaks off early: two heading lines, 24 entries for ftdial_1, a
    // separating line, and one line for the second list, 28 lines in total.
    QStringList lines{QStringLiteral("kopf"), QStringLiteral("liste 1")};
    for (int k = 1; k <= 24; ++k)
        lines << QStringLiteral("neu %1").arg(k);
    lines << QStringLiteral("----") << QStringLiteral("Liste 2 neu 0");
    root.writeLines(QStringLiteral("ftdial_1.GER"), lines);

    DialogTexts texts;
    texts.setText(QStringLiteral("ftdial_1_2"), 1, QStringLiteral("alt 1"));
    ReadDialogTexts(root.path() + QLatin1Char('/'), QStringLiteral(".GER"), texts);
    QCOMPARE(texts.text(QStringLiteral("ftdial_1"), 24), QStringLiteral("neu 24"));
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_2"), 0), QStringLiteral("Liste 2 neu 0"));
    // The file ends after entry 0 of the second list. Entry 1 keeps the text set before reading,
    // and entry 2, which was not set, is not created as an empty one.
    QCOMPARE(texts.text(QStringLiteral("ftdial_1_2"), 1), QStringLiteral("alt 1"));
    QVERIFY(!texts.contains(QStringLiteral("ftdial_1_2"), 2));
    QVERIFY(!texts.contains(QStringLiteral("ftdial_1_7"), 1));
}

void TstDialogTexts::twoIndexCells()
{
    DialogTexts texts;
    ReadDialogTexts(GerFolder, QStringLiteral(".GER"), texts);
    const QString s = QStringLiteral("E150_Info_2");
    // "0102...": a = 1, b = 2, the text goes to cell (b, a).
    QCOMPARE(texts.cellText(s, 2, 1), QStringLiteral("Zelle a1 b2"));
    // The mirrored cell has to be empty; if the two indices were swapped on reading, "Zelle a1 b2"
    // would turn up here.
    QCOMPARE(texts.cellText(s, 1, 2), QString());
    QCOMPARE(texts.cellText(s, 1, 3), QStringLiteral("Zelle a3 b1 für"));
    QCOMPARE(texts.cellText(s, 9, 9), QString());           // eight characters: an empty text
    // The three are (2,1), (1,3) and the empty (9,9). Counting them finds stray cells that single
    // lookups would miss.
    QCOMPARE(texts.toJson().value(s).toObject().size(), 3); // short and garbage lines ignored
}

void TstDialogTexts::layoutListsAndSearchTexts()
{
    DialogTexts texts;
    ReadDialogTexts(GerFolder, QStringLiteral(".GER"), texts);
    QCOMPARE(texts.text(QStringLiteral("layout"), 93), QStringLiteral("Layout 93 Vorschau"));
    // list() takes the first and the last entry, both included. Entries 38 to 53 are 53 - 38 + 1 =
    // 16 texts, so layout_38_53 holds them as entries 1 to 16; likewise layout_75_84/10 is
    // layout/84.
    QCOMPARE(texts.list(QStringLiteral("layout_38_53"), 1, 16),
             texts.list(QStringLiteral("layout"), 38, 53));
    QCOMPARE(texts.text(QStringLiteral("layout_38_53"), 1), QStringLiteral("Layout 38 Vorschau"));
    QCOMPARE(texts.text(QStringLiteral("layout_75_84"), 10), QStringLiteral("Layout 84 Vorschau"));
    QCOMPARE(texts.text(QStringLiteral("R210"), 49), QStringLiteral("Suche 49"));
    // The parentheses around the expected list are needed: the preprocessor does not treat braces
    // as grouping, so the commas would split it into several macro arguments.
    QCOMPARE(
        texts.list(QStringLiteral("R210_search"), 1, 4),
        (QStringList{QStringLiteral("Suchen:vollständig übereinstimmend"),
                     QStringLiteral("DatenQuelle: "), QStringLiteral("Suche"),
                     QStringLiteral("Feld(er) enthält/enthalten keinen gesuchten Zeichensatz")}));
}

void TstDialogTexts::missingFolderLeavesEverythingEmpty()
{
    TempRoot root;
    DialogTexts texts;
    const DialogTextReadReport report = ReadDialogTexts(
        root.path() + QStringLiteral("/VQ_INIT/DIALOG/GER/"), QStringLiteral(".GER"), texts);
    // The report has one missing file for each section, so its size equals the number of sections
    // when the folder does not exist.
    QCOMPARE(report.missingFiles.size(), DialogTextFiles::sections().size());
    QCOMPARE(texts.text(QStringLiteral("C00"), 5), QString());
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 1), QString());
    // The search texts do not come from a file.
    QCOMPARE(texts.text(QStringLiteral("R210_search"), 3), QStringLiteral("Suche"));
}

void TstDialogTexts::languageSwitchKeepsSectionsWithoutFile()
{
    DialogTexts texts;
    ReadDialogTexts(GerFolder, QStringLiteral(".GER"), texts);
    // Reads into the same store, so the English texts are laid over the German ones. The order of
    // the two calls decides which language wins where both have an entry.
    ReadDialogTexts(EngFolder, QStringLiteral(".ENG"), texts);
    QCOMPARE(texts.text(QStringLiteral("C00"), 5), QStringLiteral("Print"));
    QCOMPARE(texts.text(QStringLiteral("C00"), 1), QStringLiteral("User"));
    // Entries the English file does not name keep their German text.
    QCOMPARE(texts.text(QStringLiteral("C00"), 2), QStringLiteral("Passwort"));
    // Sections without an English file keep the German texts.
    QCOMPARE(texts.text(QStringLiteral("C202"), 1), QStringLiteral("Grunddaten 1 Öl"));
    QCOMPARE(texts.text(QStringLiteral("FTConfig"), 3), QStringLiteral("Öffnen, Speichern"));
}

void TstDialogTexts::unsafeLanguageReadsNothing()
{
    // A language suffix that walks out of the dialog folder reaches no file.
    TempRoot root;
    root.writeLines(QStringLiteral("secret.GER"), withHeader({QStringLiteral("005      fremd")}));
    // The folder C00 is needed for the path to resolve: folder + "C00" + "/../../secret.GER" goes
    // through GER/C00 and back up to the root.
    root.mkdir(QStringLiteral("GER/C00"));
    const QString folder = root.path() + QStringLiteral("/GER/");
    // Shows that the file can be opened by this path. The empty entry below thus comes from the
    // suffix being refused and not from a path that leads nowhere.
    QVERIFY(QFile::exists(folder + QStringLiteral("C00/../../secret.GER")));
    DialogTexts texts;
    ReadDialogTexts(folder, QStringLiteral("/../../secret.GER"), texts);
    ReadDialogTexts(folder, QStringLiteral("\\..\\..\\secret.GER"), texts);
    QCOMPARE(texts.text(QStringLiteral("C00"), 5), QString());

    DataPaths program;
    program.DataPath = root.dataPath();
    program.DialogFolder = QStringLiteral("vorher");
    auto config = std::make_unique<ConfigState>();
    // With such a language SetLanguagePaths leaves DialogFolder as it was, which the preset
    // "vorher" makes visible.
    config->folder.Dialogsprache = QStringLiteral(".GER\\..");
    SetLanguagePaths(program, *config, texts);
    QCOMPARE(program.DialogFolder, QStringLiteral("vorher"));
}

void TstDialogTexts::setLanguagePathsUsesLanguageFolder()
{
    // The data root spells the folders in lower case, as a copy from Windows may.
    TempRoot root;
    copyFolder(EngFolder, root, QStringLiteral("vq_init/dialog/eng"));
    DataPaths program;
    program.DataPath = root.dataPath();
    auto config = std::make_unique<ConfigState>();
    config->folder.Dialogsprache = QStringLiteral(".ENG");
    DialogTexts texts;

    const DialogTextReadReport report = SetLanguagePaths(program, *config, texts);
    // The folder comes from the language without its dot, in upper case and with backslashes,
    // although the folders on disk are in lower case. The texts still have to be found, so the
    // lookup cannot depend on the exact spelling.
    QCOMPARE(program.DialogFolder, root.dataPath() + QStringLiteral("VQ_INIT\\DIALOG\\ENG\\"));
    QCOMPARE(texts.text(QStringLiteral("C00"), 5), QStringLiteral("Print"));
    // SetLanguagePaths also carries table labels from the texts into the configuration, into the
    // defaults as well as into the set used by calc. Index 0 holds the name of the table, index 1
    // its first field.
    QCOMPARE(config->tableLabels.DefaultTableFieldLabels[14][0], QStringLiteral("Table 14"));
    QCOMPARE(config->calc.TableFieldLabels[14][1], QStringLiteral("T14 field 1"));
    QVERIFY(!report.missingFiles.contains(program.DialogFolder + QStringLiteral("C00.ENG")));
}

void TstDialogTexts::writtenFilesReadBack()
{
    // Texts in every entry of every section kind, with umlauts, the euro sign,
    // commas and blanks at both ends, go through the writer and the reader unchanged.
    DialogTexts source;
    for (const DialogTextFiles::Section &section : DialogTextFiles::sections()) {
        // The switch has no default, so a compiler that warns about unhandled enum values points
        // here when a new Kind is added.
        switch (section.kind) {
        case DialogTextFiles::Kind::Numbered:
        case DialogTextFiles::Kind::Layout:
        case DialogTextFiles::Kind::R210:
            // Stops at entryLines because the reader takes no more lines than that; further
            // entries would be lost.
            for (int k = 1; k <= section.entryLines; ++k)
                source.setText(section.code, k,
                               QStringLiteral(" %1/%2 Größe, € ").arg(section.code).arg(k));
            break;
        case DialogTextFiles::Kind::TwoIndex:
            // Unequal indices show a swap, and the 0 in the second cell checks that an index may
            // be zero.
            source.setCellText(section.code, 2, 1, QStringLiteral("Zelle, 2 1 ä"));
            source.setCellText(section.code, 0, 9, QStringLiteral("Zelle 0 9"));
            break;
        case DialogTextFiles::Kind::FTConfig:
            // Slots with an empty section stand for items that belong to no entry, so there is no
            // text to set. The blanks and the comma survive just when the writer puts the item in
            // quotes, as the reader trims and splits unquoted ones.
            for (const DialogTextFiles::Slot &slot : DialogTextFiles::ftconfigItems())
                if (!slot.section.isEmpty())
                    source.setText(slot.section, slot.entry,
                                   QStringLiteral(" %1/%2, Öl ").arg(slot.section).arg(slot.entry));
            break;
        case DialogTextFiles::Kind::Ftdial1:
        case DialogTextFiles::Kind::Ftdial2:
            // A variable may be declared here without braces because no case label follows. A
            // label added below would jump past its initialization and not compile.
            const auto slots = section.kind == DialogTextFiles::Kind::Ftdial1
                                   ? DialogTextFiles::ftdial1Layout()
                                   : DialogTextFiles::ftdial2Layout();
            for (const DialogTextFiles::Slot &slot : slots)
                if (!slot.section.isEmpty())
                    source.setText(
                        slot.section, slot.entry,
                        QStringLiteral(" \"%1\" %2, ß ").arg(slot.section).arg(slot.entry));
            break;
        }
    }

    TempRoot root;
    const QString folder = root.dataPath() + QStringLiteral("VQ_INIT\\DIALOG\\GER\\");
    // The test has not made this folder itself. The path uses backslashes, and writer and reader
    // must both resolve it to the same place.
    QVERIFY(DialogTextWriter::writeAll(folder, QStringLiteral(".GER"), source));
    DialogTexts read;
    const DialogTextReadReport report = ReadDialogTexts(folder, QStringLiteral(".GER"), read);
    QCOMPARE(report.missingFiles, QStringList());
    const QJsonObject written = source.toJson();
    const QJsonObject back = read.toJson();
    // Compares by the sections of the source, because the store that was read can hold more: the
    // R210_search texts, for example, are there without a file.
    for (const QString &section : source.sections())
        QCOMPARE(back.value(section), written.value(section));
    // The line counts pin the layout of the written files. For layout.GER they are two header
    // lines, 93 entry lines and one more element.
    QCOMPARE(root.readLines(QStringLiteral("VQ_INIT/DIALOG/GER/ftdial_1.GER")).size(), 158);
    QCOMPARE(root.readLines(QStringLiteral("VQ_INIT/DIALOG/GER/ftdial_2.GER")).size(), 210);
    QCOMPARE(root.readLines(QStringLiteral("VQ_INIT/DIALOG/GER/layout.GER")).size(), 2 + 93 + 1);
}

// lostTexts() names the entries, as section/entry, that would not come back the same after writing
// and reading. C00/5, C00/6 and the cell of E150_Info_4 do come back and must not be in the list.
void TstDialogTexts::lostTexts()
{
    DialogTexts texts;
    texts.setText(QStringLiteral("C00"), 5, QStringLiteral("Drucken"));
    texts.setText(QStringLiteral("C00"), 6, QString());    // nine characters: read back empty
    texts.setText(QStringLiteral("layout"), 2, QString()); // nine characters: ignored in layout
    // An item is delimited by quotes and ends at the closing one, so a text that contains quotes
    // itself cannot be kept.
    texts.setText(QStringLiteral("FTConfig"), 2, QStringLiteral("\"Zitat\""));
    // The first list of ftdial_1 ends at entry 24, so there is no line for entry 25.
    texts.setText(QStringLiteral("ftdial_1"), 25, QStringLiteral("nach der Liste"));
    texts.setText(QStringLiteral("XYZ"), 1, QStringLiteral("keine Datei"));
    // A line break would cut the entry in two, as each entry has one line.
    texts.setText(QStringLiteral("A02"), 3, QStringLiteral("zwei\nZeilen"));
    texts.setCellText(QStringLiteral("E150_Info_4"), 3, 4, QStringLiteral("Zelle"));
    for (int k = 1; k <= 19; ++k) // B130 reads 7 entry lines
        texts.setText(QStringLiteral("B130"), k, QStringLiteral("B130 %1").arg(k));
    QStringList expected{QStringLiteral("A02/3"), QStringLiteral("FTConfig/2"),
                         QStringLiteral("XYZ/1"), QStringLiteral("ftdial_1/25"),
                         QStringLiteral("layout/2")};
    // Seven of the 19 entries fit into the file; the twelve from 8 to 19 are lost.
    for (int k = 8; k <= 19; ++k)
        expected << QStringLiteral("B130/%1").arg(k);
    QStringList lost = DialogTextWriter::lostTexts(texts);
    // Both lists are sorted because the test does not fix the order in which lost texts are named.
    lost.sort();
    expected.sort();
    QCOMPARE(lost, expected);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstDialogTexts)
#include "tst_dialog_texts.moc"
