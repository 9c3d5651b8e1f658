/*
 * Pins down how the folder settings get to and from VQ_INIT\folder.cfg, and how a folder number
 * turns into paths and a window caption. The expected file has 26 lines, and the reader goes by
 * their position. sampleLines() and sampleSettings() give the text side and the value side of it;
 * the file tests put them through ReadFolderConfig() and WriteFolderConfig() in a TempRoot of
 * their own, so no state passes between tests. Writes go through writeAndReport(), whose port
 * records what the user would be told. The table and path tests work on strings and need no files.
 */
#include "shell/folder_activation.h"
#include "shell/program_state.h"
#include "store/cp1252_codec.h"
#include "store/dialog_texts.h"
#include "store/folder_config.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"
#include "store/legacy_text_file.h"
#include "store/settings_write_report.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The backslash is the separator the program itself uses, and the tests hand the name to TempRoot
// as it stands. readsLfOnlyAndFileNameInOtherCase() spells the same file with a slash and in other
// case.
const QString kFile = QStringLiteral("VQ_INIT\\folder.cfg");

// A complete, well-formed file as the calculation program writes it.
QStringList sampleLines()
{
    QStringList lines{
        QStringLiteral("---------------- VARENO®-Basic-Configuration -----------"),
        QStringLiteral("---------------- Dialogsprache / Dialog language (.GER / .ENG)"),
        QStringLiteral(".ENG"),
        QStringLiteral("---------------- VARENO® : folder description : Firm01-Firm10 -----------"),
    };
    // The number is padded to two digits, so "folder 01: " and "folder 10: " are both eleven
    // characters long. That is the length the reader cuts off in front of a description.
    for (int i = 1; i <= 10; ++i)
        lines.append(QStringLiteral("folder %1: Firma %2").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    lines.append(
        QStringLiteral("---------------- VARENO® : folder activation : 01-10 --------------"));
    // Odd folders are active and even ones are not, so a read that is off by one line shows up as
    // swapped values.
    for (int i = 1; i <= 10; ++i)
        lines.append(i % 2 ? QStringLiteral("\"1\"") : QStringLiteral("\"0\""));
    lines.append(QStringLiteral("---------------- END -----------"));
    return lines;
}

FolderSettings sampleSettings()
{
    // The texts hold what a line format can easily lose: a comma, umlauts, inner quotes and
    // leading blanks. Entries not set here keep their defaults, so empty descriptions go through
    // the file as well.
    FolderSettings s;
    s.Dialogsprache = QStringLiteral(".GER");
    s.FolderDescription[1] = QStringLiteral("Müller Kunststofftechnik GmbH, Werk 2");
    s.FolderDescription[2] = QStringLiteral("Test \"innen\" zitiert");
    s.FolderDescription[5] = QStringLiteral("  führende Blanks");
    s.FolderDescription[10] = QStringLiteral("Zehn");
    // The first, the last and one in between. The pattern differs from the alternating one in
    // sampleLines(), so the two cannot be mistaken for each other.
    s.FolderActivation[1] = 1;
    s.FolderActivation[4] = 1;
    s.FolderActivation[10] = 1;
    return s;
}

// The write as the start menu does it: the result, then what it tells.
WriteResult writeAndReport(const QString &dataPath, const FolderSettings &settings,
                           MessagePort &port)
{
    // The result is reported whether it is good or bad. A plain success leaves the port's log
    // empty, while replaced characters or a failure put one message there, so ok and the log have
    // to be checked separately.
    const WriteResult result = WriteFolderConfig(dataPath, settings);
    reportSettingsWrite(result, DialogTexts(), port);
    return result;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test with
// _data added fills a table, and the test is then called once per row, so both names have to
// change together. readWithLine() is a plain helper and no slot.
class TestFolderConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderTable_data();
    void folderTable();
    void activateFolder_data();
    void activateFolder();
    void activateFolderWithoutDataRoot();
    void dialogFolder_data();
    void dialogFolder();

    void writesTheFileByteForByte();
    void roundTripIsByteForByte();
    void readsAWellFormedFile();
    void readsLfOnlyAndFileNameInOtherCase();
    void descriptionLine_data();
    void descriptionLine();
    void activationLine_data();
    void activationLine();
    void languageLine_data();
    void languageLine();
    void missingFileChangesNothing();
    void shortFile_data();
    void shortFile();
    void garbageFile();
    void lineBreakInDescriptionKeepsLayout();
    void unencodableCharactersAreToldOnWrite();
    void writeFailsWithoutVqInit();
    void writeFailureKeepsOldFile();
    void writeFailsWhenTheFileIsAFolder();

private:
    // Reads a well-formed file in which one line is replaced.
    FolderSettings readWithLine(int lineNumber, const QString &text, FolderSettings start = {});
};

void TestFolderConfig::folderTable_data()
{
    // The number is counted from one and the samples come first, so a firm has its own number plus
    // one: VQ_FIRM09 is 10.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("suffix");
    // The database names begin with a backslash because they are appended directly to a folder
    // that has none at its end. The caption suffix brings its own leading blank in the same way.
    QTest::newRow("samples") << 1 << "VQ_SAMPLES"
                             << "\\ZUNTARFT_SAMPLES.MDB"
                             << "\\VQ_PROJECTS_SAMPLES.MDB"
                             << "\\VARENO_SAMPLES_DMS.MDB"
                             << " VQ_SAMPLES";
    // The document database of the firm rows ends in a lower-case .mdb, that of the samples in
    // .MDB. The comparison is case-sensitive, so the spelling counts.
    QTest::newRow("firm01") << 2 << "VQ_FIRM01"
                            << "\\ZUNTARFT_FIRM01.MDB"
                            << "\\VQ_PROJECTS_FIRM01.MDB"
                            << "\\VARENO_FIRM01_DMS.mdb"
                            << " VQ_FIRM01";
    QTest::newRow("firm09") << 10 << "VQ_FIRM09"
                            << "\\ZUNTARFT_FIRM09.MDB"
                            << "\\VQ_PROJECTS_FIRM09.MDB"
                            << "\\VARENO_FIRM09_DMS.mdb"
                            << " VQ_FIRM09";
    QTest::newRow("firm10") << 11 << "VQ_FIRM10"
                            << "\\ZUNTARFT_FIRM10.MDB"
                            << "\\VQ_PROJECTS_FIRM10.MDB"
                            << "\\VARENO_FIRM10_DMS.mdb"
                            << " VQ_FIRM10";
}

void TestFolderConfig::folderTable()
{
    QFETCH(int, number);
    // at() counts from zero and the folder number from one. Comparing row.Firmenordner with the
    // number shows that the rows lie in the right order.
    const FolderTableRow &row = FolderTable().at(number - 1);
    QCOMPARE(int(row.Firmenordner), number);
    QTEST(row.Folder, "folder");
    QTEST(row.MasterDatabase, "master");
    QTEST(row.ProjectDatabase, "project");
    QTEST(row.DocumentDatabase, "document");
    QTEST(row.CaptionSuffix, "suffix");
}

void TestFolderConfig::activateFolder_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("firmFolder");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("caption");
    const QString root = QStringLiteral("D:\\VARENO\\");
    // The caption has two blanks on either side of the bar: the title prefix ends in one blank and
    // the table's suffix begins with one, and the bar adds its own.
    QTest::newRow("samples") << 1 << 1 << root + "VQ_SAMPLES"
                             << root + "VQ_SAMPLES\\ZUNTARFT_SAMPLES.MDB"
                             << root + "VQ_SAMPLES\\VARENO_SAMPLES_DMS.MDB"
                             << "VARENO®/ZUNTAR-FT-CFG 2.99.10  |  VQ_SAMPLES";
    QTest::newRow("firm01") << 2 << 2 << root + "VQ_FIRM01"
                            << root + "VQ_FIRM01\\ZUNTARFT_FIRM01.MDB"
                            << root + "VQ_FIRM01\\VARENO_FIRM01_DMS.mdb"
                            << "VARENO®/ZUNTAR-FT-CFG 2.99.10  |  VQ_FIRM01";
    QTest::newRow("firm10") << 11 << 11 << root + "VQ_FIRM10"
                            << root + "VQ_FIRM10\\ZUNTARFT_FIRM10.MDB"
                            << root + "VQ_FIRM10\\VARENO_FIRM10_DMS.mdb"
                            << "VARENO®/ZUNTAR-FT-CFG 2.99.10  |  VQ_FIRM10";
    // Anything outside 1 to 11 falls back to folder 2, VQ_FIRM01. The values are the neighbours of
    // both limits, a negative one and the largest qint16; they all fit a qint16, so the cast in
    // the test does not change them.
    for (int bad : {0, 12, -1, 32767}) {
        QTest::addRow("out of range %d", bad)
            << bad << 2 << root + "VQ_FIRM01" << root + "VQ_FIRM01\\ZUNTARFT_FIRM01.MDB"
            << root + "VQ_FIRM01\\VARENO_FIRM01_DMS.mdb"
            << "VARENO®/ZUNTAR-FT-CFG 2.99.10  |  VQ_FIRM01";
    }
}

