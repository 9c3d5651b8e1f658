/*
 * Tests the conversion of Jet database files into this program's own SQLite databases at the same
 * path. A test copies a sample into a temporary folder or a firm fixture, runs
 * JetConversion::convert() on the copy, directly or through the command line, and opens the result
 * read-only or looks at what is left in the folder. The expected values come from the mdb
 * command-line tools, from the reader's own record stream or from written-out lists. Shell scripts
 * take the reader's place where a certain output or failure is needed.
 */
#include "masterdata/database_connection.h"
#include "masterdata/jet/jet_columns.h"
#include "masterdata/jet/jet_conversion.h"
#include "masterdata/jet/jet_reader_format.h"
#include "masterdata/jet/jet_reader_process.h"
#include "masterdata/table_records.h"
#include "store/legacy_path.h"
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <cmath>

using namespace Qt::StringLiterals;
namespace F = JetReaderFormat;
using JetConversion::Failure;

namespace {

QString sample(const QString &name)
{
    return QStringLiteral(FT_TEST_DATA_DIR) + u"/jet/"_s + name;
}

// Standard output of one of the library's command-line tools.
QByteArray tool(const QString &program, const QStringList &args)
{
    // A tool that is missing, crashes, takes over a minute or returns an error gives empty bytes,
    // the same as one that printed nothing. The callers therefore compare counts before they rely
    // on the text.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QStringList jetTables(const QString &file)
{
    // The option -1 prints one table name on each line, so names with blanks, such as "Order
    // Details", stay whole.
    QStringList names =
        QString::fromUtf8(tool(u"mdb-tables"_s, {u"-1"_s, file})).split(u'\n', Qt::SkipEmptyParts);
    for (QString &n : names)
        n = n.trimmed();
    return names;
}

struct CsvField
{
    QString text;
    bool quoted = false;
};

// The CSV of mdb-export: fields quoted with doubled quotes inside, quoted
// fields may hold line ends.
QList<QList<CsvField>> parseCsv(const QString &csv)
{
    QList<QList<CsvField>> rows;
    QList<CsvField> row;
    CsvField field;
    bool inQuotes = false;
    // Goes through the text one character at a time, with inQuotes as the state: within quotes
    // commas and line ends are data, outside they close a field or a row.
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (inQuotes) {
            // A doubled quote stands for one: "a""b" gives a"b. The extra step skips the second
            // quote, which would otherwise end the field.
            if (c == u'"' && i + 1 < csv.size() && csv.at(i + 1) == u'"') {
                field.text += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field.text += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            field.quoted = true;
        } else if (c == u',') {
            row.append(field);
            field = {};
        } else if (c == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field = {};
        } else {
            field.text += c;
        }
    }
    // Catches a last row without a line end. After a final line end both the row and the field are
    // empty, so no extra row is added and the row count can be compared with mdb-count.
    if (!row.isEmpty() || !field.text.isEmpty())
        rows.append(row << field);
    return rows;
}

// The records of the real reader on a file.
QList<JetRecordStream::Record> readerRecords(const QString &file)
{
    // The empty launch setting stands for the real reader. The callback returns true to be given
    // the next record. When the run fails, the records taken so far are dropped, so that a caller
    // does not mistake part of a file for all of it.
    QList<JetRecordStream::Record> records;
    const JetReaderProcess::Outcome outcome =
        JetReaderProcess::run({}, file, [&records](const JetRecordStream::Record &r) {
            records.append(r);
            return true;
        });
    if (!outcome.ok)
        records.clear();
    return records;
}

// Writes records in the form the reader prints them: a record T with the payload Products becomes
// "T8:Products" and a line end. The length counts bytes, so umlauts count double in UTF-8 and a
// payload may hold line ends itself.
QByteArray serialised(const QList<JetRecordStream::Record> &records)
{
    QByteArray out;
    for (const JetRecordStream::Record &r : records)
        out += r.tag + QByteArray::number(r.payload.size()) + ':' + r.payload + '\n';
    return out;
}

// A stand-in for the reader program: a shell script that ignores its
// argument and does what the body says.
QString standInReader(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    // Returns an empty path when the script cannot be written. The file is closed before it is
    // made executable, so the whole text is on disk when a test starts it.
    const QString path = dir.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body + '\n') < 0)
        return {};
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Hidden files are listed too, so a forgotten temporary file shows up. The order by name lets two
// listings be compared directly.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The tests work on copies of the samples, because a conversion puts the new database at the path
// of the file it is given.
class TestJetConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dates_data();
    void dates();
    void values_data();
    void values();
    void everyTable_data();
    void everyTable();
    void datesOfTheDateTestFile();
    void typesRoundTrip_data();
    void typesRoundTrip();
    void firmDatabaseConvertsIntoTablesTheEngineWorksOn();
    void convertsIntoTheFileWhereTheFolderNamesAServer();
    void refused_data();
    void refused();
    void commandLine();
    void rerunAfterAStop_data();
    void rerunAfterAStop();
};

