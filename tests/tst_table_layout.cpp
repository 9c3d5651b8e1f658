/*
 * Checks the table layout file config.cfi in both directions: WriteTableLayout() has to produce a
 * fixed sequence of 1022 lines, and ReadTableLayoutAndColours() has to bring them back into the
 * layout settings while switching the section colour on. Values are found by line number alone, so
 * the tests change single lines of a default file or cut it short and then look at the fields
 * behind them. Files live in a TempRoot, whose data path reaches the code through ProgramState or
 * as an argument. The other tests cover missing, damaged and unwritable files and the choice of
 * the section colour.
 */
#include "calcconfig/config_state.h"
#include "shell/program_state.h"
#include "shell/section_colour.h"
#include "store/colour_scheme.h"
#include "store/dialog_texts.h"
#include "store/settings_write_report.h"
#include "store/table_layout_file.h"
#include "store/vb_colour.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QJsonObject>
#include <QtTest>

namespace {

// Relative to the temporary root; the tests use it to look at the file that the code under test
// finds through the data path.
const QString kFile = QStringLiteral("VQ_INIT/USER/config.cfi");
// The VB value holds its bytes as blue, green, red: 80 is blue, C0 green and FF red, the reverse
// of the QColor arguments.
const QColor kSectionOn(0xFF, 0xC0, 0x80); // &H0080C0FF&
// Differs from both the colour for "on" and the base colour used below, so it shows whether
// SectionColor was set at all.
const QColor kMarker(1, 2, 3);

// A complete file with default values, made by the layout description without touching the disk.
// Tests replace single entries, where line n is index n - 1.
QStringList defaultLines()
{
    ConfigState config;
    return LineLayout::write(tableLayoutLayout(config.layout));
}

ProgramState programAt(const TempRoot &root)
{
    ProgramState program;
    program.DataPath = root.dataPath();
    // Tests that read a file expect this to be replaced, and the one with a missing file expects
    // it to stay.
    program.SectionColor = kMarker;
    return program;
}

// Line number of value i (1..30) of slot t: width when position is false.
int slotValueLine(int slot, int column, bool position)
{
    return 14 + 62 * (slot - 1) + 2 + 2 * (column - 1) + (position ? 1 : 0);
}

// The write as a window does it: the result, then what it tells.
WriteResult writeAndReport(const TableLayoutSettings &layout, const QString &dataPath,
                           MessagePort &port)
{
    // The write itself shows no message; its result is handed to reportSettingsWrite(), which
    // tells the port about a failure. Tests can therefore check the result and the message count
    // separately.
    const WriteResult result = WriteTableLayout(layout, dataPath);
    reportSettingsWrite(result, DialogTexts(), port);
    return result;
}

} // namespace

// There is no init() here: each test builds its own folder, settings and program state, so no data
// is carried from one data row to the next.
class TestTableLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenFileHasItsLines_data();
    void writtenFileHasItsLines();
    void roundTrip();
    void readRules_data();
    void readRules();
    void missingFileChangesNothing_data();
    void missingFileChangesNothing();
    void shortFileKeepsTheRest();
    void badInput_data();
    void badInput();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeCreatesUserFolderBelowInit();
    void colourScheme_data();
    void colourScheme();
};

void TestTableLayout::writtenFileHasItsLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    // Names the row after its line number, so a failure points straight at the line in the file.
    const auto row = [](int line, const QString &text) {
        QTest::addRow("line %d", line) << line << text;
    };
    row(1, QStringLiteral("VARENO®/ZUNTAR-FT - Setup - Konfigurations-Modul"));
    row(2, QStringLiteral("2017_12_09"));
    row(3, QStringLiteral("-------- Schriftgroesse in den Tabellen"));
    row(4, QStringLiteral("\"1\""));
    row(5, QStringLiteral("-------- Tabellen-EditierMode"));
    row(6, QStringLiteral("\"2\""));
    // Numbers are written in quotes, while the Acrobat path further down is written without added
    // ones.
    row(7, QStringLiteral("-------- Hintergrundfarbe ein=0/aus(grau)=1"));
    row(8, QStringLiteral("\"1\""));
    row(9, QStringLiteral("-------- Fensteranordnung aus=0/oben links=1/maximal=2"));
    row(10, QStringLiteral("\"2\""));
    row(11, QStringLiteral("-------- Acrobat-Pfad"));
    row(12,
        QStringLiteral("C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe"));
    row(13, QStringLiteral("-------- Individuelles Layout der DB-Tabellen (Breite, Position, "
                           "Splitter)---------"));
    row(14, QStringLiteral("--------  Tabelle ( 1) ----------"));
    row(15, QStringLiteral("\"0\""));
    row(76, QStringLiteral("--------  Tabelle ( 2) ----------"));
    row(944, QStringLiteral("--------  Tabelle ( 16) ----------"));
    row(1005, QStringLiteral("\"0\""));
    row(1006, QStringLiteral("-------- C310 - Autowerte ---------"));
    row(1007, QStringLiteral("\"12\""));
    row(1017, QStringLiteral("\"8.5\""));
    // Written without a zero before the point; readRules() has a row showing that ".5" is read as
    // 0.5.
    row(1020, QStringLiteral("\".09\""));
    row(1021, QStringLiteral("\"3.4\""));
    row(1022, QStringLiteral("-------- E N D -------------"));
}