void TestFolderConfig::activateFolder()
{
    QFETCH(int, number);
    ProgramState state;
    state.DataPath = QStringLiteral("D:\\VARENO\\");
    FolderSettings folder;
    folder.Firmenordner = qint16(number);
    ActivateFolder(state, folder);
    // ActivateFolder() also puts the corrected number back into the settings: 12 goes in and 2 is
    // found here.
    QTEST(int(folder.Firmenordner), "active");
    QTEST(state.FirmFolder, "firmFolder");
    QTEST(state.MasterDatabasePath, "master");
    QTEST(state.DocumentDatabasePath, "document");
    QTEST(state.MainWindowCaption, "caption");
    QCOMPARE(state.TitlePrefix, QStringLiteral("VARENO®/ZUNTAR-FT-CFG 2.99.10 "));
    // The row is looked up with the corrected number, so this check holds for the out-of-range
    // rows too.
    QCOMPARE(state.ProjectDatabasePath,
             state.FirmFolder + FolderTableRowOf(folder.Firmenordner).ProjectDatabase);
}

void TestFolderConfig::activateFolderWithoutDataRoot()
{
    // No data root: the folders lie in the working directory.
    ProgramState state;
    FolderSettings folder;
    folder.Firmenordner = 3;
    ActivateFolder(state, folder);
    // With an empty data path the result must begin with the folder name. A leading backslash
    // would make it start at the root of the drive instead of the working directory.
    QCOMPARE(state.FirmFolder, QStringLiteral("VQ_FIRM02"));
    QCOMPARE(state.ProjectDatabasePath, QStringLiteral("VQ_FIRM02\\VQ_PROJECTS_FIRM02.MDB"));
}

