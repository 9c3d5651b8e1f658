/*
 * Tests how article lists, fixed-width text and workbooks alike, become import records. A test
 * puts a fixture or literal bytes into a temporary root of its own, calls FixedWidthList or
 * WorkbookList with that root's data path, and compares the returned rows with written-out values
 * or with a second route to the same rows. Workbook reads also get a scripted message port, whose
 * log shows whether the user was told of a failure, and some get a launch setting that swaps the
 * reader program for a shell script. No state passes from one test to the next.
 */
#include "import/fixed_width_cut.h"
#include "import/fixed_width_list.h"
#include "import/workbook_cell_text.h"
#include "import/workbook_list.h"
#include "import/workbook_sheet.h"
#include "store/cp1252_codec.h"
#include "store/legacy_text_file.h"
#include "support/fake_workbook_reader.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fills the borders from slot 1 up, as the records number their fields from 1 too: {{1, 6}, {7,
// 20}} gives field 1 the columns 1 to 6 and field 2 the columns 7 to 20. Slots without a pair keep
// what a new ImportDefinition holds. The loop does not check the number of pairs, so the caller
// must not pass more than there are slots after slot 0.
ImportDefinition bordersOf(const QList<QPair<double, qint16>> &pairs)
{
    ImportDefinition definition;
    for (int i = 0; i < pairs.size(); ++i)
        definition.FixedWidthColBorders[std::size_t(i + 1)] = {pairs.at(i).first,
                                                               pairs.at(i).second};
    return definition;
}

// The compiler joins FT_TEST_DATA_DIR to the literal after it, so the build has to define it as a
// quoted string; a bare path would not compile.
QString fixture(const QString &name)
{
    return QStringLiteral(FT_TEST_DATA_DIR "/import/") + name;
}

// Copies the bytes unchanged. The target is relative to the root and may differ from the fixture's
// name in case or extension, which the tests use to check how a list is found and how its kind is
// told.
void placeFixture(const TempRoot &root, const QString &name, const QString &target)
{
    root.writeBytes(target, readFileBytes(fixture(name)));
}

// The failure tests compare this text and the title below with the port's log letter by letter, so
// a new wording in the importer has to be entered here as well.
const QString notAWorkbook =
    QStringLiteral("File is not an Excel file or is locked and cannot be imported.");
const QString notAWorkbookTitle = QStringLiteral("Invalid File Type or Locked");

// What a sound reader writes for a sheet whose one row is K100.
QByteArray soundReaderOutput()
{
    // Each record is a tag, the payload's length in bytes, a colon, the payload and a line end: S7
    // goes before the seven bytes of Artikel, T4 before the four of K100. A changed payload
    // therefore needs a changed length. The T record and the nine E records make a row of ten
    // cells; with fewer the read is refused, as "rows narrower than asked" below checks.
    return QByteArrayLiteral("F18:ftconfig-xlsread 1\nS7:Artikel\nR0:\nT4:K100\n") +
           QByteArrayLiteral("E0:\n").repeated(9) + QByteArrayLiteral("Z6:read 0\n");
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test of
// its own but fills the table for its namesake, which then runs once for each row. A new test that
// is not declared in this section is not run.
class TestImportSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutField_data();
    void cutField();
    void fixedWidthListIsCutLineByLine();
    void missingFixedWidthListGivesNoRows();
    void readerSplitsLinesAsTheTextReader_data();
    void readerSplitsLinesAsTheTextReader();
    void numberText_data();
    void numberText();
    void shortWorkbookReadsFromRowOneUntilEmptyKey();
    void longWorkbookHasHeaderRowAndExtraFields();
    void workbookFailures_data();
    void workbookFailures();
    void readerFailures_data();
    void readerFailures();
    void soundReaderOutputIsRead();
    void xlsxListReadsAsItsXlsTwin_data();
    void xlsxListReadsAsItsXlsTwin();
    void xlsxValues_data();
    void xlsxValues();
    void xlsxFailures_data();
    void xlsxFailures();
    void shippedListCarriesEveryDefinedField();
};

