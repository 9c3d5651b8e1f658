/*
 * Builds byte streams of tagged, length-prefixed records and checks what the workbook reader
 * output makes of them. The helpers compose a stream in the order the format needs: header, sheet
 * names, rows with their cells, end record. The table-driven tests feed such streams to
 * WorkbookReaderOutput::parse() and compare cell texts, statuses and refusals. The last test runs
 * one stream through check(), which reports rows to a callback, and then through
 * WorkbookReaderRows, which hands them out singly.
 */
#include "import/workbook_reader_output.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets the status be a column type of the test tables.
Q_DECLARE_METATYPE(WorkbookSheet::Status)

namespace {

// A record is the tag, the payload length in decimal, a colon, the payload and a line end: 'S'
// with "Artikel" gives "S7:Artikel\n". The length counts bytes, not characters, so an umlaut in
// UTF-8 counts as two.
QByteArray record(char tag, const QByteArray &payload = {})
{
    return tag + QByteArray::number(payload.size()) + ':' + payload + '\n';
}

const QByteArray header = record('F', "ftconfig-xlsread 1");
const QByteArray sheet = record('S', "Artikel");

// The payload is a status word, a blank and a number; parse() gives the number back as
// libraryCode.
QByteArray end(const QByteArray &status = "read 0")
{
    return record('Z', status);
}

// A row is an R record without payload followed by its cell records, so K100 and 25 become
// "R0:\nT4:K100\nI2:25\n". Nothing closes a row: the next R or the end record does. An empty list
// gives a row without cells.
QByteArray row(const QList<QPair<char, QByteArray>> &cells)
{
    QByteArray bytes = record('R');
    for (const auto &[tag, payload] : cells)
        bytes += record(tag, payload);
    return bytes;
}

} // namespace

class TestWorkbookReaderOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs a slot named with _data first and then its test once for each row of that table.
    void cellTexts_data();
    void cellTexts();
    void statuses_data();
    void statuses();
    void refused_data();
    void refused();
    void sheetsAndRowsInOrder();
    void checkTellsRowsAndRowsComeOneAtATime();
};

void TestWorkbookReaderOutput::cellTexts_data()
{
    QTest::addColumn<char>("tag");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << 'E' << QByteArray() << QString();
    QTest::newRow("integer") << 'I' << QByteArray("25") << u"25"_s;
    QTest::newRow("negative integer") << 'I' << QByteArray("-7") << u"-7"_s;
    QTest::newRow("number") << 'N' << QByteArray("3.45") << u"3.45"_s;
    // The exponent letter comes out in upper case, whatever the stream holds.
    QTest::newRow("number with exponent") << 'N' << QByteArray("1.5e+20") << u"1.5E+20"_s;
    QTest::newRow("shortest round trip")
        << 'N' << QByteArray("0.30000000000000004") << u"0.30000000000000004"_s;
    QTest::newRow("text in UTF-8")
        << 'T' << QByteArray("ohne Schl\xc3\xbcssel") << u"ohne Schlüssel"_s;
    QTest::newRow("empty text") << 'T' << QByteArray() << QString();
    QTest::newRow("date") << 'D' << QByteArray("2024-03-01") << u"01.03.2024"_s;
    // A time of midnight is dropped, so the cell reads the same as a plain date.
    QTest::newRow("date at midnight")
        << 'D' << QByteArray("2024-03-01 00:00:00") << u"01.03.2024"_s;
    QTest::newRow("date and time")
        << 'D' << QByteArray("2024-03-01 12:30:00") << u"01.03.2024 12:30:00"_s;
    // A date payload that cannot be read as a date is kept as its text and does not make the
    // output invalid.
    QTest::newRow("no date") << 'D' << QByteArray("soon") << u"soon"_s;
}

void TestWorkbookReaderOutput::cellTexts()
{
    QFETCH(char, tag);
    QFETCH(QByteArray, payload);
    QFETCH(QString, expected);

    const WorkbookReaderOutput output =
        WorkbookReaderOutput::parse(header + sheet + row({{tag, payload}}) + end());

    QVERIFY2(output.valid, qPrintable(output.problem));
    QCOMPARE(output.rows.size(), 1);
    QCOMPARE(output.rows.at(0), QStringList{expected});
}