void TestFolderConfig::dialogFolder_data()
{
    QTest::addColumn<QString>("dataPath");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    // The folder is named after the language without its dot, so .GER leads to DIALOG\GER\. The
    // result ends in a backslash, and a file name can be appended directly.
    QTest::newRow("german") << "D:\\VARENO\\"
                            << ".GER"
                            << "D:\\VARENO\\VQ_INIT\\DIALOG\\GER\\";
    QTest::newRow("english") << "D:\\VARENO\\"
                             << ".ENG"
                             << "D:\\VARENO\\VQ_INIT\\DIALOG\\ENG\\";
    QTest::newRow("no data root") << ""
                                  << ".ENG"
                                  << "VQ_INIT\\DIALOG\\ENG\\";
}

void TestFolderConfig::dialogFolder()
{
    QFETCH(QString, dataPath);
    QFETCH(QString, language);
    QTEST(DialogFolderOf(dataPath, language), "expected");
}

void TestFolderConfig::writesTheFileByteForByte()
{
    TempRoot root;
    // The writer does not make this folder, so a test that expects success has to make it first.
    // writeFailsWithoutVqInit() covers the other case.
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    FolderSettings s;
    s.Dialogsprache = QStringLiteral(".ENG");
    // These are the values behind sampleLines(): i % 2 gives 1 for the odd folders. The loop runs
    // from 1 to 10 because the entries are addressed by folder number, not from zero.
    for (int i = 1; i <= 10; ++i) {
        s.FolderDescription[i] = QStringLiteral("Firma %1").arg(i);
        s.FolderActivation[i] = qint16(i % 2);
    }
    QVERIFY(writeAndReport(root.dataPath(), s, port).ok);
    QCOMPARE(port.log.size(), 0);
    // encodeLines() supplies the encoding and the line ends of the expected bytes, so this line
    // checks the content and order of the lines. The raw byte check that follows does not depend
    // on the writer's encoder.
    QCOMPARE(root.readBytes(kFile), LegacyTextWriter::encodeLines(sampleLines()));
    // The registered trade mark sign is one Windows-1252 byte.
    QVERIFY(root.readBytes(kFile).startsWith("---------------- VARENO\xAE-Basic-Configuration"));
    // 4 lines up to the descriptions, 10 descriptions, 1 separator, 10 activations and the END
    // line.
    QCOMPARE(root.readLines(kFile).size(), 26);
}