// Start and end count from 1 and both belong to the field, so 3 to 5 of ABCDEFGHIJ is CDE. Apart
// from the plain cuts, the rows go through borders past the line, zero, reversed, negative and
// fractional.
void TestImportSources::cutField_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    const QString abc = QStringLiteral("ABCDEFGHIJ");
    QTest::newRow("inside") << abc << 3.0 << 5 << QStringLiteral("CDE");
    QTest::newRow("line ends inside the field") << abc << 9.0 << 12 << QStringLiteral("IJ");
    QTest::newRow("line ends before the field") << abc << 11.0 << 12 << QString();
    QTest::newRow("far beyond the line") << abc << 40.0 << 50 << QString();
    QTest::newRow("one character") << abc << 1.0 << 1 << QStringLiteral("A");
    QTest::newRow("whole line") << abc << 1.0 << 10 << abc;
    // A zero on either side switches the field off, even when the other side is usable; 0 to 5 is
    // not read as 1 to 5.
    QTest::newRow("start 0") << abc << 0.0 << 5 << QString();
    QTest::newRow("end 0") << abc << 3.0 << 0 << QString();
    QTest::newRow("both 0") << abc << 0.0 << 0 << QString();
    QTest::newRow("reversed") << abc << 5.0 << 3 << QString();
    // Not clipped to column 1 either, which would have given ABC.
    QTest::newRow("negative start") << abc << -2.0 << 3 << QString();
    // 2.5 goes to the even 2, so the cut is columns 2 to 4, BCD. Rounding half up would start at 3
    // and give CD.
    QTest::newRow("fractional start rounds half to even")
        << abc << 2.5 << 4 << QStringLiteral("BCD");
    // Columns 3 to 10 of this ten-character line begin and end with two blanks, and the cut keeps
    // them. Whoever needs the bare value has to trim it, as the test of the shipped list does.
    QTest::newRow("blanks kept") << QStringLiteral("K1  Name  ") << 3.0 << 10
                                 << QStringLiteral("  Name  ");
    QTest::newRow("empty line") << QString() << 1.0 << 5 << QString();
}

void TestImportSources::cutField()
{
    QFETCH(QString, line);
    QFETCH(double, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    // The table carries the end as an int and the cast narrows it to the 16-bit type of the
    // borders, so no row may use an end above 32767.
    QCOMPARE(FixedWidthCut::field(line, start, qint16(end)), expected);
}

void TestImportSources::fixedWidthListIsCutLineByLine()
{
    TempRoot root;
    // Key 1-6, name 7-20, date 21-30, supplier 31-40, then pairs of 6 and 8.
    root.writeLines(QStringLiteral("VQ_MATDAT\\ARTLIST.TXT"),
                    {QStringLiteral("K4711 Polyamid 6    01.03.2024Lieferant     25  3,45  "),
                     QStringLiteral("F12   Grün"), QString()});
    // Six pairs leave field 7 without borders, so it must come out empty below.
    const ImportDefinition definition =
        bordersOf({{1, 6}, {7, 20}, {21, 30}, {31, 40}, {41, 46}, {47, 54}});

    const ArticleListRows rows = FixedWidthList::read(root.dataPath(), definition);

    QVERIFY(rows.read);
    // The third line is empty and still counts as a record, which keeps the line numbers in step
    // with the file.
    QCOMPARE(rows.records.size(), 3);
    const ImportRecord &first = rows.records.at(0);
    QCOMPARE(first.lineNumber, 1);
    // The blank in column 6 stays part of the key: the list reader trims no more than the cut
    // itself does.
    QCOMPARE(first.field[1], QStringLiteral("K4711 "));
    QCOMPARE(first.field[2], QStringLiteral("Polyamid 6    "));
    QCOMPARE(first.field[3], QStringLiteral("01.03.2024"));
    QCOMPARE(first.field[5], QStringLiteral("    25"));
    QCOMPARE(first.field[6], QStringLiteral("  3,45  "));
    QCOMPARE(first.field[7], QString()); // borders 0 0
    QCOMPARE(first.source,
             QStringLiteral("K4711 Polyamid 6    01.03.2024Lieferant     25  3,45  "));
    // This line has ten characters. Field 2 starts at 7 and gets four of its fourteen columns; the
    // date field starts at 21 and gets none.
    QCOMPARE(rows.records.at(1).field[2], QStringLiteral("Grün"));
    QCOMPARE(rows.records.at(1).field[3], QString());
    QCOMPARE(rows.records.at(2).lineNumber, 3);
    QCOMPARE(rows.records.at(2).source, QString());
}

void TestImportSources::missingFixedWidthListGivesNoRows()
{
    TempRoot root;
    const ArticleListRows rows = FixedWidthList::read(root.dataPath(), bordersOf({{1, 5}}));
    // The flag tells a missing list from an empty one: in the next test readBytes() gives true
    // even for no bytes at all.
    QVERIFY(!rows.read);
    QVERIFY(rows.records.isEmpty());
}

// There is no column for the expected lines, because the test works them out from the same bytes.
// A new row needs nothing but its bytes.
void TestImportSources::readerSplitsLinesAsTheTextReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("one line without end") << QByteArray("K1 abc");
    QTest::newRow("CR LF") << QByteArray("K1\r\nK2\r\n");
    QTest::newRow("LF only, last line without end") << QByteArray("K1\nK2");
    QTest::newRow("empty lines") << QByteArray("\n\r\n\nK4\n");
    // A CR stands in three odd places here: inside a line, doubled before the LF, and at the very
    // end with no LF after it.
    QTest::newRow("CR kept inside, one dropped at the end") << QByteArray("K1\rx\r\r\nK2\r");
    // In Windows-1252 0x80 is the euro sign, 0xFC is ü and 0x9F is Ÿ, while 0x81 has no character
    // assigned. The two ways of reading must agree on that byte too.
    QTest::newRow("Windows-1252 letters") << QByteArray("K\x80 Gr\xfcn \x9f\x81\r\n");
    // Lines that cross the blocks the reader takes from the file.
    QByteArray lines;
    for (int i = 0; lines.size() < 3 * (1 << 20); ++i)
        lines += "K" + QByteArray::number(i) + QByteArray(i % 97, 'x') + "\r\n";
    QTest::newRow("blocks") << lines;
    QTest::newRow("blocks, last line without end") << lines + "K last";
}

