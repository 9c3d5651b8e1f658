/*
 * Checks how a user's settings travel between memory and a text file of 675 lines, in which a
 * setting is found by its line number. Read tests place a file in a fresh temporary root, load it
 * into a ConfigState and look at the values, the outcome and the message log; write tests compare
 * the saved lines or raw bytes. Prepared files mostly start from defaultLines(), in which a test
 * replaces just the lines it is about. Settings live in three objects (user, folder, layout), and
 * the helpers here list them together through userSettingsLayout.
 */
#include "calcconfig/config_state.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/settings_write_report.h"
#include "store/user_settings_file.h"
#include "store/user_settings_layout.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Relative to the temporary root and written with forward slashes. It has to stay in step with
// kUser, because the code under test builds the file name from the user name plus ".cfi".
const QString kFile = QStringLiteral("VQ_INIT/USER/anna.cfi");
const QString kUser = QStringLiteral("anna");

// The lines of a file written from a new user's settings.
QStringList defaultLines()
{
    ConfigState config;
    setUserSettingsDefaults(config.user, config.folder, config.layout);
    config.folder.Dialogsprache = QStringLiteral(".GER");
    return LineLayout::write(userSettingsLayout(config.user, config.folder, config.layout));
}

DataPaths programAt(const TempRoot &root)
{
    // FirmFolder is not set here. The value that activeFolderBlockIsTakenOver finds in it is
    // therefore the work of the read.
    DataPaths program;
    program.DataPath = root.dataPath();
    return program;
}

// A setting by name, [index] for indexed ones, out of the dump.
QJsonValue setting(ConfigState &config, const QString &name, int index)
{
    // Goes through the JSON dump so that a table row can name its setting as a string. A misspelt
    // name gives an undefined value and fails the comparison instead of going unnoticed.
    const QJsonValue value =
        LineLayout::toJson(userSettingsLayout(config.user, config.folder, config.layout))
            .value(name);
    // A negative index marks a setting that is a single value, not a list.
    if (index < 0)
        return value;
    // Settings count from 1 and JSON arrays from 0, so index 2 of LayoutFlagsErgebnis is array
    // element 1. An index past the end yields an undefined value, not a crash.
    const QJsonArray array = value.toArray();
    return array.at(index - 1);
}

// Reading and writing as the login does it: the result, then what it tells.
UserSettingsOutcome readAndReport(UserSettings &user, FolderSettings &folder,
                                  TableLayoutSettings &layout, DataPaths &paths,
                                  const QString &userName, MessagePort &port)
{
    // Filled when the read has to create the file. For a file that already exists it is still
    // reported below, and the tests that expect an empty log rely on that report staying silent.
    WriteResult created;
    const UserSettingsOutcome outcome =
        ReadUserSettings(user, folder, layout, paths, userName, &created);
    reportSettingsWrite(created, DialogTexts(), port);
    return outcome;
}
WriteResult writeAndReport(const UserSettings &user, const FolderSettings &folder,
                           const TableLayoutSettings &layout, const QString &dataPath,
                           const QString &userName, MessagePort &port)
{
    // Writing and reporting are separate steps: the write returns its result, and the message
    // appears when that result is handed to reportSettingsWrite. Tests that count messages must
    // come through here, not call WriteUserSettings directly.
    const WriteResult result = WriteUserSettings(user, folder, layout, dataPath, userName);
    reportSettingsWrite(result, DialogTexts(), port);
    return result;
}

} // namespace

// Qt Test runs the private slots one after the other, and a slot ending in _data fills the table
// for the slot of the same name. Every test that touches files makes its own TempRoot, so no test
// depends on what another left behind.
class TestUserSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenFileHasItsLines_data();
    void writtenFileHasItsLines();
    void writtenBytesAreCp1252WithCrLf();
    void roundTrip();
    void valueRules_data();
    void valueRules();
    void cadZoomIsAlwaysEmptyQuotes();
    void activeFolderBlockIsTakenOver();
    void missingFileWritesDefaults();
    void missingInitFolderIsReportedNotCreated();
    void badInput_data();
    void badInput();
    void shortFileKeepsTheRest();
    void fileNameIsFoundWhateverItsCase();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void settingsPath_data();
    void settingsPath();
    void saveKeepsCalculationProgramValues();
    void loggedOnUserWithoutEnvironment();
};