void TestFolderConfig::roundTripIsByteForByte()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    const FolderSettings written = sampleSettings();
    QVERIFY(writeAndReport(root.dataPath(), written, port).ok);
    // These bytes are kept for the second write, which starts from the values that were read.
    // Equal bytes then show that a read followed by a write changes nothing in the file.
    const QByteArray first = root.readBytes(kFile);

    FolderSettings read;
    QCOMPARE(ReadFolderConfig(root.dataPath(), read), FolderConfigReadStatus::Complete);
    QCOMPARE(read.Dialogsprache, written.Dialogsprache);
    // The two leading blanks of description 5 and the inner quotes of description 2 must come back
    // unchanged, so the reader may not trim what follows the prefix.
    QCOMPARE(read.FolderDescription, written.FolderDescription);
    QCOMPARE(read.FolderActivation, written.FolderActivation);

    QVERIFY(writeAndReport(root.dataPath(), read, port).ok);
    QCOMPARE(root.readBytes(kFile), first);
    QCOMPARE(port.log.size(), 0);
}

void TestFolderConfig::readsAWellFormedFile()
{
    TempRoot root;
    // writeLines() creates VQ_INIT on the way, so the read tests need no mkdir() before it.
    root.writeLines(kFile, sampleLines());
    FolderSettings s;
    QCOMPARE(ReadFolderConfig(root.dataPath(), s), FolderConfigReadStatus::Complete);
    QCOMPARE(s.Dialogsprache, QStringLiteral(".ENG"));
    QCOMPARE(s.FolderDescription[1], QStringLiteral("Firma 1"));
    // The last entry is checked as well as the first, to catch a loop that starts or stops one
    // line off.
    QCOMPARE(s.FolderDescription[10], QStringLiteral("Firma 10"));
    QCOMPARE(s.FolderActivation[1], qint16(1));
    QCOMPARE(s.FolderActivation[2], qint16(0));
    QCOMPARE(s.FolderActivation[9], qint16(1));
    QCOMPARE(s.Firmenordner, qint16(2)); // not in the file
}

void TestFolderConfig::readsLfOnlyAndFileNameInOtherCase()
{
    TempRoot root;
    // The bytes are put together by hand to get bare line feeds and no line end after the last
    // line. Encoding them is still needed, so that the ® is a single byte as in a real file.
    root.writeBytes(QStringLiteral("vq_init/FOLDER.CFG"),
                    Cp1252::encode(sampleLines().join(QLatin1Char('\n'))));
    FolderSettings s;
    QCOMPARE(ReadFolderConfig(root.dataPath(), s), FolderConfigReadStatus::Complete);
    QCOMPARE(s.Dialogsprache, QStringLiteral(".ENG"));
    QCOMPARE(s.FolderDescription[7], QStringLiteral("Firma 7"));
    QCOMPARE(s.FolderActivation[3], qint16(1));
}