// The list read block by block holds the lines the whole file split at once
// holds, each with its number, and says how many there are before the first.
void TestImportSources::readerSplitsLinesAsTheTextReader()
{
    QFETCH(QByteArray, bytes);
    TempRoot root;
    root.writeBytes(QStringLiteral("VQ_MATDAT/ARTLIST.TXT"), bytes);
    // The measure for the reader: all bytes decoded first and split afterwards, with no block
    // borders in between.
    const QStringList expected = LegacyTextReader::splitLines(Cp1252::decode(bytes));
    const ImportDefinition definition = bordersOf({{1, 2}, {3, 200}});

    FixedWidthList::Reader reader(definition);
    // The file was written with a forward slash and is opened with a backslash, so open() has to
    // accept the legacy form of a path.
    QVERIFY(reader.open(root.dataPath() + QStringLiteral("VQ_MATDAT\\ARTLIST.TXT")));
    QCOMPARE(reader.lineCount(), expected.size());
    QCOMPARE(reader.size(), bytes.size());
    ImportRecord record;
    QStringList got;
    // One record serves the whole loop, so next() has to set it anew each time. A field 1 left
    // over from the line before would differ from the cut of the new source.
    while (reader.next(record)) {
        QCOMPARE(record.lineNumber, got.size() + 1);
        QCOMPARE(record.field[1], FixedWidthCut::field(record.source, 1, 2));
        got.append(record.source);
    }
    // The loop ends when next() returns false, which alone does not say why. The flag and the byte
    // count together show that it stopped at the end of the file and not before.
    QVERIFY(!reader.failed());
    QCOMPARE(reader.bytesRead(), bytes.size());
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got, expected);

    // The same bytes held in memory give the same lines.
    const ArticleListRows rows = FixedWidthList::readBytes(bytes, definition);
    QVERIFY(rows.read);
    QStringList fromMemory;
    for (const ImportRecord &r : rows.records)
        fromMemory.append(r.source);
    QCOMPARE(fromMemory, expected);
}

void TestImportSources::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3.45") << 3.45 << QStringLiteral("3.45");
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
    QTest::newRow("integer") << 100.0 << QStringLiteral("100");
    QTest::newRow("negative") << -2.5 << QStringLiteral("-2.5");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("million") << 1234567.891 << QStringLiteral("1234567.891");
    QTest::newRow("small") << 0.00125 << QStringLiteral("0.00125");
    // A value this large changes to an exponent with a capital E and a sign, while 1234567.891 is
    // still written out.
    QTest::newRow("huge") << 1.5e20 << QStringLiteral("1.5E+20");
}

void TestImportSources::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(WorkbookCellText::number(value), expected);
}