void TestWorkbookReaderOutput::statuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WorkbookSheet::Status>("status");
    QTest::addColumn<int>("code");
    QTest::newRow("read without rows")
        << header + sheet + end() << WorkbookSheet::Status::Read << 0;
    // Sheet records are needed only for a status of read; a failure may follow the header
    // directly.
    QTest::newRow("not a workbook")
        << header + end("not-a-workbook -2") << WorkbookSheet::Status::NotAWorkbook << -2;
    QTest::newRow("sheets not listed")
        << header + end("no-information 0") << WorkbookSheet::Status::NoInformation << 0;
    // Sheet names may come before a failed read, but rows may not, as the refused streams show.
    QTest::newRow("sheet not read")
        << header + sheet + end("read-failed -5") << WorkbookSheet::Status::ReadFailed << -5;
}

void TestWorkbookReaderOutput::statuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(WorkbookSheet::Status, status);
    QFETCH(int, code);

    const WorkbookReaderOutput output = WorkbookReaderOutput::parse(bytes);

    QVERIFY2(output.valid, qPrintable(output.problem));
    QCOMPARE(output.status, status);
    QCOMPARE(output.libraryCode, code);
    QVERIFY(output.rows.isEmpty());
}

void TestWorkbookReaderOutput::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The streams below are mostly this valid one with a single fault, so that each refusal has
    // one cause.
    const QByteArray cells = row({{'T', "K100"}, {'I', "25"}});
    const QByteArray whole = header + sheet + cells + end();

    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("not the format") << QByteArray("K100;Polyamid;25\n");
    QTest::newRow("only the header") << header;
    QTest::newRow("other version") << record('F', "ftconfig-xlsread 2") + sheet + end();
    QTest::newRow("no header") << sheet + cells + end();
    QTest::newRow("no end record") << header + sheet + cells;
    // Cuts into the payload of the end record, leaving "Z6:read" with four of its six bytes; the
    // next case drops just the final line end.
    QTest::newRow("broken off in a record") << whole.chopped(3);
    QTest::newRow("one byte short") << whole.chopped(1);
    QTest::newRow("bytes after the end") << whole + "x";
    QTest::newRow("record after the end") << whole + sheet;
    QTest::newRow("two end records") << whole + end();
    QTest::newRow("length beyond the end") << header + "S99:Artikel\n" + end();
    // The value 7 is the right length for Artikel, so it is the number of digits alone that gets
    // this refused.
    QTest::newRow("length of eleven digits") << header + "S00000000007:Artikel\n" + end();
    QTest::newRow("length without digits") << header + "S:\n" + end();
    QTest::newRow("negative length") << header + "S-1:\n" + end();
    QTest::newRow("no colon") << header + "S7Artikel\n" + end();
    QTest::newRow("no line end") << header + "S7:Artikelx" + end();
    QTest::newRow("unknown record") << header + sheet + record('Q', "x") + end();
    QTest::newRow("cell before a row") << header + sheet + record('T', "K100") + end();
    QTest::newRow("sheet after the rows") << header + sheet + cells + sheet + end();
    QTest::newRow("row with a payload") << header + sheet + record('R', "1") + end();
    QTest::newRow("empty cell with a payload") << header + sheet + row({{'E', "x"}}) + end();
    QTest::newRow("integer with letters") << header + sheet + row({{'I', "25x"}}) + end();
    QTest::newRow("integer empty") << header + sheet + row({{'I', ""}}) + end();
    // Twenty digits, beyond the range of a 64-bit integer.
    QTest::newRow("integer too large")
        << header + sheet + row({{'I', "99999999999999999999"}}) + end();
    QTest::newRow("number with a comma") << header + sheet + row({{'N', "3,45"}}) + end();
    QTest::newRow("number with a blank") << header + sheet + row({{'N', " 3.45"}}) + end();
    QTest::newRow("unknown status") << header + sheet + end("done 0");
    QTest::newRow("status without code") << header + sheet + end("read");
    QTest::newRow("status with a bad code") << header + sheet + end("read x");
    QTest::newRow("rows of a workbook not read") << header + sheet + cells + end("read-failed -5");
    QTest::newRow("read without sheets") << header + cells + end();
    // The size is passed because the literal would otherwise end at the NUL. The length is
    // correct, 16 letters, the NUL and the 1 making 18, so the refusal must come from comparing
    // the whole payload.
    QTest::newRow("NUL in the header") << QByteArray("F18:ftconfig-xlsread\0001\n", 23) + end();
}