FolderSettings TestFolderConfig::readWithLine(int lineNumber, const QString &text,
                                              FolderSettings start)
{
    // The start settings come by value and go back as the read left them, so a caller can set a
    // mark beforehand and see whether it remains. The status is dropped here, since replacing a
    // line leaves the count at 26.
    TempRoot root;
    QStringList lines = sampleLines();
    // lineNumber counts from one and must lie between 1 and 26, as operator[] adds no entries to
    // the list.
    lines[lineNumber - 1] = text;
    root.writeLines(kFile, lines);
    ReadFolderConfig(root.dataPath(), start);
    return start;
}

void TestFolderConfig::descriptionLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "folder 01: Firma Eins"
                           << "Firma Eins";
    // A comma does not end a description, although it does end an activation value, where 1,5 is
    // read as 1.
    QTest::newRow("comma kept") << "folder 01: Müller, Werk 2"
                                << "Müller, Werk 2";
    // Quotes around the whole text are taken off, quotes within it stay: "Firma" becomes Firma,
    // while a "b" c is left as it is.
    QTest::newRow("quoted by hand") << "folder 01: \"Firma\""
                                    << "Firma";
    QTest::newRow("inner quotes stay") << "folder 01: a \"b\" c"
                                       << "a \"b\" c";
    // The prefix is cut by length and not by content, so eleven x are dropped just like "folder
    // 01: ".
    QTest::newRow("any first eleven") << "xxxxxxxxxxxRest"
                                      << "Rest";
    // The limit case: eleven characters leave an empty description. With ten there is no full
    // prefix to cut, and the line is taken whole, as in the row with "folder 01:".
    QTest::newRow("exactly eleven") << "folder 01: "
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("shorter than eleven: whole line") << "folder 01:"
                                                     << "folder 01:";
    QTest::newRow("short quoted: whole line") << "\"kurz\""
                                              << "kurz";
}

void TestFolderConfig::descriptionLine()
{
    QFETCH(QString, line);
    const FolderSettings s = readWithLine(5, line);
    QTEST(s.FolderDescription[1], "expected");
    QCOMPARE(s.FolderDescription[2], QStringLiteral("Firma 2"));
}

void TestFolderConfig::activationLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected");
    // The setting holds 7 before the read, so a value that is kept shows.
    QTest::newRow("quoted one") << "\"1\"" << 1;
    QTest::newRow("bare zero") << "0" << 0;
    QTest::newRow("blanks inside quotes") << "\" 1 \"" << 1;
    // Text that does not begin with a number gives 0, as does an empty line. Both replace the 7,
    // unlike a number that is too large.
    QTest::newRow("not a number") << "\"ja\"" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("decimal comma ends the item") << "1,5" << 1;
    QTest::newRow("point rounds half to even up") << "1.5" << 2;
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Rounding halves up would make 3
    // of the second one.
    QTest::newRow("point rounds half to even down") << "2.5" << 2;
    QTest::newRow("trailing text") << "1abc" << 1;
    QTest::newRow("negative") << "\"-1\"" << -1;
    // 70000 is beyond the qint16 limit of 32767. The old 7 stays; the value is neither cut down to
    // 16 bits nor set to 0.
    QTest::newRow("too large keeps the value") << "\"70000\"" << 7;
}

void TestFolderConfig::activationLine()
{
    QFETCH(QString, line);
    FolderSettings start;
    start.FolderActivation[1] = 7;
    const FolderSettings s = readWithLine(16, line, start);
    QTEST(int(s.FolderActivation[1]), "expected");
    QCOMPARE(s.FolderActivation[3], qint16(1));
}

void TestFolderConfig::languageLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare") << ".ENG"
                          << ".ENG";
    // The quotes go but the dot stays, because it belongs to the value that DialogFolderOf() is
    // given.
    QTest::newRow("quoted by hand") << "\".ENG\""
                                    << ".ENG";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFolderConfig::languageLine()
{
    QFETCH(QString, line);
    QTEST(readWithLine(3, line).Dialogsprache, "expected");
}