void TestJetConversion::dates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<QString>("text"); // empty: refused

    // A serial with no fraction gives the date alone; a time is added when there is one, as in the
    // next row.
    QTest::newRow("base") << 0.0 << u"1899-12-30"_s;
    QTest::newRow("time of the base day") << 0.25 << u"1899-12-30 06:00:00"_s;
    QTest::newRow("a day with time") << 44532.5 << u"2021-12-02 12:00:00"_s;
    // Before the base the fraction still counts forward from midnight.
    QTest::newRow("before the base") << -1.25 << u"1899-12-29 06:00:00"_s;
    // Years below 1000 are filled up to four digits, which keeps the texts in date order when they
    // are sorted.
    QTest::newRow("pre-1000 year") << -463126.0 << u"0632-01-01"_s;
    QTest::newRow("year 100") << -657434.0 << u"0100-01-01"_s;
    QTest::newRow("last day") << 2958465.0 << u"9999-12-31"_s;
    // The serial is about 0.009 seconds short of midnight. Rounding to whole seconds must carry
    // into the date as well, giving 3 December and not 2 December with a time of 24:00.
    QTest::newRow("rounded to the next midnight") << 44532.9999999 << u"2021-12-03"_s;
    QTest::newRow("beyond 9999") << 2958466.0 << QString();
    QTest::newRow("not a number") << std::nan("") << QString();
}

void TestJetConversion::dates()
{
    QFETCH(double, serial);
    QFETCH(QString, text);
    // The sign belongs to the day and not to the time: -1.25 is one day before the base, 29
    // December, and then a quarter of a day forward to 06:00. Plain subtraction would give 18:00
    // on 28 December.
    const std::optional<QString> converted = JetColumns::dateText(serial);
    QCOMPARE(converted.value_or(QString()), text);
    // Refused serials have no text to turn back, and a serial that is not on a whole second lost
    // its rest in the rounding. 44532.9999999 is off by 0.0086 seconds, above the tolerance of
    // 0.001, and is left out; -1.25 is checked.
    if (text.isEmpty() || std::fabs(serial * 86400 - std::round(serial * 86400)) > 1e-3)
        return;
    // Whole seconds come back as the same Jet date.
    QCOMPARE(JetColumns::dateSerial(text).value_or(-1e9), serial);
}

// The reader sends money as a whole number of ten-thousandths, so 180000 is 18. The problem column
// is separate from the value, since a value can be kept and still be reported.
void TestJetConversion::values_data()
{
    using K = JetColumns::Kind;
    QTest::addColumn<char>("tag");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("problem");

    // The table stores the kind as an int, and the test casts it back to the enum.
    const auto k = [](K kind) { return int(kind); };
    QTest::newRow("money") << F::MoneyValue << "180000"_ba << k(K::Money) << QVariant(18.0)
                           << false;
    QTest::newRow("money, 4 decimals")
        << F::MoneyValue << "-123456789"_ba << k(K::Money) << QVariant(-12345.6789) << false;
    // The largest 64-bit amount has nineteen digits, more than a double can hold exactly. The
    // nearest double is kept and the loss is reported as a problem.
    QTest::newRow("money beyond 15 digits")
        << F::MoneyValue << "9223372036854775807"_ba << k(K::Money)
        << QVariant(922337203685477.5807) << true;
    // Into a text field the amount goes digit by digit, so all four decimals survive: -10000001
    // becomes -1000.0001.
    QTest::newRow("money as text")
        << F::MoneyValue << "-10000001"_ba << k(K::Text) << QVariant(u"-1000.0001"_s) << false;
    QTest::newRow("money into a single field")
        << F::MoneyValue << "425000"_ba << k(K::Single) << QVariant(42.5) << false;
    // The expected value is the single nearest to 0.15, widened to a double. It is not the double
    // 0.15, which a single field could not have held.
    QTest::newRow("single") << F::SingleValue << "0.15"_ba << k(K::Single)
                            << QVariant(double(0.15f)) << false;
    // A single ends near 3.4e38. The value becomes null with a problem instead of infinity.
    QTest::newRow("double beyond single")
        << F::DoubleValue << "1e39"_ba << k(K::Single) << QVariant() << true;
    // Yes is stored as -1 and no as 0. A yes/no field has no third state, so a null becomes 0 and
    // a number other than 0, such as 7, becomes -1.
    QTest::newRow("yes") << F::BoolValue << "1"_ba << k(K::YesNo) << QVariant(qint64(-1)) << false;
    QTest::newRow("no") << F::BoolValue << "0"_ba << k(K::YesNo) << QVariant(qint64(0)) << false;
    QTest::newRow("null into yes/no")
        << F::NullValue << QByteArray() << k(K::YesNo) << QVariant(qint64(0)) << false;
    QTest::newRow("number into yes/no")
        << F::IntValue << "7"_ba << k(K::YesNo) << QVariant(qint64(-1)) << false;
    QTest::newRow("whole number into text")
        << F::IntValue << "42"_ba << k(K::Text) << QVariant(u"42"_s) << false;
    QTest::newRow("text into a whole number")
        << F::TextValue << "abc"_ba << k(K::Integer) << QVariant() << true;
    // A fraction is neither rounded nor cut off: the value becomes null and is reported.
    QTest::newRow("fraction into a whole number")
        << F::DoubleValue << "2.5"_ba << k(K::Integer) << QVariant() << true;
    QTest::newRow("German text") << F::TextValue << "Umsätze"_ba << k(K::Memo)
                                 << QVariant(u"Umsätze"_s) << false;
    // The part of the text that arrived is kept, but marked as a problem so that the loss does not
    // go unseen.
    QTest::newRow("text cut by the reader")
        << F::CutTextValue << "abc"_ba << k(K::Memo) << QVariant(u"abc"_s) << true;
    QTest::newRow("date") << F::DateValue << "44532.25"_ba << k(K::Date)
                          << QVariant(u"2021-12-02 06:00:00"_s) << false;
    QTest::newRow("date beyond 9999")
        << F::DateValue << "3000000"_ba << k(K::Date) << QVariant() << true;
    // The zero byte in the middle must survive. The _ba literal takes its length from the source
    // text, so it does not end at that byte.
    QTest::newRow("bytes") << F::BytesValue << "\x01\x00\x02"_ba << k(K::Blob)
                           << QVariant("\x01\x00\x02"_ba) << false;
    QTest::newRow("bytes into text")
        << F::BytesValue << "\x01"_ba << k(K::Text) << QVariant() << true;
    // The payload of this tag is the reason for the failure and not data, so it must not end up in
    // the field.
    QTest::newRow("unreadable value")
        << F::BadValue << "the OLE object cannot be read"_ba << k(K::Blob) << QVariant() << true;
    QTest::newRow("record number 0")
        << F::IntValue << "0"_ba << k(K::Counter) << QVariant() << true;
}