// Pins the position of headings and of chosen default values. A line added or lost anywhere in the
// layout shifts what follows, so the later rows fail even if the texts themselves are right.
void TestUserSettings::writtenFileHasItsLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    // The line number serves as the row's tag, so a failure names the line directly. Numbers count
    // from 1, as an editor shows them.
    const auto row = [](int line, const QString &text) {
        QTest::addRow("line %d", line) << line << text;
    };
    row(1, QStringLiteral("VARENO®/ Benutzer- /Arbeitsplatzkonfiguration"));
    row(2, QStringLiteral("VARENO®/ User and workstation pre settings"));
    row(3, QStringLiteral("Version 05_11_2022"));
    row(4, QStringLiteral("-------- Dialogsprache / dialog language"));
    row(6, QStringLiteral(
               "-------- Kalkulationsbasis (z.B. EUR/100Teile) / calc base (EUR/100 parts)"));
    row(8, QStringLiteral("-------- Wissenbasis"));
    row(10, QStringLiteral("-------- Schriftgroesse / font size"));
    row(12, QStringLiteral("-------- Tabellen-EditierMode"));
    row(14, QStringLiteral("-------- Anzeige in der Kopfzeile / description in headline"));
    row(16, QStringLiteral("-------- Flag: Firmenordner (1=VQ_SAMPLES, 2=VQ_FIRM01 ..11) / Flag: "
                           "connection to firm folder"));
    row(18, QStringLiteral(
                "-------- Flag: Schuß/Std.=1 oder Zykluszeit=0 / flag: shot/h=1 or Cycle time=0 "));
    row(20, QStringLiteral("-------- Drucker: Firmenkopfzeilen / printer: firm headlines"));
    row(23, QStringLiteral("-------- Zuletzt bearbeitetes Projekt / last project"));
    row(25, QStringLiteral("-------- Hintergrundfarbe ein=1/aus(grau)=0"));
    row(27, QStringLiteral("-------- Fensteranordnung aus=0/oben links=1/maximal=2"));
    row(29, QStringLiteral("-------- Toolbarsize30 aus=0 (20x20)/ein=1 (30x30)"));
    row(31, QStringLiteral("-------- Acrobat-Pfad / path"));
    row(33, QStringLiteral("-------- MS-Word-Pfad / path"));
    row(35, QStringLiteral("-------- MS-EXCEL-Pfad / path"));
    row(37, QStringLiteral("-------- MS-PowerPoint-Pfad / path"));
    row(39, QStringLiteral("-------- MS-Outlook-Pfad / path"));
    row(41, QStringLiteral("-------- Trennzeichen für Word-Steuersatz --------"));
    row(43, QStringLiteral("-------- Layout-Flags (Ergebnis-Tabelle) / (result table)"));
    row(124, QStringLiteral("-------- components options"));
    row(145, QStringLiteral("-------- Layout-Flags (Gesamt-Tabelle)"));
    row(166, QStringLiteral("-------- Layout-Flags (Baugruppen-Tabelle)"));
    row(187, QStringLiteral("--------  CAD: Zoom-Faktor -------"));
    row(188, QStringLiteral("\"\""));
    row(189, QStringLiteral("--------  Zuletzt geöffnete Baugruppe -------"));
    row(191, QStringLiteral("--------  DB-Layout -------"));
    // First and last project folder block.
    row(212, QStringLiteral("--------  Zuletzt geöffnetes Projektverzeichnis , FF=01-------"));
    row(214, QStringLiteral("--------Zuletzt geöffnetes Projekt -------"));
    row(216, QStringLiteral("--------Kopfinfo -------"));
    row(218, QStringLiteral("-------- Letzte Projektnummer -------"));
    row(220, QStringLiteral("-------- project-DB: fields 2-30, input-content -------"));
    row(251, QStringLiteral("--------  Zuletzt geöffnetes Projektverzeichnis , FF=02-------"));
    // A folder block is 39 lines long: four pairs of heading and value, the heading of the input
    // contents, and 30 content lines. Block 11 therefore starts at 212 + 10 * 39 = 602, and the
    // next section at 602 + 39 = 641.
    row(602, QStringLiteral("--------  Zuletzt geöffnetes Projektverzeichnis , FF=11-------"));
    row(608, QStringLiteral("-------- Letzte Projektnummer -------"));
    row(610, QStringLiteral("-------- project-DB: fields 2-30, input-content -------"));
    row(641, QStringLiteral("--------  1-Blatt -Layout -------"));
    row(656, QStringLiteral("--------  Sammelkalkulation: Schriftgoesse & Ausrichtung & "
                            "Spaltenauswahl -------"));
    row(670, QStringLiteral("-------- Endung für Word-Steuersatz --------"));
    row(672, QStringLiteral("-------- LP: Projektbild das zuletzt verwendet wurde --------"));
    row(675, QStringLiteral("--------End-----------------------------"));
    // Values of a new user's file.
    row(5, QStringLiteral(".GER"));
    row(7, QStringLiteral("\"100\""));
    row(17, QStringLiteral("\"1\""));
    row(21, QStringLiteral("Firma"));
    row(22, QStringLiteral("Abteilung"));
    row(32,
        QStringLiteral("C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe"));
    row(36, QStringLiteral("C:\\Program Files (x86)\\Microsoft Office\\root\\Office16\\excel.exe"));
    row(42, QStringLiteral(","));
    row(44, QStringLiteral("\"1\""));
    row(192, QStringLiteral("\"0\""));
    row(657, QStringLiteral("\"8\""));
    row(660, QStringLiteral("\"3\""));
    row(661, QStringLiteral("\"8\""));
    // The six column lines are 661 to 666. Their defaults lie above 6, so they do not survive a
    // read: valueRules expects the 13 on this line to come back as 6.
    row(666, QStringLiteral("\"13\""));
    row(667, QStringLiteral("\"10600\""));
    row(668, QStringLiteral("\"14800\""));
    row(669, QStringLiteral("\"1\""));
    row(671, QStringLiteral(".dotx"));
}