void TestTableLayout::writtenFileHasItsLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    TempRoot root;
    // The folder is made beforehand, so this test does not depend on the write creating it.
    root.mkdir(QStringLiteral("VQ_INIT/USER"));
    ConfigState config;
    const ProgramState program = programAt(root);
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(config.layout, program.DataPath, port).ok);
    const QByteArray bytes = root.readBytes(kFile);
    // 13 lines before the slots, 16 * 62 for the slots and 17 from the C310 heading to the end
    // make 1022. Equal counts for CR LF and LF mean that no line ends in a bare LF and that the
    // last line is ended too.
    QCOMPARE(bytes.count("\r\n"), 1022);
    QCOMPARE(bytes.count('\n'), 1022);
    // Compared as a byte: ® is the single byte AE here, not the two bytes of UTF-8.
    QVERIFY(bytes.startsWith("VARENO\xae/ZUNTAR-FT - Setup - Konfigurations-Modul\r\n"));
    const QStringList lines = root.readLines(kFile);
    QCOMPARE(lines.size(), 1022);
    QCOMPARE(lines.at(line - 1), text);
}

void TestTableLayout::roundTrip()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT/USER"));
    ConfigState written;
    TableLayoutSettings &t = written.layout;
    // Hintergrundfarbe and TabellenEditierMode stay at their defaults, because reading does not
    // give back whatever the file says there; see readRules().
    t.Schriftgroesse = 2;
    t.Fensteranordnung = 0;
    t.AcrobatPfad = QStringLiteral("  \"C:\\Program Files (x86)\\pdf24\\pdf24.exe\"  ");
    for (std::size_t s = 1; s <= 16; ++s) {
        t.TabellenLayoutSplitter[s] = double(s) * 100.5;
        for (std::size_t c = 1; c <= 30; ++c) {
            // Slot and column can be read from the number, so a swapped or shifted value is
            // noticed: slot 16, column 30 gives 16030.
            t.TabellenLayoutBreite[s][c] = double(s * 1000 + c);
            t.TabellenLayoutPosition[s][c] = qint16(31 - c);
        }
    }
    for (std::size_t i = 1; i <= 15; ++i)
        t.C310Autowerte[i] = float(i) + 0.25f;
    ProgramState program = programAt(root);
    ScriptedMessagePort port;
    QVERIFY(writeAndReport(written.layout, program.DataPath, port).ok);
    QCOMPARE(root.readLines(kFile).at(11),
             QStringLiteral("\"C:\\Program Files (x86)\\pdf24\\pdf24.exe\""));

    ConfigState read;
    QVERIFY(ReadTableLayoutAndColours(read.layout, program));
    // Done after the write, to bring the expected side to the form that the file holds.
    t.AcrobatPfad = t.AcrobatPfad.trimmed();
    QCOMPARE(LineLayout::toJson(tableLayoutLayout(read.layout)),
             LineLayout::toJson(tableLayoutLayout(written.layout)));
    QCOMPARE(read.layout.TabellenLayoutBreite[16][30], 16030.0);
    QCOMPARE(read.layout.TabellenLayoutPosition[7][1], qint16(30));
    QCOMPARE(read.layout.C310Autowerte[14], 14.25f);
    QCOMPARE(program.SectionColor, kSectionOn);
}