void TestJetConversion::values()
{
    QFETCH(char, tag);
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(bool, problem);
    const JetColumns::Target column{.name = u"f"_s, .kind = JetColumns::Kind(kind)};
    const JetColumns::Converted c = JetColumns::convert(tag, payload, column);
    QCOMPARE(c.value, value);
    QCOMPARE(!c.problem.isEmpty(), problem);
}

// The table counts are written out here so that an mdb-tables call that fails and returns nothing
// cannot make the test pass with no table compared.
void TestJetConversion::everyTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tables");
    QTest::newRow("Jet 3") << u"nwind.mdb"_s << 9;
    QTest::newRow("Jet 4") << u"DateTestDatabase.mdb"_s << 1;
}

// Every table of the sample files converts with every row (counted by
// mdb-count) and every value that mdb-export shows as text.
void TestJetConversion::everyTable()
{
    QFETCH(QString, file);
    QFETCH(int, tables);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ZUNTARFT_FIRM01.MDB"_s);
    QVERIFY(QFile::copy(sample(file), path));
    // Read before the conversion, because afterwards another file stands at this path.
    const QByteArray original = readFileBytes(path);

    const JetConversion::Result r = JetConversion::convert(path, DatabaseKind::Master);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.report.problemCount, 0);
    QCOMPARE(readFileBytes(r.report.original), original);
    QCOMPARE(JetConversion::classify(path), JetConversion::FileKind::OurDatabase);
    // Two files and no more: the new database and the kept original. A temporary file left behind
    // would show up here.
    QCOMPARE(folderEntries(dir.path()),
             (QStringList{u"ZUNTARFT_FIRM01.MDB"_s, u"ZUNTARFT_FIRM01.MDB.jet-original"_s}));

    const QStringList names = jetTables(sample(file));
    QCOMPARE(names.size(), tables);
    QCOMPARE(r.report.tables.size(), tables);
    DatabaseConnection db(path, DatabaseConnection::Access::ReadOnly);
    QVERIFY(db.isOpen());
    for (const QString &table : names) {
        // The tools read the untouched sample, not the copy, which is no Jet file any more.
        const qint64 count = tool(u"mdb-count"_s, {sample(file), table}).trimmed().toLongLong();
        QSqlQuery q(db.database());
        QVERIFY(q.exec(u"SELECT count(*) FROM "_s + quotedIdentifier(table)) && q.next());
        QCOMPARE(q.value(0).toLongLong(), count);

        // Declared types of our table, by column.
        QStringList types;
        QSqlQuery info(db.database());
        QVERIFY(info.exec(u"PRAGMA table_info("_s + quotedIdentifier(table) + u")"_s));
        // Column 2 of table_info is the declared type. It decides below how a value is compared
        // with its text in the CSV.
        while (info.next())
            types.append(info.value(2).toString());

        const QString format = u"%Y-%m-%d %H:%M:%S"_s;
        // -H leaves out the header row, -b strip leaves out binary content, and -D and -T set one
        // format for dates and times, so one comparison fits all date columns.
        const auto csv = parseCsv(
            QString::fromUtf8(tool(u"mdb-export"_s, {u"-H"_s, u"-b"_s, u"strip"_s, u"-D"_s, format,
                                                     u"-T"_s, format, sample(file), table})));
        QCOMPARE(csv.size(), count);
        // The rows are paired with the CSV by position, so the conversion has to insert them in
        // the order in which the file gives them.
        QSqlQuery rows(db.database());
        QVERIFY(rows.exec(u"SELECT * FROM "_s + quotedIdentifier(table) + u" ORDER BY rowid"_s));
        for (const QList<CsvField> &expected : csv) {
            QVERIFY(rows.next());
            QCOMPARE(expected.size(), types.size());
            for (int c = 0; c < types.size(); ++c) {
                const QString &type = types.at(c);
                const QString &want = expected.at(c).text;
                const QVariant got = rows.value(c);
                const QString where = table + u" column "_s + QString::number(c + 1) + u": "_s +
                                      want + u" / "_s + got.toString();
                if (type == u"BLOB"_s)
                    continue;
                // The CSV shows null and empty text alike, so either is accepted. Yes/no columns
                // are left to the next branch, where no text means 0.
                if (want.isEmpty() && type != u"SMALLINT"_s) {
                    QVERIFY2(got.isNull() || got.toString().isEmpty(), qPrintable(where));
                } else if (type == u"SMALLINT"_s) {
                    // mdb-export writes yes as 1, and our database holds -1 for it.
                    QCOMPARE(got.toInt(), want == u"1"_s ? -1 : 0);
                } else if (type == u"REAL"_s) {
                    // Compared as singles, because the exported text has fewer digits than the
                    // double the column gives back.
                    QVERIFY2(float(got.toDouble()) == want.toFloat(), qPrintable(where));
                } else if (type == u"DOUBLE"_s) {
                    QVERIFY2(qFuzzyCompare(got.toDouble(), want.toDouble()), qPrintable(where));
                } else if (type == u"DECIMAL(19,4)"_s) {
                    // Written with four decimals before the comparison, the form in which the
                    // export shows money.
                    QCOMPARE(QString::number(got.toDouble(), 'f', 4), want);
                } else if (type == u"DATE"_s) {
                    // The library's own date text fails before 1900.
                    if (want.contains(u"-00 "_s))
                        continue;
                    // Our text leaves out a time of midnight and the export writes it: ten
                    // characters such as 2021-12-02 get " 00:00:00" added first.
                    const QString text = got.toString();
                    QCOMPARE(text.size() == 10 ? text + u" 00:00:00"_s : text, want);
                } else {
                    QCOMPARE(got.toString(), want);
                }
            }
        }
        // The loop shows that no expected row is missing; this shows that there is none too many.
        QVERIFY(!rows.next());
    }
}