// The list lies here in capitals and in other tests in small letters, and the read has to find it
// either way. The second argument of the read, false, selects the short layout without a header
// row, so the first record is row 1.
void TestImportSources::shortWorkbookReadsFromRowOneUntilEmptyKey()
{
    TempRoot root;
    placeFixture(root, QStringLiteral("artlist.xls"), QStringLiteral("VQ_MATDAT/ARTLIST.XLS"));
    ScriptedMessagePort port;

    const ArticleListRows rows = WorkbookList::read(root.dataPath(), false, root.path(), port);

    QCOMPARE(port.log.size(), 0);
    QVERIFY(rows.read);
    QVERIFY(rows.header.isEmpty());
    QCOMPARE(rows.records.size(), 3); // row 4 has no key; row 5 is not read
    const ImportRecord &k100 = rows.records.at(0);
    QCOMPARE(k100.lineNumber, 1);
    QCOMPARE(k100.field[1], QStringLiteral("K100"));
    // The source equals the key cell here, whereas the fixed-width list keeps the whole line in
    // it.
    QCOMPARE(k100.source, QStringLiteral("K100"));
    QCOMPARE(k100.field[2], QStringLiteral("Polyamid 6"));
    QCOMPARE(k100.field[3], QStringLiteral("01.03.2024"));
    QCOMPARE(k100.field[5], QStringLiteral("25"));
    // A number cell arrives as text with a decimal point, unlike the "3,45" of the fixed-width
    // list, which is copied as it stands.
    QCOMPARE(k100.field[6], QStringLiteral("3.45"));
    QCOMPARE(k100.field[10], QStringLiteral("2.95"));
    QCOMPARE(k100.field[11], QString());
    const ImportRecord &f200 = rows.records.at(1);
    QCOMPARE(f200.lineNumber, 2);
    QCOMPARE(f200.field[3], QString());
    QCOMPARE(f200.field[6], QStringLiteral("12.5"));
    QCOMPARE(rows.records.at(2).field[3], QStringLiteral("15.01.2024"));

    // The log lands in the list's folder, whatever case it is spelt in on disk.
    QVERIFY(QFile::exists(root.file(QStringLiteral("VQ_MATDAT/artlist_excel_log.TXT"))));
    const QStringList log = root.readLines(QStringLiteral("VQ_MATDAT/artlist_excel_log.TXT"));
    QVERIFY(!log.isEmpty());
    QVERIFY(log.join(QLatin1Char('\n')).contains(QStringLiteral("Sheets: 1")));
}

void TestImportSources::longWorkbookHasHeaderRowAndExtraFields()
{
    TempRoot root;
    placeFixture(root, QStringLiteral("artlist_long.xls"),
                 QStringLiteral("VQ_matdat/artlist_long.xls"));
    ScriptedMessagePort port;

    const ArticleListRows rows = WorkbookList::read(root.dataPath(), true, root.path(), port);

    QCOMPARE(port.log.size(), 0);
    QVERIFY(rows.read);
    // The header is a list counted from 0 and the fields count from 1, so header.at(0) belongs to
    // field[1] and the last of the 27 columns is field[27].
    QCOMPARE(rows.header.size(), 27);
    QCOMPARE(rows.header.at(0), QStringLiteral("Artikel"));
    QCOMPARE(rows.records.size(), 4);
    const ImportRecord &first = rows.records.at(0);
    // The number is the row in the sheet and not the place among the records: the header takes row
    // 1, so the first record has 2.
    QCOMPARE(first.lineNumber, 2);
    QCOMPARE(first.field[1], QStringLiteral("K200"));
    QCOMPARE(first.field[11], QStringLiteral("PA6"));
    QCOMPARE(first.field[13], QStringLiteral("1.14"));
    QCOMPARE(first.field[27], QStringLiteral("Ende"));
    QCOMPARE(rows.records.at(1).lineNumber, 3);
}

void TestImportSources::workbookFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("missing") << QByteArray() << notAWorkbook << notAWorkbookTitle;
    QTest::newRow("text file") << QByteArray("K100;Name;1,5\r\n") << notAWorkbook
                               << notAWorkbookTitle;
    // The installed sample list with one byte changed (offset 4024: the length
    // of the first RK cell record, 10, made 128): the workbook library dies on
    // it with a segmentation fault.
    QTest::newRow("damaged workbook") << readFileBytes(fixture(QStringLiteral("artlist_crash.xls")))
                                      << notAWorkbook << notAWorkbookTitle;
}

void TestImportSources::workbookFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, title);
    TempRoot root;
    if (!content.isEmpty())
        root.writeBytes(QStringLiteral("VQ_matdat/artlist.xls"), content);
    ScriptedMessagePort port;

    // One row's file crashes the workbook library, yet this call has to return as usual with a
    // message. That needs the library to run in a process other than this one.
    const ArticleListRows rows = WorkbookList::read(root.dataPath(), false, root.path(), port);

    QVERIFY(!rows.read);
    QVERIFY(rows.records.isEmpty());
    // The count is checked before at(0) is used, which would be out of range on an empty log.
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, text);
    QCOMPARE(port.log.at(0).title, title);
}