// Writes a new file for each table row and checks one line of it, so one wrong line does not hide
// the others.
void TestUserSettings::writtenFileHasItsLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    TempRoot root;
    DataPaths program = programAt(root);
    root.mkdir(QStringLiteral("VQ_INIT/USER"));
    ConfigState config;
    config.folder.Dialogsprache = QStringLiteral(".GER");
    config.folder.Firmenordner = 1;
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(config.user, config.folder, config.layout, program.DataPath, kUser, port)
                .ok);
    const QStringList lines = root.readLines(kFile);
    // Checked before the indexing below, which would otherwise run past the end of a file that
    // came out too short.
    QCOMPARE(lines.size(), 675);
    QCOMPARE(lines.at(line - 1), text);
    QCOMPARE(port.log.size(), 0);
}

// Compares raw bytes because a test that decodes the text first could not tell the encoding or the
// line ends apart. In code page 1252 each umlaut and the ß take one byte, for example 0xfc for ü,
// where UTF-8 would take two.
void TestUserSettings::writtenBytesAreCp1252WithCrLf()
{
    TempRoot root;
    DataPaths program = programAt(root);
    root.mkdir(QStringLiteral("VQ_INIT/USER"));
    ConfigState config;
    config.user.Firmenkopfzeile[1] = QStringLiteral("Müller & Söhne, Spritzguß");
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(config.user, config.folder, config.layout, program.DataPath, kUser, port)
                .ok);
    const QByteArray bytes = root.readBytes(kFile);
    QVERIFY(bytes.startsWith("VARENO\xae/ Benutzer- /Arbeitsplatzkonfiguration\r\n"));
    QVERIFY(bytes.endsWith("\r\n--------End-----------------------------\r\n"));
    // Both counts together rule out a bare line feed: there are 675 line feeds and just as many CR
    // LF pairs. They also show that the last line is terminated.
    QCOMPARE(bytes.count("\r\n"), 675);
    QCOMPARE(bytes.count('\n'), 675);
    QVERIFY(bytes.contains("\r\nM\xfcller & S\xf6hne, Spritzgu\xdf\r\n"));
    QVERIFY(
        bytes.contains("Schu\xdf/Std.=1 oder Zykluszeit=0 / flag: shot/h=1 or Cycle time=0 \r\n"));
}

// Fills the state with values that differ from one another and that the reading rules leave alone,
// then writes, reads into a second state and compares the dumps. A value outside its range would
// be corrected on reading and break the comparison without any fault in the writer.
void TestUserSettings::roundTrip()
{
    TempRoot root;
    DataPaths program = programAt(root);
    root.mkdir(QStringLiteral("VQ_INIT/USER"));
    ConfigState written;
    UserSettings &u = written.user;
    written.folder.Dialogsprache = QStringLiteral(".ENG");
    written.folder.Firmenordner = 7;
    written.layout.Schriftgroesse = 2;
    written.layout.Hintergrundfarbe = 0;
    written.layout.Fensteranordnung = 1;
    written.layout.AcrobatPfad = QStringLiteral("\"C:\\Tools\\pdf24.exe\"");
    // A fraction that binary floating point holds exactly, so the comparison cannot fail through
    // rounding.
    u.BenutzerKalkulationsbasis = 1000.25;
    u.Wissenbasis = 3;
    u.AnzeigeKopfzeile = 2;
    u.FlagSchussProStunde = 1;
    // The comma within the text shows that a text line is taken as a whole and not split into
    // fields.
    u.Firmenkopfzeile[1] = QStringLiteral("Kunststoff GmbH, Werk 2");
    u.Firmenkopfzeile[2] = QStringLiteral("Kalkulation");
    u.WordPfad = QStringLiteral("D:\\Office\\winword.exe");
    u.ExcelPfad = QStringLiteral("D:\\Office\\excel.exe");
    u.PowerPointPfad = QStringLiteral("D:\\Office\\powerpnt.exe");
    u.OutlookPfad = QStringLiteral("D:\\Office\\outlook.exe");
    u.TrennzeichenWordSteuersatz = QStringLiteral(";");
    // Slot 0 stays untouched because the file's lists start at 1. The two lists get different
    // patterns, so a mix-up of their lines would show.
    for (std::size_t i = 1; i <= 40; ++i) {
        u.LayoutFlagsErgebnis[i] = qint16(i % 2);
        u.LayoutFlagsErgebnis2[i] = qint16(i * 3);
    }
    for (std::size_t i = 1; i <= 20; ++i) {
        u.ComponentsOptions[i] = qint16(i);
        // Negative numbers show that these flags keep their sign through the file.
        u.LayoutFlagsGesamt[i] = qint16(-qint16(i));
        u.LayoutFlagsBaugruppen[i] = qint16(i + 100);
        u.DBLayout[i] = qint16(i * 7);
    }
    u.ZuletztGeoeffneteBaugruppe = 123456;
    // The folder number goes into every text, so a block read into the wrong folder, or a field
    // into the wrong slot, gives a visible difference: slot 5 of folder 3 holds "3/5".
    for (std::size_t ff = 1; ff <= 11; ++ff) {
        const QString n = QString::number(ff);
        u.ProjektVerzeichnis[ff] = QStringLiteral("P:\\Projekte\\") + n;
        u.ZuletztGeoeffnetesProjekt[ff] = QStringLiteral("Projekt ") + n;
        u.Kopfinfo[ff] = QStringLiteral("Kopf, ") + n;
        u.LetzteProjektnummer[ff] = QStringLiteral("2026-") + n;
        for (std::size_t i = 1; i <= 30; ++i)
            u.ProjektDBEingabe[ff][i] = n + QLatin1Char('/') + QString::number(i);
    }
    u.ZuletztBearbeitetesProjekt = u.LetzteProjektnummer[7];
    // These flags are 0 or 1, since reading turns other numbers into 0.
    for (std::size_t i = 1; i <= 14; ++i)
        u.EinBlattLayout[i] = qint16(i % 2);
    u.SammelkalkulationSchriftgroesse = 10;
    u.SammelkalkulationSchalter1 = 1;
    u.SammelkalkulationSchalter2 = 1;
    u.SammelkalkulationAusrichtung = 2;
    // Slot 0 is a filler. The columns run backwards from 6 to 1, within the range reading accepts
    // and, unlike the fallback values, not equal to their own positions.
    u.SammelkalkulationSpalte = {0, 6, 5, 4, 3, 2, 1};
    u.SammelkalkulationGroesse1 = 9000;
    u.SammelkalkulationGroesse2 = 20000;
    u.SammelkalkulationAuswahl = 0;
    u.EndungWordSteuersatz = QStringLiteral(".dot");
    u.LPProjektbild = QStringLiteral("C:\\Bilder\\teil.png");
    u.LPProjektbildZusatz = QStringLiteral("Ansicht 2");

    ScriptedMessagePort port;
    QVERIFY(
        writeAndReport(written.user, written.folder, written.layout, program.DataPath, kUser, port)
            .ok);
    ConfigState read;
    QCOMPARE(readAndReport(read.user, read.folder, read.layout, program, kUser, port),
             UserSettingsOutcome::Read);
    // Comparing the dumps covers the settings that have a line in the layout without listing them
    // here.
    QCOMPARE(LineLayout::toJson(userSettingsLayout(read.user, read.folder, read.layout)),
             LineLayout::toJson(userSettingsLayout(written.user, written.folder, written.layout)));
    // The current project is derived while reading, from the block of folder 7, and so needs its
    // own check.
    QCOMPARE(read.user.AktuellesProjekt, QStringLiteral("Projekt 7"));
    QCOMPARE(port.log.size(), 0);
}