// A conversion stopped (killed) at each of its steps leaves files a new run
// converts from: the Jet file with a kept original as its second name (the
// link made, the rename not yet), the Jet file renamed to the kept original
// and no database (where there are no links), and the new database beside
// it, half or whole written. The re-run converts, keeps the original once
// and removes the stopped run's temporary file; one of another name stays.
void TestJetConversion::rerunAfterAStop_data()
{
    // In the step "temp" the Jet file is still in place and just the half-written database lies
    // beside it. The other two steps have that half-written file as well.
    QTest::addColumn<QString>("step");
    QTest::newRow("while writing the new database") << u"temp"_s;
    QTest::newRow("after the original was linked") << u"linked"_s;
    QTest::newRow("after the original was renamed") << u"renamed"_s;
}

void TestJetConversion::rerunAfterAStop()
{
    QFETCH(QString, step);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dates.mdb"_s);
    const QString original = JetConversion::originalPath(path);
    QVERIFY(QFile::copy(sample(u"DateTestDatabase.mdb"_s), path));
    const QByteArray jet = readFileBytes(path);
    // The stopped run's new database, left an hour ago, and a file of
    // another program that only looks alike.
    const QString stale = path + u".converting-AbC123"_s;
    // Has the same beginning and a shorter ending, so the clean-up has to look at the whole name
    // and not at the beginning alone.
    const QString foreign = path + u".converting-mine"_s;
    for (const QString &f : {stale, foreign}) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a database");
        file.close();
        // Opened a second time to set the date, since writing and closing would set it to the
        // present again. ReadWrite leaves the content in place, and setFileTime() needs an open
        // file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    }
    // A hard link gives the same file a second name, so path and original both exist and share
    // their bytes. After the rename just the original is left, and convert() is called for a path
    // where there is no file. The link needs a file system that supports it.
    if (step == u"linked")
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(original).constData()) == 0);
    else if (step == u"renamed")
        QVERIFY(QFile::rename(path, original));

    const JetConversion::Result r = JetConversion::convert(path, DatabaseKind::Master);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(JetConversion::classify(path), JetConversion::FileKind::OurDatabase);
    // In each of the steps the kept original has to be the whole Jet file, byte for byte, whether
    // it was there before the run or made by it.
    QCOMPARE(readFileBytes(original), jet);
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(QFileInfo::exists(foreign));
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    QCOMPARE(names, (QStringList{u"dates.mdb"_s, u"dates.mdb.converting-mine"_s,
                                 u"dates.mdb.jet-original"_s}));
}

// Checks the early dates against written-out values, since everyTable() leaves out those that the
// export tool writes wrongly. The times are midnight, so the texts are dates alone.
void TestJetConversion::datesOfTheDateTestFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dates.mdb"_s);
    QVERIFY(QFile::copy(sample(u"DateTestDatabase.mdb"_s), path));
    const JetConversion::Result r = JetConversion::convert(path, DatabaseKind::Master);
    QVERIFY2(r.ok(), qPrintable(r.message));
    DatabaseConnection db(path, DatabaseConnection::Access::ReadOnly);
    QSqlQuery q(db.database());
    QVERIFY(q.exec(u"SELECT IDCol, DateTimeCol, DateCol, TimeCol, ShortTextCol FROM DateTest "
                   u"ORDER BY IDCol"_s));
    const QList<QStringList> expected{
        {u"2021-12-02"_s, u"2021-12-02"_s, u"2021-12-02"_s, u"Hello"_s},
        {u"9999-01-01"_s, u"9999-01-01"_s, u"9999-01-01"_s, u"Year 1999"_s},
        {u"1898-01-01"_s, u"1899-01-01"_s, u"1900-01-01"_s, u"Pre-1900 years"_s},
        {u"0632-01-01"_s, u"0633-01-01"_s, u"0634-01-01"_s, u"Pre-1000 years"_s},
        {u"2021-12-02"_s, u"2021-12-02"_s, u"2021-12-02"_s, u"Escaped new line \\r\\n in field"_s},
        {u"2021-12-02"_s, u"2021-12-02"_s, u"2021-12-02"_s, u"No new line"_s},
    };
    for (const QStringList &row : expected) {
        QVERIFY(q.next());
        // Column 0 of the query is IDCol, which just gives the order, so the expected values begin
        // at column 1.
        for (int c = 0; c < row.size(); ++c)
            QCOMPARE(q.value(c + 1).toString(), row.at(c));
    }
}