// A shell runs the script, and $OUTPUT names a file with the row's output bytes; an empty script
// means that there is no program. Rows with sound output have one other thing wrong, so they fail
// for that reason alone.
void TestImportSources::readerFailures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<qint64>("outputLimit");

    const QByteArray sound = soundReaderOutput();
    const qint64 noLimit = WorkbookReadOutputLimit;
    // $$ is the shell's own process number, so the script dies of the signal after it has written
    // everything. Complete output must not outweigh the crash.
    QTest::newRow("crash after its output")
        << QStringLiteral("cat \"$OUTPUT\"; kill -SEGV $$") << sound << 20000 << noLimit;
    QTest::newRow("exit code 1 after its output")
        << QStringLiteral("cat \"$OUTPUT\"; exit 1") << sound << 20000 << noLimit;
    // The output is complete before the reader stalls: only the time limit
    // keeps it from being taken.
    QTest::newRow("no end within the time limit")
        << QStringLiteral("cat \"$OUTPUT\"; exec sleep 30") << sound << 300 << noLimit;
    // The limit is one byte below the length of the output, the smallest excess there is.
    QTest::newRow("more output than the limit")
        << QStringLiteral("cat \"$OUTPUT\"") << sound << 20000 << qint64(sound.size() - 1);
    // The closing record "Z6:read 0" with its line end is ten bytes long. Just that record is
    // missing, so the read has to notice that the end was not reached although the rows before it
    // are whole.
    QTest::newRow("output broken off")
        << QStringLiteral("cat \"$OUTPUT\"") << sound.chopped(10) << 20000 << noLimit;
    QTest::newRow("output of another kind")
        << QStringLiteral("cat \"$OUTPUT\"") << QByteArray("K100;Polyamid\n") << 20000 << noLimit;
    QTest::newRow("no output") << QStringLiteral("exit 0") << QByteArray() << 20000 << noLimit;
    // One cell where the sound output has ten. The lengths and the closing record are right, so
    // the width is all that can be objected to.
    QTest::newRow("rows narrower than asked")
        << QStringLiteral("cat \"$OUTPUT\"")
        << QByteArrayLiteral("F18:ftconfig-xlsread 1\nS7:Artikel\nR0:\nT4:K100\nZ6:read 0\n")
        << 20000 << noLimit;
    QTest::newRow("reader missing") << QString() << QByteArray() << 20000 << noLimit;
}

void TestImportSources::readerFailures()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, output);
    QFETCH(int, timeLimitMs);
    QFETCH(qint64, outputLimit);
    QTemporaryDir programDir;
    WorkbookReaderLaunch launch{.timeLimitMs = timeLimitMs, .outputLimit = outputLimit};
    launch.program = script.isEmpty() ? programDir.filePath(QStringLiteral("missing"))
                                      : fakeWorkbookReader(programDir, script, output);
    // The read below is expected to fail, so a script that could not be set up would go unnoticed
    // if it did not stop the test here.
    QVERIFY(!launch.program.isEmpty());
    TempRoot root;
    // A list that reads well with the real reader, so the failure has to come from the launch.
    placeFixture(root, QStringLiteral("artlist.xls"), QStringLiteral("VQ_matdat/artlist.xls"));
    ScriptedMessagePort port;

    const ArticleListRows rows =
        WorkbookList::read(root.dataPath(), false, root.path(), port, launch);

    QVERIFY(!rows.read);
    QVERIFY(rows.records.isEmpty());
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, notAWorkbook);
    QCOMPARE(port.log.at(0).title, notAWorkbookTitle);
}

// The stand-in reader of the failures above, when nothing goes wrong.
void TestImportSources::soundReaderOutputIsRead()
{
    QTemporaryDir programDir;
    WorkbookReaderLaunch launch;
    launch.program =
        fakeWorkbookReader(programDir, QStringLiteral("cat \"$OUTPUT\""), soundReaderOutput());
    TempRoot root;
    ScriptedMessagePort port;

    const ArticleListRows rows =
        WorkbookList::read(root.dataPath(), false, root.path(), port, launch);

    QCOMPARE(port.log.size(), 0);
    QVERIFY(rows.read);
    QCOMPARE(rows.records.size(), 1);
    QCOMPARE(rows.records.at(0).field[1], QStringLiteral("K100"));
}