// Each row replaces one line of a default file and names the setting it should turn into. An index
// of -1 stands for a single value; other indexes count from 1.
void TestUserSettings::valueRules_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QJsonValue>("expected");

    const auto row = [](const char *tag, int line, const char *text, const char *name, int index,
                        const QJsonValue &expected) {
        QTest::newRow(tag) << line << QString::fromUtf8(text) << QString::fromUtf8(name) << index
                           << expected;
    };
    row("language quoted", 5, "\".ENG\"", "Dialogsprache", -1, QStringLiteral(".ENG"));
    row("language bare", 5, ".ENG", "Dialogsprache", -1, QStringLiteral(".ENG"));
    row("language empty", 5, "", "Dialogsprache", -1, QStringLiteral(".GER"));
    // Unknown languages fall back to .GER, and the next row shows that the comparison minds the
    // letter case.
    row("language unknown", 5, ".FRA", "Dialogsprache", -1, QStringLiteral(".GER"));
    row("language lower case", 5, ".eng", "Dialogsprache", -1, QStringLiteral(".GER"));
    // A base of zero is replaced by 100, and so is text that holds no number.
    row("calc base 0", 7, "\"0\"", "BenutzerKalkulationsbasis", -1, 100);
    row("calc base text", 7, "\"abc\"", "BenutzerKalkulationsbasis", -1, 100);
    row("calc base fraction", 7, "\"12.5\"", "BenutzerKalkulationsbasis", -1, 12.5);
    // The number ends at the comma, so "12,5" gives 12. A decimal point is needed for 12.5.
    row("calc base decimal comma", 7, "12,5", "BenutzerKalkulationsbasis", -1, 12);
    row("knowledge base 0", 9, "\"0\"", "Wissenbasis", -1, 1);
    row("knowledge base 4", 9, "\"4\"", "Wissenbasis", -1, 4);
    row("font size", 11, "\"2\"", "Schriftgroesse", -1, 2);
    row("edit mode forced", 13, "\"5\"", "TabellenEditierMode", -1, 2);
    // Folder numbers run from 1 to 11. Values outside, on either side, end up as 2, while both
    // limits are accepted.
    row("folder 12", 17, "\"12\"", "Firmenordner", -1, 2);
    row("folder 0", 17, "\"0\"", "Firmenordner", -1, 2);
    row("folder -3", 17, "\"-3\"", "Firmenordner", -1, 2);
    row("folder 1", 17, "\"1\"", "Firmenordner", -1, 1);
    row("folder 11", 17, "\"11\"", "Firmenordner", -1, 11);
    // 70000 does not fit a 16-bit setting, whose largest value is 32767. The row makes sure that
    // it neither fails the read nor arrives as a wrapped number.
    row("folder out of range keeps held value", 17, "\"70000\"", "Firmenordner", -1, 2);
    row("headline loses quotes", 21, "\"Firma, Werk\"", "Firmenkopfzeile", 1,
        QStringLiteral("Firma, Werk"));
    row("toolbar forced", 30, "\"0\"", "Toolbarsize30", -1, 1);
    row("acrobat keeps quotes", 32, "\"C:\\pdf.exe\"", "AcrobatPfad", -1,
        QStringLiteral("\"C:\\pdf.exe\""));
    row("separator first char", 42, ";x", "TrennzeichenWordSteuersatz", -1, QStringLiteral(";"));
    // Blanks are removed before the first character is taken: "   |abc " becomes "|abc" and then
    // "|".
    row("separator trimmed", 42, "   |abc ", "TrennzeichenWordSteuersatz", -1, QStringLiteral("|"));
    row("separator empty", 42, "", "TrennzeichenWordSteuersatz", -1, QString());
    row("result flag", 45, "\"0\"", "LayoutFlagsErgebnis", 2, 0);
    row("second result row", 84, "\"7\"", "LayoutFlagsErgebnis2", 1, 7);
    // The assembly number is wider than the 16-bit settings, so 100000 must arrive unchanged.
    row("assembly 32 bit", 190, "\"100000\"", "ZuletztGeoeffneteBaugruppe", -1, 100000);
    // A tie goes to the even neighbour: 2.5 becomes 2, where ordinary rounding up would give 3.
    row("db layout rounds half even", 192, "\"2.5\"", "DBLayout", 1, 2);
    // Only 1 counts as switched on; 2 and -1 become 0 instead of being treated as true.
    row("one sheet 2", 642, "\"2\"", "EinBlattLayout", 1, 0);
    row("one sheet -1", 643, "\"-1\"", "EinBlattLayout", 2, 0);
    row("one sheet 1", 655, "\"1\"", "EinBlattLayout", 14, 1);
    row("one sheet 0", 655, "\"0\"", "EinBlattLayout", 14, 0);
    // The font size has two different fallbacks: too large gives 12, zero gives 8. Since 14 is
    // accepted, the fallback for large values is not the upper limit.
    row("summary font 20", 657, "\"20\"", "SammelkalkulationSchriftgroesse", -1, 12);
    row("summary font 0", 657, "\"0\"", "SammelkalkulationSchriftgroesse", -1, 8);
    row("summary font 14", 657, "\"14\"", "SammelkalkulationSchriftgroesse", -1, 14);
    row("summary font 1", 657, "\"1\"", "SammelkalkulationSchriftgroesse", -1, 1);
    row("switch 2", 658, "\"2\"", "SammelkalkulationSchalter1", -1, 0);
    row("switch 1", 659, "\"1\"", "SammelkalkulationSchalter2", -1, 1);
    // Too large an alignment is cut to 3, and 0 is a valid setting that stays.
    row("alignment 4", 660, "\"4\"", "SammelkalkulationAusrichtung", -1, 3);
    row("alignment 0", 660, "\"0\"", "SammelkalkulationAusrichtung", -1, 0);
    // A column number above 6 is replaced by the column's own position: 7 in second place becomes
    // 2, and 13 in sixth place becomes 6.
    row("column 7 at 2", 662, "\"7\"", "SammelkalkulationSpalte", 2, 2);
    row("column 6 at 2", 662, "\"6\"", "SammelkalkulationSpalte", 2, 6);
    row("column 13 at 6", 666, "\"13\"", "SammelkalkulationSpalte", 6, 6);
    // Sizes under 100 are replaced by the default, 10600 here and 14800 for the second size. The
    // limit itself is accepted, as the next row shows.
    row("size 1 below 100", 667, "\"99\"", "SammelkalkulationGroesse1", -1, 10600);
    row("size 1 of 100", 667, "\"100\"", "SammelkalkulationGroesse1", -1, 100);
    row("size 2 below 100", 668, "\"50\"", "SammelkalkulationGroesse2", -1, 14800);
    // Unlike the alignment, a choice outside the range is not cut to the nearest limit: both -1
    // and 4 become 1.
    row("choice -1", 669, "\"-1\"", "SammelkalkulationAuswahl", -1, 1);
    row("choice 4", 669, "\"4\"", "SammelkalkulationAuswahl", -1, 1);
    row("choice 3", 669, "\"3\"", "SammelkalkulationAuswahl", -1, 3);
    row("word ending trimmed", 671, "  .docx  ", "EndungWordSteuersatz", -1,
        QStringLiteral(".docx"));
    row("project picture trimmed", 673, " a.png ", "LPProjektbild", -1, QStringLiteral("a.png"));
    row("picture extra trimmed", 674, "\tx ", "LPProjektbildZusatz", -1, QStringLiteral("x"));
    // Project folders are stored exactly as typed, with outer blanks and quotes, in contrast to
    // the trimmed picture names above.
    row("project dir kept whole", 213, " \"P:\\a, b\" ", "ProjektVerzeichnis", 1,
        QStringLiteral(" \"P:\\a, b\" "));
}