void TestFolderConfig::missingFileChangesNothing()
{
    TempRoot root;
    FolderSettings s = sampleSettings();
    // Missing is a status of its own, and the settings must keep what they held before the call.
    // The comparisons use a second set of sample values to show it.
    QCOMPARE(ReadFolderConfig(root.dataPath(), s), FolderConfigReadStatus::Missing);
    QCOMPARE(s.Dialogsprache, sampleSettings().Dialogsprache);
    QCOMPARE(s.FolderDescription, sampleSettings().FolderDescription);
    QCOMPARE(s.FolderActivation, sampleSettings().FolderActivation);

    // Here the root does not exist either. That counts as a missing file too, and new settings
    // stay at their defaults.
    FolderSettings fresh;
    QCOMPARE(ReadFolderConfig(QStringLiteral("/no/such/root\\"), fresh),
             FolderConfigReadStatus::Missing);
    QCOMPARE(fresh.Dialogsprache, QString());
    QCOMPARE(fresh.FolderActivation[1], qint16(0));
}

void TestFolderConfig::shortFile_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("descriptionsRead");
    QTest::addColumn<int>("activationsRead");
    // An empty file does exist, so it is Short and not Missing.
    QTest::newRow("empty") << 0 << "" << 0 << 0;
    QTest::newRow("two comment lines") << 2 << "" << 0 << 0;
    QTest::newRow("language only") << 3 << ".ENG" << 0 << 0;
    // 8 lines are the 4 in front of the descriptions and 4 descriptions. In the next row 18 lines
    // are 4 + 10 + 1 and 3 activations.
    QTest::newRow("four descriptions") << 8 << ".ENG" << 4 << 0;
    QTest::newRow("three activations") << 18 << ".ENG" << 10 << 3;
    QTest::newRow("without END line") << 25 << ".ENG" << 10 << 10;
}

void TestFolderConfig::shortFile()
{
    QFETCH(int, lineCount);
    QFETCH(int, descriptionsRead);
    QFETCH(int, activationsRead);
    TempRoot root;
    root.writeLines(kFile, sampleLines().mid(0, lineCount));
    FolderSettings s;
    // Neither "alt" nor 5 occurs in the file, so an entry that still holds its mark was not read.
    for (int i = 1; i <= 10; ++i) {
        s.FolderDescription[i] = QStringLiteral("alt");
        s.FolderActivation[i] = 5;
    }
    const FolderConfigReadStatus status = ReadFolderConfig(root.dataPath(), s);
    QCOMPARE(status,
             lineCount >= 25 ? FolderConfigReadStatus::Complete : FolderConfigReadStatus::Short);
    QTEST(s.Dialogsprache, "language");
    // What was read before the file ended is kept and the rest stays at the marks. A short file is
    // not undone as a whole.
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(s.FolderDescription[i],
                 i <= descriptionsRead ? QStringLiteral("Firma %1").arg(i) : QStringLiteral("alt"));
        QCOMPARE(int(s.FolderActivation[i]), i <= activationsRead ? i % 2 : 5);
    }
}

void TestFolderConfig::garbageFile()
{
    TempRoot root;
    QByteArray bytes;
    // 37 is odd, so i * 37 + 11 passes through all 256 byte values before it repeats, 16 times in
    // 4096 bytes. Line feeds, carriage returns and zero bytes are therefore among them.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 37 + 11) % 256));
    root.writeBytes(kFile, bytes);
    const QByteArray before = root.readBytes(kFile);
    FolderSettings s;
    // Short and Complete are both accepted. What matters is that the read comes back and leaves
    // the file as it was.
    QVERIFY(ReadFolderConfig(root.dataPath(), s) != FolderConfigReadStatus::Missing);
    QCOMPARE(root.readBytes(kFile), before);

    // One very long line and nothing else.
    root.writeBytes(kFile, QByteArray(1 << 20, 'x'));
    FolderSettings t;
    QCOMPARE(ReadFolderConfig(root.dataPath(), t), FolderConfigReadStatus::Short);
    QCOMPARE(t.Dialogsprache, QString());
}