// An .xlsx list made by another writer with the values of the .xls fixture
// reads into the same records, whether it lies under the .xls name (the
// content decides) or under its own name beside no .xls list.
void TestImportSources::xlsxListReadsAsItsXlsTwin_data()
{
    // The flag has to fit the file names of its row: false reads artlist and true reads
    // artlist_long.
    QTest::addColumn<bool>("extraFields");
    QTest::addColumn<QString>("xls");
    QTest::addColumn<QString>("xlsx");
    QTest::addColumn<QString>("placedAs");
    QTest::newRow("short, as .xls")
        << false << u"artlist.xls"_s << u"artlist.xlsx"_s << u"VQ_matdat/artlist.xls"_s;
    QTest::newRow("short, as .xlsx")
        << false << u"artlist.xls"_s << u"artlist.xlsx"_s << u"VQ_matdat/artlist.xlsx"_s;
    QTest::newRow("long, as .xls") << true << u"artlist_long.xls"_s << u"artlist_long.xlsx"_s
                                   << u"VQ_matdat/artlist_long.xls"_s;
    QTest::newRow("long, as .xlsx") << true << u"artlist_long.xls"_s << u"artlist_long.xlsx"_s
                                    << u"VQ_MATDAT/ARTLIST_LONG.XLSX"_s;
    // Written by LibreOffice from the .xls lists (soffice --convert-to xlsx).
    QTest::newRow("short, by LibreOffice")
        << false << u"artlist.xls"_s << u"artlist_libreoffice.xlsx"_s
        << u"VQ_matdat/artlist.xlsx"_s;
    QTest::newRow("long, by LibreOffice")
        << true << u"artlist_long.xls"_s << u"artlist_long_libreoffice.xlsx"_s
        << u"VQ_matdat/artlist_long.xlsx"_s;
}

void TestImportSources::xlsxListReadsAsItsXlsTwin()
{
    QFETCH(bool, extraFields);
    QFETCH(QString, xls);
    QFETCH(QString, xlsx);
    QFETCH(QString, placedAs);
    // Separate roots keep the second read from picking up the .xls list, which would compare a
    // file with itself and pass. Both reads share one port, so a single check covers the messages
    // of the two.
    TempRoot xlsRoot;
    placeFixture(xlsRoot, xls, u"VQ_matdat/"_s + xls);
    TempRoot xlsxRoot;
    placeFixture(xlsxRoot, xlsx, placedAs);
    ScriptedMessagePort port;

    const ArticleListRows want =
        WorkbookList::read(xlsRoot.dataPath(), extraFields, xlsRoot.path(), port);
    const ArticleListRows got =
        WorkbookList::read(xlsxRoot.dataPath(), extraFields, xlsxRoot.path(), port);

    QCOMPARE(port.log.size(), 0);
    QVERIFY(want.read);
    QVERIFY(got.read);
    // The last letter is enough to tell .xlsx from .xls, and the path shows which file was really
    // taken.
    QVERIFY(got.path.endsWith(placedAs.endsWith(u"x", Qt::CaseInsensitive) ? u"x"_s : u"s"_s,
                              Qt::CaseInsensitive));
    QCOMPARE(got.header, want.header);
    QCOMPARE(got.records.size(), want.records.size());
    for (qsizetype r = 0; r < want.records.size(); ++r) {
        QCOMPARE(got.records.at(r).lineNumber, want.records.at(r).lineNumber);
        for (std::size_t f = 0; f < want.records.at(r).field.size(); ++f)
            QCOMPARE(got.records.at(r).field[f], want.records.at(r).field[f]);
    }
    // Takes the folder as the row spells it: "VQ_MATDAT/ARTLIST_LONG.XLSX" gives VQ_MATDAT.
    const QString folder = placedAs.section(u'/', 0, 0);
    const QStringList log = xlsxRoot.readLines(folder + u"/artlist_excel_log.TXT"_s);
    // openpyxl's twins have a second sheet; LibreOffice's have the one of the .xls.
    QVERIFY(log.contains(xlsx.contains(u"libreoffice"_s) ? u"Sheets: 1"_s : u"Sheets: 2"_s));
}