void TestWorkbookReaderOutput::refused()
{
    QFETCH(QByteArray, bytes);

    const WorkbookReaderOutput output = WorkbookReaderOutput::parse(bytes);

    QVERIFY(!output.valid);
    QVERIFY(!output.problem.isEmpty());
    // Sheets and rows that came before the fault must not be handed out either, so a caller never
    // sees part of a refused stream.
    QVERIFY(output.sheetNames.isEmpty());
    QVERIFY(output.rows.isEmpty());
}

void TestWorkbookReaderOutput::sheetsAndRowsInOrder()
{
    // Empty things must keep their place: a sheet without a name, a row of two empty cells and a
    // row without cells, which stays distinct from it.
    const QByteArray bytes = header + sheet + record('S', "Tabelle 2") + record('S', QByteArray()) +
                             row({{'T', "K100"}, {'N', "3.45"}}) + row({{'E', {}}, {'E', {}}}) +
                             row({}) + end();

    const WorkbookReaderOutput output = WorkbookReaderOutput::parse(bytes);

    QVERIFY2(output.valid, qPrintable(output.problem));
    QCOMPARE(output.status, WorkbookSheet::Status::Read);
    QCOMPARE(output.sheetNames, QStringList({u"Artikel"_s, u"Tabelle 2"_s, QString()}));
    QCOMPARE(output.rows.size(), 3);
    QCOMPARE(output.rows.at(0), QStringList({u"K100"_s, u"3.45"_s}));
    QCOMPARE(output.rows.at(1), QStringList({QString(), QString()}));
    QCOMPARE(output.rows.at(2), QStringList());
}

// The output tested whole without the texts of its rows; each row told with
// its width and the text of its first cell as a row taken later shows it.
void TestWorkbookReaderOutput::checkTellsRowsAndRowsComeOneAtATime()
{
    const QByteArray bytes = header + sheet + row({{'T', "K100"}, {'N', "3.45"}}) +
                             row({{'E', {}}, {'I', "7"}}) + row({}) +
                             row({{'D', "2024-03-01"}, {'T', {}}, {'T', "x"}}) + end();
    QList<QPair<qsizetype, QString>> told;

    // The callback gets the number of cells and the text of the first one. A row without cells is
    // told too, with width 0 and an empty text, so the count of calls equals the count of rows.
    const WorkbookReaderOutput output =
        WorkbookReaderOutput::check(bytes, [&told](qsizetype cells, const QString &first) {
            told.append({cells, first});
        });

    QVERIFY2(output.valid, qPrintable(output.problem));
    QCOMPARE(output.status, WorkbookSheet::Status::Read);
    QCOMPARE(output.sheetNames, QStringList{u"Artikel"_s});
    QVERIFY(output.rows.isEmpty());
    const QList<QPair<qsizetype, QString>> expected{
        {2, u"K100"_s}, {2, QString()}, {0, QString()}, {3, u"01.03.2024"_s}};
    QCOMPARE(told, expected);

    WorkbookReaderRows rows(bytes);
    // Starts with a stale entry to show that next() replaces the list and does not append to it.
    QStringList cells{u"left over"_s};
    QVERIFY(rows.next(cells));
    QCOMPARE(cells, QStringList({u"K100"_s, u"3.45"_s}));
    QVERIFY(rows.next(cells));
    QCOMPARE(cells, QStringList({QString(), u"7"_s}));
    QVERIFY(rows.next(cells));
    QCOMPARE(cells, QStringList());
    QVERIFY(rows.next(cells));
    QCOMPARE(cells, QStringList({u"01.03.2024"_s, QString(), u"x"_s}));
    // After the last row next() returns false and clears the list, and asking again still gives
    // false.
    QVERIFY(!rows.next(cells));
    QVERIFY(cells.isEmpty());
    QVERIFY(!rows.next(cells));
}

QTEST_GUILESS_MAIN(TestWorkbookReaderOutput)
#include "tst_workbook_reader_output.moc"