// Calls the file reader directly, without the login's reporting, so a row tests nothing but how
// its line is interpreted.
void TestUserSettings::valueRules()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QJsonValue, expected);

    TempRoot root;
    DataPaths program = programAt(root);
    QStringList lines = defaultLines();
    // Rows count lines from 1 and the list from 0.
    lines[line - 1] = text;
    root.writeLines(kFile, lines);
    ConfigState config;
    // The path uses backslashes although the file was created under a name with forward slashes,
    // so the reader has to translate the separators.
    QVERIFY(ReadUserSettingsFile(config.user, config.folder, config.layout,
                                 root.dataPath() + QStringLiteral("VQ_INIT\\USER\\anna.cfi")));
    QCOMPARE(setting(config, name, index), expected);
}

void TestUserSettings::cadZoomIsAlwaysEmptyQuotes()
{
    TempRoot root;
    DataPaths program = programAt(root);
    QStringList lines = defaultLines();
    lines[187] = QStringLiteral("\"150\"");
    root.writeLines(kFile, lines);
    ConfigState config;
    ScriptedMessagePort port;
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program, kUser, port),
             UserSettingsOutcome::Read);
    QVERIFY(writeAndReport(config.user, config.folder, config.layout, program.DataPath, kUser, port)
                .ok);
    QCOMPARE(root.readLines(kFile).at(187), QStringLiteral("\"\""));
}