void TestFolderConfig::lineBreakInDescriptionKeepsLayout()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    FolderSettings s = sampleSettings();
    // Three kinds of line break in one text. Each becomes one blank, and the pair \r\n counts as a
    // single break.
    s.FolderDescription[3] = QStringLiteral("zwei\r\nZeilen\nund\rmehr");
    QVERIFY(writeAndReport(root.dataPath(), s, port).ok);
    const QStringList lines = root.readLines(kFile);
    // Breaks written as they are would add lines and move the entries after them. The count of 26
    // and the first activation, still at index 15, show that the layout holds.
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines.at(6), QStringLiteral("folder 03: zwei Zeilen und mehr"));
    QCOMPARE(lines.at(15), QStringLiteral("\"1\""));
}

void TestFolderConfig::unencodableCharactersAreToldOnWrite()
{
    TempRoot root;
    root.mkdir(QStringLiteral("VQ_INIT"));
    ScriptedMessagePort port;
    FolderSettings s = sampleSettings();
    // Windows-1252 has ó and € but neither Ł nor ź. Those two become question marks, and the write
    // still counts as a success.
    s.FolderDescription[4] = QStringLiteral("Łódź € Werk");
    QVERIFY(writeAndReport(root.dataPath(), s, port).ok);
    QCOMPARE(root.readLines(kFile).at(7), QStringLiteral("folder 04: ?ód? € Werk"));
    // One message names the lost characters together; there is not one for each of them.
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.first().title, QStringLiteral("VARENO-Hinweis"));
    QVERIFY(port.log.first().text.contains(QStringLiteral("Łź")));
}

void TestFolderConfig::writeFailsWithoutVqInit()
{
    TempRoot root;
    ScriptedMessagePort port;
    const WriteResult result = writeAndReport(root.dataPath(), sampleSettings(), port);
    QVERIFY(!result.ok);
    // The write reports the failure and does not create the folder on its own.
    QVERIFY(!QFileInfo::exists(root.file(QStringLiteral("VQ_INIT"))));
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.first().title, QStringLiteral("VARENO-Error"));
    QVERIFY(port.log.first().text.contains(QStringLiteral("folder.cfg")));
}

void TestFolderConfig::writeFailureKeepsOldFile()
{
    TempRoot root;
    root.writeLines(kFile, sampleLines());
    const QByteArray before = root.readBytes(kFile);
    // The read-only file makes the write fail while its bytes can still be compared. This needs an
    // account for which the permission holds.
    QFile::setPermissions(root.file(kFile), QFile::ReadOwner | QFile::ReadUser);
    ScriptedMessagePort port;
    const WriteResult result = writeAndReport(root.dataPath(), sampleSettings(), port);
    // The permission comes back before the first check, because a failed QVERIFY leaves the
    // function at once and the file would stay read-only.
    QFile::setPermissions(root.file(kFile), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!result.ok);
    QCOMPARE(root.readBytes(kFile), before);
    QCOMPARE(port.log.size(), 1);
    QVERIFY(port.log.first().text.contains(result.path));
}

void TestFolderConfig::writeFailsWhenTheFileIsAFolder()
{
    TempRoot root;
    // This makes a directory with the name of the settings file. The entry within it would be gone
    // if the writer cleared its way by deleting the directory.
    root.writeLines(QStringLiteral("VQ_INIT/folder.cfg/inside.txt"), {QStringLiteral("keep")});
    ScriptedMessagePort port;
    const WriteResult result = writeAndReport(root.dataPath(), sampleSettings(), port);
    QVERIFY(!result.ok);
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(root.readLines(QStringLiteral("VQ_INIT/folder.cfg/inside.txt")),
             QStringList{QStringLiteral("keep")});
}

// No window system is needed, since messages go to the scripted port. The moc output is included
// after this line because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestFolderConfig)
#include "tst_folder_config.moc"