// Cells of the value fixtures: rows and columns 1-based, the text the import
// takes. The rows are read whole (no end at an empty key).
void TestImportSources::xlsxValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    const QString values = u"artlist_values.xlsx"_s;
    QTest::newRow("umlauts") << values << 1 << 2 << u"Größe Ä Ö Ü ß"_s;
    QTest::newRow("euro sign") << values << 1 << 4 << u"Preis 12 €"_s;
    // A sheet stores a date as a number, and the number format of the cell makes it a date. This
    // cell therefore gives a day, while the unit format of the next one leaves 1.5 a number.
    QTest::newRow("built-in date format") << values << 1 << 3 << u"31.12.2024"_s;
    QTest::newRow("number with a unit format") << values << 1 << 6 << u"1.5"_s;
    QTest::newRow("custom date and time") << values << 2 << 3 << u"05.06.2023 14:30:00"_s;
    QTest::newRow("true") << values << 2 << 4 << u"1"_s;
    QTest::newRow("false") << values << 2 << 5 << u"0"_s;
    QTest::newRow("negative fraction") << values << 2 << 6 << u"-0.25"_s;
    // Formulas are not worked out: the result stored with the cell is taken, be it text, a whole
    // number or a fraction.
    QTest::newRow("cached text of a formula") << values << 3 << 4 << u"K3-x"_s;
    QTest::newRow("cached number of a formula") << values << 3 << 5 << u"21"_s;
    QTest::newRow("cached fraction of a formula") << values << 3 << 6 << u"0.5"_s;
    QTest::newRow("empty cell") << values << 3 << 3 << QString();
    QTest::newRow("time") << values << 4 << 3 << u"08:15:30"_s;
    QTest::newRow("large number") << values << 4 << 4 << u"1E+20"_s;
    QTest::newRow("twelve digits") << values << 4 << 5 << u"123456789012"_s;
    // "0.000E+00": the exponent's E is no year.
    QTest::newRow("scientific format") << values << 4 << 6 << u"0.1"_s;
    QTest::newRow("left-out row") << values << 5 << 1 << QString();
    // Left-out rows have to be filled in as empty ones, or K7 would move up and the row numbers
    // would no longer match the sheet.
    QTest::newRow("after the left-out rows") << values << 7 << 1 << u"K7"_s;
    // In the 1900 date system serial 61 is 1 March 1900, because serial 60 is a 29 February that
    // did not exist. A plain count of days from 1 January 1900 goes wrong by one from here on.
    QTest::newRow("custom date with a locale") << values << 7 << 3 << u"01.03.1900"_s;
    const QString shared = u"artlist_shared.xlsx"_s;
    QTest::newRow("shared string") << shared << 1 << 1 << u"S1"_s;
    QTest::newRow("rich text without its phonetic run") << shared << 1 << 2 << u"Fett und €"_s;
    // Read with the base of the 1900 system, day 0 would land about four years earlier.
    QTest::newRow("day 0 of the 1904 system") << shared << 1 << 3 << u"01.01.1904"_s;
    QTest::newRow("boolean") << shared << 1 << 4 << u"1"_s;
    // The d stands in quotes in the format and is plain text there, so it must not turn 2.5 into a
    // date.
    QTest::newRow("quoted d in a number format") << shared << 1 << 5 << u"2.5"_s;
    QTest::newRow("row without a reference, then a gap") << shared << 2 << 1 << QString();
    QTest::newRow("escaped carriage return") << shared << 3 << 1 << u"Zeile\rEnde"_s;
    QTest::newRow("error value") << shared << 3 << 3 << u"#DIV/0!"_s;
    QTest::newRow("cached text, t=str") << shared << 3 << 4 << u"Zeile"_s;
}

void TestImportSources::xlsxValues()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    // 27 is the width of the long layout. With -1 as the last argument the rows after an empty key
    // are read too, which the cases in row 7 need.
    const WorkbookSheet sheet = WorkbookSheetReader::readFirstSheet(fixture(file), 27, -1);

    QCOMPARE(sheet.status, WorkbookSheet::Status::Read);
    QCOMPARE(sheet.sheetNames.size(), 2);
    // Keeps at() in range: rows and columns count from 1 in the table and from 0 in the sheet.
    QVERIFY(sheet.rows.size() >= row);
    QCOMPARE(sheet.rows.at(row - 1).at(column - 1), text);
}

// The message depends on the cause: no workbook at all, a damaged part, or content beyond the
// limits. The last two rows reach the same limit message from different files. The logged column
// holds the plainer reason expected in the log.
void TestImportSources::xlsxFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("logged");
    QTest::newRow("zip without a workbook part")
        << u"artlist_nobook.xlsx"_s << notAWorkbook << notAWorkbookTitle
        << u"a zip archive without a workbook part"_s;
    QTest::newRow("sheet breaks off") << u"artlist_badxml.xlsx"_s << u"Import did not succeed."_s
                                      << u"Result"_s << u"a part of the workbook is damaged"_s;
    QTest::newRow("zip bomb")
        << u"artlist_bomb.xlsx"_s
        << u"The workbook unpacks to more than the import reads (a damaged or hostile file) and "
           u"is not imported."_s
        << notAWorkbookTitle << u"a part unpacks beyond the reader's limits"_s;
    QTest::newRow("shared text repeated beyond the output limit")
        << u"artlist_amplified.xlsx"_s
        << u"The workbook unpacks to more than the import reads (a damaged or hostile file) and "
           u"is not imported."_s
        << notAWorkbookTitle << u"a part unpacks beyond the reader's limits"_s;
}