void TestUserSettings::activeFolderBlockIsTakenOver()
{
    TempRoot root;
    DataPaths program = programAt(root);
    QStringList lines = defaultLines();
    lines[16] = QStringLiteral("\"3\"");
    lines[23] = QStringLiteral("old project");
    const int block = 212 + 2 * 39; // block of folder 3
    lines[block] = QStringLiteral("P:\\Firma02\\Projekte");
    lines[block + 2] = QStringLiteral("Gehäuse");
    lines[block + 4] = QStringLiteral("Kopf");
    lines[block + 6] = QStringLiteral("4711");
    root.writeLines(kFile, lines);

    ConfigState config;
    ScriptedMessagePort port;
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program, kUser, port),
             UserSettingsOutcome::Read);
    QCOMPARE(config.folder.Firmenordner, qint16(3));
    QCOMPARE(config.user.AktuellesProjektverzeichnis, QStringLiteral("P:\\Firma02\\Projekte"));
    QCOMPARE(config.user.AktuellesProjekt, QStringLiteral("Gehäuse"));
    QCOMPARE(config.user.AktuelleKopfinfo, QStringLiteral("Kopf"));
    QCOMPARE(config.user.ZuletztBearbeitetesProjekt, QStringLiteral("4711"));
    // The data folder of the file is the active one.
    QCOMPARE(program.FirmFolder, root.dataPath() + QStringLiteral("VQ_FIRM02"));
}

// With no file present, the read resets the settings to a new user's values and writes them out.
// What must survive the reset is the language and the sizing mode in DBLayout[0].
void TestUserSettings::missingFileWritesDefaults()
{
    TempRoot root;
    DataPaths program = programAt(root);
    // Just the upper folder is created; the USER folder below it is left for the write to make.
    root.mkdir(QStringLiteral("VQ_INIT"));
    ConfigState config;
    config.folder.Dialogsprache = QStringLiteral(".ENG");
    config.folder.Firmenordner = 5;
    config.layout.Schriftgroesse = 2;
    config.user.Wissenbasis = 9;
    config.user.DBLayout[0] = 1; // sizing mode, memory only
    ScriptedMessagePort port;
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program, kUser, port),
             UserSettingsOutcome::CreatedNew);
    QCOMPARE(port.log.size(), 0);
    QCOMPARE(config.folder.Dialogsprache, QStringLiteral(".ENG"));
    QCOMPARE(config.folder.Firmenordner, qint16(1));
    QCOMPARE(config.layout.Schriftgroesse, qint16(1));
    QCOMPARE(config.user.Wissenbasis, qint16(1));
    QCOMPARE(config.user.DBLayout[0], qint16(1));

    const QStringList lines = root.readLines(kFile);
    QCOMPARE(lines.size(), 675);
    QCOMPARE(lines, [] {
        QStringList expected = defaultLines();
        expected[4] = QStringLiteral(".ENG");
        return expected;
    }());
}

// A missing VQ_INIT means the data path itself is wrong, so nothing may be created there. The read
// fails with one message, yet leaves usable defaults in memory.
void TestUserSettings::missingInitFolderIsReportedNotCreated()
{
    TempRoot root;
    DataPaths program = programAt(root);
    ConfigState config;
    ScriptedMessagePort port;
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program, kUser, port),
             UserSettingsOutcome::Failed);
    QCOMPARE(port.messages(), 1);
    QCOMPARE(port.log.first().title, QStringLiteral("VARENO-Error"));
    QVERIFY(!QFileInfo::exists(root.file(QStringLiteral("VQ_INIT"))));
    // The defaults are held all the same.
    QCOMPARE(config.folder.Firmenordner, qint16(1));
}