// One row for each kind of value, with the tag the reader is expected to use for the column. A
// column that arrives with another tag, null apart, fails the test.
void TestJetConversion::typesRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<char>("tag");
    QTest::newRow("single") << u"nwind.mdb"_s << u"Order Details"_s << u"Discount"_s
                            << F::SingleValue;
    QTest::newRow("currency") << u"nwind.mdb"_s << u"Orders"_s << u"Freight"_s << F::MoneyValue;
    QTest::newRow("yes/no") << u"nwind.mdb"_s << u"Products"_s << u"Discontinued"_s << F::BoolValue;
    QTest::newRow("memo") << u"nwind.mdb"_s << u"Employees"_s << u"Notes"_s << F::TextValue;
    QTest::newRow("date") << u"nwind.mdb"_s << u"Umsätze"_s << u"OrderDate"_s << F::DateValue;
    QTest::newRow("date, Jet 4") << u"DateTestDatabase.mdb"_s << u"DateTest"_s << u"TimeCol"_s
                                 << F::DateValue;
    QTest::newRow("OLE object") << u"nwind.mdb"_s << u"Categories"_s << u"Picture"_s
                                << F::BytesValue;
}

// Every value of the column, read back from our database and turned into
// the reader's form again, is the value the Jet file holds.
void TestJetConversion::typesRoundTrip()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(char, tag);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"db.mdb"_s);
    QVERIFY(QFile::copy(sample(file), path));

    // The values as the reader takes them from the file.
    QList<QByteArray> expected;
    {
        // Must run before the conversion, while the path still holds the Jet file. In the stream a
        // table record comes first, then its columns, then its rows with one value record for each
        // column, so counting is enough to find the wanted value.
        QString current;
        int index = -1;
        int columns = 0;
        int value = 0;
        for (const JetRecordStream::Record &r : readerRecords(path)) {
            if (r.tag == F::Table) {
                current = QString::fromUtf8(r.payload);
                columns = 0;
                index = -1;
            } else if (r.tag == F::Column && current == table) {
                // The name is the last part of the payload and is compared with the blank before
                // it. A table in which another column's name ends in a blank and this name would
                // match twice, and the later match would win.
                if (r.payload.endsWith(QByteArray(' ' + column.toUtf8())))
                    index = columns;
                ++columns;
            } else if (r.tag == F::Row) {
                // A new row starts the count of values again, so that value and index speak of the
                // same column.
                value = 0;
            } else if (r.tag >= 'a' && r.tag <= 'z' && current == table) {
                // Values have lower-case tags, the structure has capitals. The count goes up for
                // each value, whether it is the wanted one or not.
                if (value++ == index) {
                    QVERIFY(r.tag == tag || r.tag == F::NullValue);
                    expected.append(r.tag == F::NullValue ? QByteArray() : r.payload);
                }
            }
        }
    }
    // Stops here when the reader failed or the column was not found; otherwise there would be
    // nothing to compare.
    QVERIFY(!expected.isEmpty());

    const JetConversion::Result r = JetConversion::convert(path, DatabaseKind::Master);
    QVERIFY2(r.ok(), qPrintable(r.message));
    DatabaseConnection db(path, DatabaseConnection::Access::ReadOnly);
    QSqlQuery q(db.database());
    QVERIFY(q.exec(u"SELECT "_s + quotedIdentifier(column) + u" FROM "_s + quotedIdentifier(table) +
                   u" ORDER BY rowid"_s));
    for (const QByteArray &want : expected) {
        QVERIFY(q.next());
        const QVariant got = q.value(0);
        QByteArray back;
        // A case either builds the reader's bytes in back and leaves the switch for the comparison
        // below, or compares numbers itself and goes on to the next value.
        switch (tag) {
        case F::SingleValue: {
            const float f = float(got.toDouble());
            QCOMPARE(double(f), got.toDouble()); // stored exactly as a single
            // Nine significant digits are enough to get the same single back from its text.
            back = QByteArray::number(f, 'g', 9);
            QCOMPARE(float(back.toDouble()), want.toFloat());
            continue;
        }
        case F::MoneyValue:
            // Undoes the scaling by 10000; rounding is needed because the double may lie just
            // beside the whole number. 18.0 gives 180000.
            back = QByteArray::number(qint64(std::llround(got.toDouble() * 10000)));
            break;
        case F::BoolValue:
            back = got.toInt() == -1 ? "1" : "0";
            break;
        case F::DateValue:
            // A null leaves back empty, as the list of expected values has it, so the comparison
            // below fits.
            if (got.isNull())
                break;
            // Compared as a number, since the same date can be written with a different number of
            // digits.
            QCOMPARE(JetColumns::dateSerial(got.toString()).value_or(-1e9), want.toDouble());
            continue;
        default:
            back = got.isNull() ? QByteArray() : got.toByteArray();
            break;
        }
        QCOMPARE(back, want);
    }
    QVERIFY(!q.next());
}