void TestTableLayout::readRules_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");

    // The first two rows are fixed outcomes: a stored 0 for the colours becomes 1, and edit mode 5
    // becomes 2.
    QTest::newRow("colours off reads as on") << 8 << "\"0\""
                                             << "Hintergrundfarbe" << 1.0;
    QTest::newRow("edit mode 5 reads as 2") << 6 << "\"5\""
                                            << "TabellenEditierMode" << 2.0;
    QTest::newRow("font size") << 4 << "\"0\""
                               << "Schriftgroesse" << 0.0;
    QTest::newRow("font size in text") << 4 << "2 Punkte"
                                       << "Schriftgroesse" << 2.0;
    // Text without a number gives 0 and not the default 1, so the field really is set from the
    // line.
    QTest::newRow("font size no number") << 4 << "\"groß\""
                                         << "Schriftgroesse" << 0.0;
    QTest::newRow("window arrangement") << 10 << "\"1\""
                                        << "Fensteranordnung" << 1.0;
    // Zero stands for "not set" in the C310 values and is replaced by the default. The field is a
    // float, so the expected value is too: 0.09f and 0.09 differ by more than QCOMPARE tolerates.
    QTest::newRow("C310 14 of 0") << 1020 << "\"0\""
                                  << "C310[14]" << double(0.09f);
    QTest::newRow("C310 14 of 0.5") << 1020 << "\"0.5\""
                                    << "C310[14]" << 0.5;
    QTest::newRow("C310 14 of .5") << 1020 << "\".5\""
                                   << "C310[14]" << 0.5;
    // Text without a number counts as 0 and so ends at the default 12 as well.
    QTest::newRow("C310 1 not a number") << 1007 << "\"x\""
                                         << "C310[1]" << 12.0;
    // The number ends at the comma: "1700,5" gives 1700. The width row below follows the same
    // rule, while a point is read as the decimal sign.
    QTest::newRow("C310 6 decimal comma") << 1012 << "\"1700,5\""
                                          << "C310[6]" << 1700.0;
    QTest::newRow("C310 11 of 0") << 1017 << "\"0\""
                                  << "C310[11]" << 8.5;
    // Zero is replaced, a negative value is kept.
    QTest::newRow("C310 15 negative") << 1021 << "\"-2\""
                                      << "C310[15]" << -2.0;
    // Positions are whole numbers, and a half goes to the even neighbour: 2.5 becomes 2, and 3.5
    // in the next row becomes 4.
    QTest::newRow("position rounds half even down") << slotValueLine(1, 1, true) << "\"2.5\""
                                                    << "Position[1][1]" << 2.0;
    QTest::newRow("position rounds half even up") << slotValueLine(3, 4, true) << "\"3.5\""
                                                  << "Position[3][4]" << 4.0;
    QTest::newRow("width decimal comma") << slotValueLine(16, 30, false) << "\"1234,5\""
                                         << "Breite[16][30]" << 1234.0;
    QTest::newRow("width fraction") << slotValueLine(2, 2, false) << "\"1234.5\""
                                    << "Breite[2][2]" << 1234.5;
    // The line after the heading of slot 16: 944 + 1.
    QTest::newRow("splitter") << 14 + 62 * 15 + 1 << "\"2500\""
                              << "Splitter[16]" << 2500.0;
}

void TestTableLayout::readRules()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(double, expected);

    TempRoot root;
    QStringList lines = defaultLines();
    lines[line - 1] = text;
    root.writeLines(kFile, lines);
    ConfigState config;
    ProgramState program = programAt(root);
    QVERIFY(ReadTableLayoutAndColours(config.layout, program));
    const TableLayoutSettings &t = config.layout;
    // Gathers fields of different number types as double under the names used in the data rows. A
    // new row that checks another field needs an entry here.
    const QHash<QString, double> values{
        {QStringLiteral("Hintergrundfarbe"), t.Hintergrundfarbe},
        {QStringLiteral("TabellenEditierMode"), t.TabellenEditierMode},
        {QStringLiteral("Schriftgroesse"), t.Schriftgroesse},
        {QStringLiteral("Fensteranordnung"), t.Fensteranordnung},
        {QStringLiteral("C310[1]"), t.C310Autowerte[1]},
        {QStringLiteral("C310[6]"), t.C310Autowerte[6]},
        {QStringLiteral("C310[11]"), t.C310Autowerte[11]},
        {QStringLiteral("C310[14]"), t.C310Autowerte[14]},
        {QStringLiteral("C310[15]"), t.C310Autowerte[15]},
        {QStringLiteral("Position[1][1]"), t.TabellenLayoutPosition[1][1]},
        {QStringLiteral("Position[3][4]"), t.TabellenLayoutPosition[3][4]},
        {QStringLiteral("Breite[16][30]"), t.TabellenLayoutBreite[16][30]},
        {QStringLiteral("Breite[2][2]"), t.TabellenLayoutBreite[2][2]},
        {QStringLiteral("Splitter[16]"), t.TabellenLayoutSplitter[16]},
    };
    // A missing key would give 0.0, and a row that expects 0 would then pass without having looked
    // at a field.
    QVERIFY(values.contains(field));
    QCOMPARE(values.value(field), expected);
    // Whatever the file says, the colours are on after reading.
    QCOMPARE(program.SectionColor, kSectionOn);
}