// Contents that do not have the shape of a settings file, from no bytes at all to a first line of
// 200000 characters.
void TestUserSettings::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line") << QByteArray("VARENO\xae");
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once. The 16 bytes mix control characters, unbalanced quotes, commas and stray line ends.
    QTest::newRow("garbage") << QByteArray("\x00\xff\xfe\x01\"\"\",,,\r\r\r\n\x80\x81", 16);
    QTest::newRow("lone CR") << QByteArray(5000, '\r');
    QTest::newRow("long line") << QByteArray(200000, '9');
}

// An existing file counts as read however little it holds, and the value rules still run on what
// is in memory. Nothing is reported and nothing is written back.
void TestUserSettings::badInput()
{
    QFETCH(QByteArray, bytes);
    TempRoot root;
    DataPaths program = programAt(root);
    root.writeBytes(kFile, bytes);
    ConfigState config;
    ScriptedMessagePort port;
    // The outcome is Read even for zero bytes; CreatedNew is kept for a file that does not exist.
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program, kUser, port),
             UserSettingsOutcome::Read);
    // The rules leave sound values whatever the file held.
    QVERIFY(config.folder.Firmenordner >= 1 && config.folder.Firmenordner <= 11);
    QVERIFY(config.folder.Dialogsprache == QLatin1String(".GER"));
    QCOMPARE(config.layout.TabellenEditierMode, qint16(2));
    QCOMPARE(config.user.SammelkalkulationGroesse1, 10600);
    QVERIFY(config.user.BenutzerKalkulationsbasis != 0);
    // Reading never touches the file.
    QCOMPARE(root.readBytes(kFile), bytes);
    QCOMPARE(port.log.size(), 0);
}

void TestUserSettings::shortFileKeepsTheRest()
{
    TempRoot root;
    DataPaths program = programAt(root);
    QStringList lines = defaultLines().mid(0, 20);
    lines[16] = QStringLiteral("\"4\"");
    root.writeLines(kFile, lines);
    ConfigState config;
    // Marker values: if the read reset the state to defaults first, as it does for a missing file,
    // the headline would come back as "Firma".
    config.user.Firmenkopfzeile[1] = QStringLiteral("kept");
    config.user.EinBlattLayout[3] = 0;
    ScriptedMessagePort port;
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program, kUser, port),
             UserSettingsOutcome::Read);
    QCOMPARE(config.folder.Firmenordner, qint16(4));
    QCOMPARE(config.user.Firmenkopfzeile[1], QStringLiteral("kept"));
    QCOMPARE(config.user.EinBlattLayout[3], qint16(0));
    QCOMPARE(root.readLines(kFile), lines); // not rewritten
}

// Folder and file names are matched without regard to case, as the data may come from a file
// system that ignores it. The user name is trimmed as well.
void TestUserSettings::fileNameIsFoundWhateverItsCase()
{
    TempRoot root;
    DataPaths program = programAt(root);
    QStringList lines = defaultLines();
    lines[16] = QStringLiteral("\"9\"");
    // All three parts of the path differ in case from the name the code builds.
    root.writeLines(QStringLiteral("vq_init/User/ANNA.CFI"), lines);
    ConfigState config;
    ScriptedMessagePort port;
    QCOMPARE(readAndReport(config.user, config.folder, config.layout, program,
                           QStringLiteral(" Anna "), port),
             UserSettingsOutcome::Read);
    QCOMPARE(config.folder.Firmenordner, qint16(9));
    QVERIFY(writeAndReport(config.user, config.folder, config.layout, program.DataPath,
                           QStringLiteral("anna"), port)
                .ok);
    // On a file system that distinguishes case, a careless write would leave a second file beside
    // the old one. The save has to land in the file that was found.
    QVERIFY(!QFileInfo::exists(root.file(kFile)));
    QCOMPARE(root.readLines(QStringLiteral("vq_init/User/ANNA.CFI")).size(), 675);
}

// Two ways to make the write fail: the target itself is protected, or its folder cannot exist
// because a file has taken that name.
void TestUserSettings::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("read-only file") << true;
    QTest::newRow("settings folder is a file") << false;
}