// A firm database from a Windows installation: its tables carry our names.
// No Jet writer exists here, so the file's content is the reader's output
// of the sample file with tables and columns renamed to ours, handed over by
// a stand-in for the reader; the path holds the sample file itself.
void TestJetConversion::firmDatabaseConvertsIntoTablesTheEngineWorksOn()
{
    FirmDbFixture fx;
    QVERIFY(fx.created);
    const QString master = LegacyPath::resolve(fx.state.MasterDatabasePath);
    // QFile::copy() does not overwrite, so the fixture's own database has to go first.
    QVERIFY(QFile::remove(master));
    QVERIFY(QFile::copy(sample(u"nwind.mdb"_s), master));

    // Two tables are renamed and the others are dropped. Among the columns, those without a new
    // name keep their own, which checks that fields foreign to our schema are carried over.
    const QHash<QString, QString> tables{{u"Products"_s, u"Maschinenkosten"_s},
                                         {u"Employees"_s, u"SpritzgiessMaschinen2"_s}};
    const QHash<QString, QString> columns{{u"ProductID"_s, u"Masch_Nr"_s},
                                          {u"ProductName"_s, u"Bezeichnung"_s},
                                          {u"Discontinued"_s, u"Spritzgiessmaschine"_s},
                                          {u"UnitPrice"_s, u"Grundpreis"_s},
                                          {u"UnitsInStock"_s, u"Stunden_1S"_s},
                                          {u"ReorderLevel"_s, u"Zinsen"_s},
                                          {u"CategoryID"_s, u"Kalk_Abschr_1S_J"_s},
                                          {u"EmployeeID"_s, u"Masch_NR"_s},
                                          {u"BirthDate"_s, u"Letzte_Wartung"_s},
                                          {u"Notes"_s, u"Bemerkung"_s}};
    QList<JetRecordStream::Record> records;
    bool keep = true;
    // Each record is taken as a copy because it is changed. The flag keep is set at a table record
    // and then holds for its columns, rows and values until the next table.
    for (JetRecordStream::Record r : readerRecords(master)) {
        if (r.tag == F::Table) {
            keep = tables.contains(QString::fromUtf8(r.payload));
            if (keep)
                r.payload = tables.value(QString::fromUtf8(r.payload)).toUtf8();
        } else if (r.tag == F::Column && keep) {
            // Four parts divided by blanks stand before the name, so the name starts after the
            // fourth blank. Counting from the left keeps names whole that contain blanks
            // themselves.
            const qsizetype nameAt =
                r.payload.indexOf(
                    ' ',
                    r.payload.indexOf(' ', r.payload.indexOf(' ', r.payload.indexOf(' ') + 1) + 1) +
                        1) +
                1;
            const QString name = QString::fromUtf8(r.payload.mid(nameAt));
            r.payload = r.payload.left(nameAt) + columns.value(name, name).toUtf8();
        }
        // The records that frame the stream belong to no table and are passed on in any case; the
        // end record may well follow a dropped table.
        if (keep || r.tag == F::Header || r.tag == F::Database || r.tag == F::End)
            records.append(r);
    }
    QTemporaryDir scripts;
    QFile content(scripts.filePath(u"content"_s));
    QVERIFY(content.open(QIODevice::WriteOnly) && content.write(serialised(records)) > 0);
    content.close();
    // exec replaces the shell with cat, which prints the prepared stream. The path is put in
    // single quotes, so it must not contain one.
    const QString reader = standInReader(
        scripts, u"reader"_s, "exec cat '" + QFile::encodeName(content.fileName()) + "'");

    const JetConversion::Result r =
        JetConversion::convert(fx.state.MasterDatabasePath, DatabaseKind::Master, {reader});
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.report.tables.size(), 2);
    // Both names must be recognised as tables of our schema, since the field types the engine
    // expects depend on it.
    QVERIFY(r.report.tables.at(0).ourTable && r.report.tables.at(1).ourTable);

    // The engine reads the records with our field types.
    const QList<TableRecord> machines = fx.all(u"Maschinenkosten"_s, u"Masch_Nr"_s);
    QCOMPARE(machines.size(), 77);
    // Searched by number and not taken by position, so the test does not rest on the order of the
    // records.
    const auto chai = std::find_if(machines.begin(), machines.end(), [](const TableRecord &m) {
        return m.text(u"Masch_Nr"_s) == u"1"_s;
    });
    QVERIFY(chai != machines.end());
    QCOMPARE(chai->text(u"Bezeichnung"_s), u"Chai"_s);
    QCOMPARE(chai->single(u"Grundpreis"_s), 18.0f);
    QCOMPARE(chai->value(u"Spritzgiessmaschine"_s).toInt(), 0);
    // Fields the schema lacks are kept beside ours.
    QCOMPARE(chai->value(u"QuantityPerUnit"_s).toString(), u"10 boxes x 20 bags"_s);
    const QList<TableRecord> second = fx.all(u"SpritzgiessMaschinen2"_s, u"Masch_NR"_s);
    QCOMPARE(second.size(), 9);
    QCOMPARE(second.first().text(u"Letzte_Wartung"_s), u"1948-12-08"_s);
    QVERIFY(second.first().text(u"Bemerkung"_s).startsWith(u"Education includes"_s));
    // Tables of our schema that the file lacks are there, empty.
    QVERIFY(fx.all(u"SpritzgiessMaschinen1"_s).isEmpty());

    // Rates and their transfer run on the converted tables.
    const CliRun rates =
        runCli({u"--data-root"_s, fx.root.path(), u"rates"_s, u"--folder"_s, u"2"_s});
    // The transfer below works on the same folder after the rates, so the rates must have
    // succeeded first.
    QCOMPARE(rates.exitCode, 0);
    const CliRun transfer = runCli({u"--data-root"_s, fx.root.path(), u"transfer"_s, u"--folder"_s,
                                    u"2"_s, u"--mode"_s, u"all"_s});
    QVERIFY2(transfer.exitCode == 0, transfer.err.constData());
    // SpritzgiessMaschinen1 was empty before the transfer, so what is in it now came from there.
    // The two tables together hold as many records as there are machines.
    QCOMPARE(fx.all(u"Fertigung_Maschinen"_s).size() + fx.all(u"SpritzgiessMaschinen1"_s).size(),
             77);
}