void TestTableLayout::missingFileChangesNothing_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("missing file") << true;
    QTest::newRow("missing folder") << false;
}

void TestTableLayout::missingFileChangesNothing()
{
    QFETCH(bool, withFolder);
    TempRoot root;
    if (withFolder)
        root.mkdir(QStringLiteral("VQ_INIT/USER"));
    ConfigState config;
    // The presets differ from what a successful read leaves: it would turn the C310 zero into its
    // default 6, for instance.
    config.layout.Hintergrundfarbe = 0;
    config.layout.TabellenEditierMode = 1;
    config.layout.C310Autowerte[3] = 0;
    ProgramState program = programAt(root);
    QVERIFY(!ReadTableLayoutAndColours(config.layout, program));
    QCOMPARE(config.layout.Hintergrundfarbe, qint16(0));
    QCOMPARE(config.layout.TabellenEditierMode, qint16(1));
    QCOMPARE(config.layout.C310Autowerte[3], 0.0f);
    QCOMPARE(program.SectionColor, kMarker);
    // Reading must not create the file either.
    QVERIFY(!QFileInfo::exists(root.file(kFile)));
}

void TestTableLayout::shortFileKeepsTheRest()
{
    TempRoot root;
    QStringList lines = defaultLines().mid(0, 20); // up to width 3 of slot 1
    lines[3] = QStringLiteral("\"2\"");
    lines[15] = QStringLiteral("\"777\"");
    root.writeLines(kFile, lines);
    ConfigState config;
    config.layout.TabellenLayoutBreite[1][4] = 555;
    config.layout.TabellenLayoutBreite[9][9] = 99;
    config.layout.C310Autowerte[3] = 0;  // takes its default
    config.layout.C310Autowerte[4] = 42; // kept
    ProgramState program = programAt(root);
    QVERIFY(ReadTableLayoutAndColours(config.layout, program));
    QCOMPARE(config.layout.Schriftgroesse, qint16(2));
    QCOMPARE(config.layout.TabellenLayoutBreite[1][1], 777.0);
    QCOMPARE(config.layout.TabellenLayoutBreite[1][4], 555.0);
    QCOMPARE(config.layout.TabellenLayoutBreite[9][9], 99.0);
    // The defaults for zeros are put in even though the file ends long before the C310 lines; the
    // 42 is not zero and stays.
    QCOMPARE(config.layout.C310Autowerte[3], 6.0f);
    QCOMPARE(config.layout.C310Autowerte[4], 42.0f);
    QCOMPARE(config.layout.Hintergrundfarbe, qint16(1));
    QCOMPARE(program.SectionColor, kSectionOn);
}

void TestTableLayout::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no line end") << QByteArray("VARENO");
    // The length is given because the data starts with a zero byte, which would otherwise end it
    // at once. 81, 8D, 8F, 90 and 9D are the codes without a character in Windows-1252.
    QTest::newRow("garbage") << QByteArray("\x00\xff\"\"\",\r\n\x81\x8d\x8f\x90\x9d\n\n", 15);
    // More than 1022 line ends, so each value of the layout gets an empty line.
    QTest::newRow("only line ends") << QByteArray(3000, '\n');
    // 5 lines repeated 300 times cover the whole layout. 1e308 is far outside a qint16, and -1e999
    // is beyond a double.
    QTest::newRow("huge numbers") << QByteArray("a\nb\nc\n\"1e308\"\n\"-1e999\"\n").repeated(300);
}