// A failed write must report one critical message and leave the old bytes as they were. The
// variable target holds whichever file stands in the way, so both rows share the checks.
void TestUserSettings::failedWriteKeepsOldFile()
{
    QFETCH(bool, readOnlyFile);
    TempRoot root;
    DataPaths program = programAt(root);
    const QByteArray old("old settings\r\n");
    QString target;
    if (readOnlyFile) {
        root.writeBytes(kFile, old);
        QFile::setPermissions(root.file(kFile), QFileDevice::ReadOwner);
        target = kFile;
    } else {
        // With a plain file named USER, no path below it can be opened or created.
        root.writeBytes(QStringLiteral("VQ_INIT/USER"), old);
        target = QStringLiteral("VQ_INIT/USER");
    }
    ConfigState config;
    ScriptedMessagePort port;
    const WriteResult result =
        writeAndReport(config.user, config.folder, config.layout, program.DataPath, kUser, port);
    QVERIFY(!result.ok);
    QCOMPARE(port.messages(), 1);
    QCOMPARE(port.log.first().title, QStringLiteral("VARENO-Error"));
    QCOMPARE(port.log.first().icon, MessagePort::Icon::Critical);
    QCOMPARE(root.readBytes(target), old);
    QFile::setPermissions(root.file(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The user name becomes a file name, so anything that would lead out of the USER folder gives an
// empty path. A missing data root does the same.
void TestUserSettings::settingsPath_data()
{
    QTest::addColumn<QString>("dataPath");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("path");
    const QString root = QStringLiteral("D:\\VARENO\\");
    QTest::newRow("plain") << root << "anna"
                           << "D:\\VARENO\\VQ_INIT\\USER\\anna.cfi";
    // Outer blanks go, the blank between the two words stays.
    QTest::newRow("trimmed") << root << "  Anna Maier "
                             << "D:\\VARENO\\VQ_INIT\\USER\\Anna Maier.cfi";
    QTest::newRow("empty") << root << "  "
                           << "";
    QTest::newRow("no data root") << ""
                                  << "anna"
                                  << "";
    QTest::newRow("parent folder") << root << "..\\..\\x"
                                   << "";
    QTest::newRow("slash") << root << "a/b"
                           << "";
    // A colon would turn the name into a drive reference.
    QTest::newRow("drive") << root << "C:x"
                           << "";
    QTest::newRow("dot dot") << root << ".."
                             << "";
    // "Config" is refused although it is a legal file name; the row's tag gives the reason, a
    // layout file of that name.
    QTest::newRow("layout file") << root << "Config"
                                 << "";
}

void TestUserSettings::settingsPath()
{
    QFETCH(QString, dataPath);
    QFETCH(QString, user);
    QFETCH(QString, path);
    QCOMPARE(UserSettingsPath(dataPath, user), path);
}

// Saving differs from writing: WriteUserSettings puts the whole state into the file, while
// SaveUserSettings starts from the file and changes the language, font size and firm folder here.
// Values that were never loaded into memory must not overwrite the others.
void TestUserSettings::saveKeepsCalculationProgramValues()
{
    TempRoot root;
    DataPaths program = programAt(root);
    QStringList lines = defaultLines();
    // Four lines are given values that differ from a new user's. The font size should be replaced
    // by the one in memory; the other three should outlast the save.
    lines[10] = QStringLiteral("\"0\"");         // Schriftgroesse
    lines[20] = QStringLiteral("Spritzguss AG"); // Firmenkopfzeile 1
    lines[44] = QStringLiteral("\"0\"");         // LayoutFlagsErgebnis 2
    lines[212] = QStringLiteral("P:\\Projekte"); // ProjektVerzeichnis 1
    root.writeLines(kFile, lines);

    ConfigState config; // never read the file: new user's values in memory
    config.folder.Dialogsprache = QStringLiteral(".ENG");
    config.folder.Firmenordner = 2;
    config.layout.Schriftgroesse = 2;
    ScriptedMessagePort port;
    QVERIFY(
        SaveUserSettings(config.user, config.folder, config.layout, program.DataPath, kUser).ok);

    const QStringList saved = root.readLines(kFile);
    QCOMPARE(saved.size(), 675);
    // Language, font size and folder number now come from memory, as ".ENG", "2" and "2". The
    // remaining checks are for lines preserved from the file.
    QCOMPARE(saved.at(4), QStringLiteral(".ENG"));
    QCOMPARE(saved.at(10), QStringLiteral("\"2\""));
    QCOMPARE(saved.at(16), QStringLiteral("\"2\""));
    QCOMPARE(saved.at(20), QStringLiteral("Spritzguss AG"));
    QCOMPARE(saved.at(44), QStringLiteral("\"0\""));
    QCOMPARE(saved.at(212), QStringLiteral("P:\\Projekte"));
}

// The name comes from the operating system: a session without USER and
// LOGNAME (a service, cron, a container) still names its user.
void TestUserSettings::loggedOnUserWithoutEnvironment()
{
    const QByteArray user = qgetenv("USER");
    const QByteArray logname = qgetenv("LOGNAME");
    const QByteArray username = qgetenv("USERNAME");
    // A guard instead of plain code at the end, because a failed QVERIFY returns from the function
    // early and would leave the process without its variables.
    const auto restore = qScopeGuard([&] {
        for (const auto &[name, value] : {std::pair{"USER", user}, std::pair{"LOGNAME", logname},
                                          std::pair{"USERNAME", username}}) {
            // qgetenv gives an empty array for an unset variable, so an empty value is put back as
            // unset.
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    });
    qunsetenv("USER");
    qunsetenv("LOGNAME");
    qunsetenv("USERNAME");
    // The expected name is looked up by effective user id, which does not depend on the
    // environment variables removed above.
    const passwd *account = getpwuid(geteuid());
    QVERIFY(account && account->pw_name);
    QCOMPARE(LoggedOnUserName(), QString::fromLocal8Bit(account->pw_name));
    QVERIFY(!LoggedOnUserName().isEmpty());
}

// Starts the tests with a core application, so no display is needed. The generated moc code is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_user_settings.moc"