// A folder whose databases are on a server: its Jet file still becomes our
// database file at the path, and nothing goes to the server.
void TestJetConversion::convertsIntoTheFileWhereTheFolderNamesAServer()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"firmdata"_s));
    QFile cfg(dir.filePath(u"firmdata/database.cfg"_s));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    // Names port 1 on the local machine, where no database server is to be expected, so a
    // conversion that tried to use the server would have nothing to write to.
    QVERIFY(cfg.write("host = 127.0.0.1\nport = 1\ndatabase = firm\nschema = firm01\n") > 0);
    cfg.close();
    const QString path = dir.filePath(u"ZUNTARFT_FIRM01.MDB"_s);
    QVERIFY(QFile::copy(sample(u"nwind.mdb"_s), path));

    const JetConversion::Result r = JetConversion::convert(path, DatabaseKind::Master);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(JetConversion::classify(path), JetConversion::FileKind::OurDatabase);
    DatabaseConnection db(path, DatabaseConnection::Access::ReadOnly);
    QVERIFY(db.isOpen());
    // The sample has no table of this name, so it comes from our schema, and the converted file
    // was completed with it.
    QVERIFY(db.tableNames().contains(u"Maschinenkosten"_s));
}

// The first column is a small command for the test: a word, with sizes in bytes for truncate and
// zero. The sample has pages of 2048 bytes: 1000000 is no multiple of that, while 1001472 is
// exactly 489 pages and gets past a check of the size, so the loss has to be noticed while
// reading.
void TestJetConversion::refused_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");

    QTest::newRow("truncated in a page")
        << u"truncate 1000000"_s << int(Failure::Damaged) << u"not a whole number of pages"_s;
    QTest::newRow("truncated at a page")
        << u"truncate 1001472"_s << int(Failure::Damaged) << u"could be read"_s;
    // Clears the third page and leaves the length as it is, so the size gives no hint of the
    // damage.
    QTest::newRow("catalog destroyed")
        << u"zero 4096 2048"_s << int(Failure::Damaged) << u"damaged"_s;
    QTest::newRow("header only") << u"truncate 2048"_s << int(Failure::Damaged) << u"damaged"_s;
    QTest::newRow("neither format") << u"text"_s << int(Failure::NotJet) << u"neither a Jet"_s;
    QTest::newRow("already ours") << u"sqlite"_s << int(Failure::NotJet)
                                  << u"already in this program's format"_s;
    QTest::newRow("no read permission")
        << u"unreadable"_s << int(Failure::Unreadable) << u"no read permission"_s;
    QTest::newRow("a kept original is there")
        << u"original"_s << int(Failure::OriginalExists) << u"is there already"_s;
    QTest::newRow("reader crashes")
        << u"crash"_s << int(Failure::Damaged) << u"the Jet reader crashed"_s;
    QTest::newRow("reader hangs") << u"hang"_s << int(Failure::Damaged) << u"wrote nothing for"_s;
    QTest::newRow("reader writes rubbish")
        << u"rubbish"_s << int(Failure::ReaderFailed) << u"malformed"_s;
    QTest::newRow("reader missing")
        << u"no reader"_s << int(Failure::ReaderFailed) << u"cannot be started"_s;
}