void TestTableLayout::badInput()
{
    QFETCH(QByteArray, bytes);
    TempRoot root;
    root.writeBytes(kFile, bytes);
    ConfigState config;
    ProgramState program = programAt(root);
    // Damaged content still counts as read; false is what a missing file gives. The checks below
    // are the rules that hold whatever the content is.
    QVERIFY(ReadTableLayoutAndColours(config.layout, program));
    QCOMPARE(config.layout.Hintergrundfarbe, qint16(1));
    QCOMPARE(config.layout.TabellenEditierMode, qint16(2));
    for (std::size_t i = 1; i <= 15; ++i)
        QVERIFY(config.layout.C310Autowerte[i] != 0.0f);
    QCOMPARE(program.SectionColor, kSectionOn);
    // Reading leaves the file as it was, byte for byte.
    QCOMPARE(root.readBytes(kFile), bytes);
}

void TestTableLayout::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("read-only file") << true;
    // A plain file sits where the USER folder should be, so config.cfi cannot be created below it.
    QTest::newRow("settings folder is a file") << false;
}

void TestTableLayout::failedWriteKeepsOldFile()
{
    QFETCH(bool, readOnlyFile);
    TempRoot root;
    const QByteArray old("old layout\r\n");
    const QString target = readOnlyFile ? kFile : QStringLiteral("VQ_INIT/USER");
    root.writeBytes(target, old);
    if (readOnlyFile) {
        QFile::setPermissions(root.file(kFile), QFileDevice::ReadOwner);
    }
    ConfigState config;
    const ProgramState program = programAt(root);
    ScriptedMessagePort port;
    QVERIFY(!writeAndReport(config.layout, program.DataPath, port).ok);
    // One failure, one message, and the old content is still there in full.
    QCOMPARE(port.messages(), 1);
    QCOMPARE(port.log.first().title, QStringLiteral("VARENO-Error"));
    QCOMPARE(root.readBytes(target), old);
    // Made writable again while root still exists, since Windows refuses to delete a read-only
    // file.
    QFile::setPermissions(root.file(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestTableLayout::writeCreatesUserFolderBelowInit()
{
    ConfigState config;
    // Shared by both blocks: the single message at the end also shows that the successful write
    // reported nothing.
    ScriptedMessagePort port;
    {
        TempRoot root;
        // Lower case on purpose: the existing folder has to be found whatever its case, and USER
        // is created inside it, not in a second VQ_INIT.
        root.mkdir(QStringLiteral("vq_init"));
        QVERIFY(writeAndReport(config.layout, programAt(root).DataPath, port).ok);
        QCOMPARE(root.readLines(QStringLiteral("vq_init/USER/config.cfi")).size(), 1022);
    }
    {
        TempRoot root; // no VQ_INIT: a wrong data root, nothing is created
        QVERIFY(!writeAndReport(config.layout, programAt(root).DataPath, port).ok);
        QVERIFY(!QFileInfo::exists(root.file(QStringLiteral("VQ_INIT"))));
        QCOMPARE(port.messages(), 1);
    }
}

void TestTableLayout::colourScheme_data()
{
    QTest::addColumn<int>("hintergrundfarbe");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("colours on") << 1 << kSectionOn;
    QTest::newRow("base colour only") << 0 << QColor(0xC0, 0xC0, 0xFF);
    // Values other than 0 and 1 leave the section colour alone, so the marker has to survive.
    QTest::newRow("other value leaves it") << 2 << kMarker;
}

void TestTableLayout::colourScheme()
{
    QFETCH(int, hintergrundfarbe);
    QFETCH(QColor, expected);
    ConfigState config;
    config.layout.Hintergrundfarbe = qint16(hintergrundfarbe);
    ProgramState program;
    program.BaseColor = QColor(0xC0, 0xC0, 0xFF);
    program.SectionColor = kMarker;
    SetColourScheme(config.layout, program);
    QCOMPARE(program.SectionColor, expected);
    // Ties the VB constant in the program to the colour these tests expect, including the swapped
    // order of red and blue.
    QCOMPARE(VbColour::toColor(SectionColourOn), kSectionOn);
}

// QColor needs no GUI application, so the guiless main is enough here.
QTEST_GUILESS_MAIN(TestTableLayout)
#include "tst_table_layout.moc"