void TestImportSources::xlsxFailures()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, logged);
    TempRoot root;
    placeFixture(root, file, u"VQ_matdat/artlist.xls"_s);
    ScriptedMessagePort port;

    const ArticleListRows rows = WorkbookList::read(root.dataPath(), false, root.path(), port);

    QVERIFY(!rows.read);
    QVERIFY(rows.records.isEmpty());
    QCOMPARE(port.log.size(), 1);
    QCOMPARE(port.log.at(0).text, text);
    QCOMPARE(port.log.at(0).title, title);
    // The logged reason is compared when a log exists. Without a log the test accepts the message
    // for a file that is no workbook, and no other.
    if (QFile::exists(root.file(u"VQ_matdat/artlist_excel_log.TXT"_s))) {
        const QString log = root.readLines(u"VQ_matdat/artlist_excel_log.TXT"_s).join(u'\n');
        QVERIFY2(log.contains(logged), qPrintable(log));
    } else {
        QVERIFY(text == notAWorkbook); // the first step writes no log
    }
}

// The sample list we ship holds, in the column borders of the shipped file
// 05, every value its workbook twin holds: a fixed-width import of it gives
// what the workbook import gives (its lines once ended before field 9, so
// that Menge3 became 0).
void TestImportSources::shippedListCarriesEveryDefinedField()
{
    QFile definition(QStringLiteral(FT_SOURCE_DIR "/data/firmdata/default/ZUNTAR20_CFG_05.cfg"));
    QVERIFY(definition.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(definition.readAll()).split(u'\n');
    QList<int> borders;
    bool inBorders = false;
    for (const QString &line : lines) {
        // A line of dashes starts a section, and its title decides whether the numbers after it
        // are borders. The continue keeps the heading itself out of the list, where toInt() would
        // add a 0 for it.
        if (line.startsWith(QStringLiteral("----"))) {
            inBorders = line.contains(QStringLiteral("Col. borders"));
            continue;
        }
        if (inBorders)
            borders.append(QString(line).remove(u'"').trimmed().toInt());
    }
    // Eighteen numbers are nine pairs, enough to reach field 9. Without this check a renamed
    // section would leave the list empty, and the loop below would compare nothing and pass.
    QVERIFY(borders.size() >= 18);
    QFile list(QStringLiteral(FT_SOURCE_DIR "/data/matdat/ARTLIST.TXT"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QFile twin(QStringLiteral(FT_SOURCE_DIR "/data/matdat/artlist.csv.src"));
    QVERIFY(twin.open(QIODevice::ReadOnly | QIODevice::Text));
    // Latin-1 gives one character for each byte, so the border columns count as they do in the
    // file. The twin is UTF-8 and is split at its commas instead.
    const QStringList rows = QString::fromLatin1(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList values = QString::fromUtf8(twin.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), values.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList expected = values.at(r).split(u',');
        // Field n starts at entry 2n - 2 and ends at entry 2n - 1, so field 9 uses entries 16 and
        // 17. The loop stops at the shorter of the borders and the values.
        for (int field = 1; field * 2 <= borders.size() && field <= expected.size(); ++field) {
            const QString cut = FixedWidthCut::field(rows.at(r), borders.at(field * 2 - 2),
                                                     qint16(borders.at(field * 2 - 1)))
                                    .trimmed();
            const QString want = expected.at(field - 1).trimmed();
            if (field >= 5) {
                // Numbers: the list writes them with a comma.
                QCOMPARE(cut.isEmpty(), want.isEmpty());
                // Empty text converts to 0 as well, so emptiness is compared first; otherwise a
                // gap could pass for a real 0. The list's "3,45" becomes 3.45 before the
                // comparison.
                if (!want.isEmpty())
                    QCOMPARE(QString(cut).replace(u',', u'.').toDouble(), want.toDouble());
            } else if (field != 2) {
                QCOMPARE(cut, want);
            }
        }
    }
}

// Starts the tests with a core application, so they run without a display. The moc include after
// it is needed because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestImportSources)
#include "tst_import_sources.moc"