// A file that cannot be converted: a clear message, the file as it was and
// nothing left beside it.
void TestJetConversion::refused()
{
    QFETCH(QString, make);
    QFETCH(int, failure);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QTemporaryDir scripts;
    const QString path = dir.filePath(u"ZUNTARFT_FIRM01.MDB"_s);
    // Holds what is written to the path in the end, after the changes below, because the last
    // check compares the file with it.
    QByteArray bytes = readFileBytes(sample(u"nwind.mdb"_s));
    JetReaderLaunch launch;
    const QStringList words = make.split(u' ');
    if (words.first() == u"truncate"_s) {
        bytes.truncate(words.at(1).toInt());
    } else if (words.first() == u"zero"_s) {
        // Puts in as many zero bytes as it takes out, so the later pages do not move.
        bytes.replace(words.at(1).toInt(), words.at(2).toInt(),
                      QByteArray(words.at(2).toInt(), '\0'));
    } else if (make == u"text"_s) {
        bytes = "Masch_Nr;Bezeichnung\r\n1;Spritzgiessmaschine\r\n";
    } else if (make == u"crash"_s) {
        // The shell sends the signal to itself, so the reader process ends as if it had crashed.
        launch.program = standInReader(scripts, u"reader"_s, "kill -SEGV $$");
    } else if (make == u"hang"_s) {
        // exec puts sleep in the place of the shell, so ending the reader process ends the sleep
        // too. The short idle limit keeps the test from waiting the full 30 seconds.
        launch.program = standInReader(scripts, u"reader"_s, "exec sleep 30");
        launch.idleLimitMs = 300;
    } else if (make == u"rubbish"_s) {
        launch.program = standInReader(scripts, u"reader"_s,
                                       "echo 'F18:ftconfig-jetread 1'; "
                                       "echo 'J9:0 1252 2048 2048'; "
                                       "echo 'T3:abc'; echo '&&&'");
    } else if (make == u"no reader"_s) {
        launch.program = scripts.filePath(u"no-such-reader"_s);
    }
    QFile file(path);
    if (make == u"sqlite"_s) {
        QVERIFY(DatabaseConnection::create(path)->isOpen());
        // The database was made by our own code and not from the sample, so the bytes for the last
        // check are read from the file.
        bytes = readFileBytes(path);
    } else {
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
    }
    // A file already stands where the original would be kept. The conversion has to stop, since
    // going on would overwrite it.
    if (make == u"original"_s) {
        QFile kept(JetConversion::originalPath(path));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("older") == 5);
    }
    // Takes away the right to read and keeps the right to write. The superuser can read the file
    // all the same, so this row needs an ordinary account.
    if (make == u"unreadable"_s)
        QVERIFY(file.setPermissions(QFile::WriteOwner));
    // Taken after the file and a possible kept original are in place, so the listing after the run
    // shows what the conversion itself added or removed.
    const QStringList before = folderEntries(dir.path());

    const JetConversion::Result r = JetConversion::convert(path, DatabaseKind::Master, launch);
    QCOMPARE(int(r.failure), failure);
    QVERIFY2(r.message.contains(message), qPrintable(r.message));
    QCOMPARE(folderEntries(dir.path()), before);
    // Gives back the right to read, which the "unreadable" row took away and the comparison in the
    // next line needs.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readFileBytes(path), bytes);
}

void TestJetConversion::commandLine()
{
    FirmDbFixture fx;
    QVERIFY(fx.created);
    const QString master = LegacyPath::resolve(fx.state.MasterDatabasePath);
    const QString project = LegacyPath::resolve(fx.state.ProjectDatabasePath);
    QVERIFY(QFile::remove(master) && QFile::remove(project));
    QVERIFY(QFile::copy(sample(u"nwind.mdb"_s), master));
    QFile damaged(project);
    // 100000 bytes end in the middle of a page, as Jet 4 pages have 4096 bytes.
    const QByteArray truncated = readFileBytes(sample(u"DateTestDatabase.mdb"_s)).left(100000);
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(truncated) == truncated.size());
    damaged.close();
    const QStringList args{u"--data-root"_s, fx.root.path(), u"db"_s,
                           u"convert-jet"_s, u"--folder"_s,  u"2"_s};

    CliRun run = runCli(args);
    // One failed database is enough for exit code 1, although the first one was converted. The
    // status of each database therefore has to be read from the JSON.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("damaged or truncated"), run.err.constData());
    QJsonArray databases = run.json().value(u"databases"_s).toArray();
    QCOMPARE(databases.size(), 3);
    QJsonObject first = databases.at(0).toObject();
    QCOMPARE(first.value(u"status"_s).toString(), u"converted"_s);
    QCOMPARE(first.value(u"tables"_s).toArray().size(), 9);
    // The sum over the nine tables of the sample.
    QCOMPARE(first.value(u"rows"_s).toInteger(), 4032);
    QCOMPARE(first.value(u"codePage"_s).toInt(), 1252);
    QCOMPARE(databases.at(1).toObject().value(u"status"_s).toString(), u"failed"_s);
    // The third database is the fixture's own and was left alone, so it is reported as being in
    // our format already.
    QCOMPARE(databases.at(2).toObject().value(u"status"_s).toString(), u"ours"_s);
    QCOMPARE(readFileBytes(project), truncated);

    // A second run finds our database in place of the converted one.
    QVERIFY(QFile::remove(project));
    run = runCli(args);
    // A missing file is no failure: with the damaged one removed the command ends with 0, and the
    // status "missing" is all that speaks of it.
    QCOMPARE(run.exitCode, 0);
    databases = run.json().value(u"databases"_s).toArray();
    QCOMPARE(databases.at(0).toObject().value(u"status"_s).toString(), u"ours"_s);
    QCOMPARE(databases.at(1).toObject().value(u"status"_s).toString(), u"missing"_s);
}

// QProcess and the SQL drivers need an application object, which this macro creates without a
// window system.
QTEST_GUILESS_MAIN(TestJetConversion)
#include "tst_jet_conversion.moc"
