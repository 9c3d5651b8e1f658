/*
 * Runs the import command of the command-line tool on a data root built for the test at hand and
 * judges it by exit code, JSON result, error text and the files it leaves. A test places an
 * article list through its fixture, sets the import format where FixedWidth does not fit, and then
 * calls runCli with folder 2. Tests that store rows run db create before the import; those with
 * --test go straight to it. No state passes from one test to another.
 */
#include "support/calc_config_fixture.h"
#include "support/cli_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The workbook reader's log goes below the working directory.
CliRun runCli(const CalcConfigFixture &fx, const QStringList &args)
{
    // The data root option goes in front of the command, so callers pass the command and its own
    // options alone. The string list as first argument selects the helper of cli_run.h, not this
    // overload.
    return runCli(QStringList{u"--data-root"_s, fx.root().path()} + args, fx.root().path());
}

// The golden file 05 cuts ten-character fields 1-10, 11-20, … 81-90 and has
// the prefixes K, "L", M, F, V and an empty sixth entry.
QString listLine(const QStringList &fields)
{
    QString text;
    // Padding and cutting to ten keep field n at column 10 * (n - 1) + 1 whatever the length: K100
    // gets six spaces, 01.03.2024 fits exactly, and an empty field still takes ten columns.
    for (const QString &f : fields)
        text += f.leftJustified(10, u' ', true);
    return text;
}

// The file keeps its name, so the ending .xls or .xlsx reaches the tool.
void placeWorkbook(const CalcConfigFixture &fx, const QString &name)
{
    fx.root().writeBytes(u"VQ_matdat/"_s + name,
                         readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/") + name));
}

const QStringList folder2{u"--folder"_s, u"2"_s};

} // namespace

class TestCliImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixedWidthImportTwice();
    void testRunPrintsRowsAndWritesNothing();
    void workbookTestRun_data();
    void workbookTestRun();
    void longWorkbookTestRunHasHeader_data();
    void longWorkbookTestRunHasHeader();
    void lockedDatabaseIsAFailure();
    void failures_data();
    void failures();
    void damagedWorkbookEndsTheImportNotTheTool();
};

// The first run has to add what the second then finds again and updates. Three rows are read: two
// are added and X1, which starts with none of the prefixes, is skipped, so 2 + 1 = 3.
void TestCliImport::fixedWidthImportTwice()
{
    CalcConfigFixture fx;
    fx.root().writeLines(
        u"VQ_MATDAT/ARTLIST.TXT"_s,
        {listLine({u"K100"_s, u"Polyamid"_s, u"01.03.2024"_s, u"Lief A"_s, u"25"_s, u"3,45"_s}),
         listLine({u"F200"_s, u"Rot"_s, u""_s, u""_s, u""_s, u"12,5"_s}),
         listLine({u"X1"_s, u"ohne Typ"_s})});
    QCOMPARE(runCli(fx, QStringList{u"db"_s, u"create"_s} + folder2).exitCode, 0);

    const CliRun first = runCli(fx, QStringList{u"import"_s} + folder2);
    QCOMPARE(first.exitCode, 0);
    QJsonObject json = first.json();
    QCOMPARE(json.value(u"format"_s).toString(), u"FixedWidth"_s);
    QCOMPARE(json.value(u"rowsRead"_s).toInt(), 3);
    QCOMPARE(json.value(u"added"_s).toInt(), 2);
    QCOMPARE(json.value(u"updated"_s).toInt(), 0);
    const QJsonArray skipped = json.value(u"skipped"_s).toArray();
    QCOMPARE(skipped.size(), 1);
    QCOMPARE(skipped.at(0).toObject().value(u"line"_s).toInt(), 3);
    QVERIFY(QFile::exists(json.value(u"report"_s).toString()));
    QVERIFY(first.err.isEmpty()); // failures stay off the screen
    // File 05 holds nine border pairs: the tenth field is read from nowhere
    // and not written.
    QCOMPARE(json.value(u"fieldsWithoutBorders"_s).toArray(), QJsonArray{10});

    json = runCli(fx, QStringList{u"import"_s} + folder2).json();
    QCOMPARE(json.value(u"added"_s).toInt(), 0);
    QCOMPARE(json.value(u"updated"_s).toInt(), 2);
}

// The cut is shown raw: K100 keeps its six padding spaces, while a line that ends inside the first
// field gives just the characters it has, short without padding. No database is created
// beforehand.
void TestCliImport::testRunPrintsRowsAndWritesNothing()
{
    CalcConfigFixture fx;
    fx.root().writeLines(u"VQ_MATDAT/ARTLIST.TXT"_s,
                         {listLine({u"K100"_s, u"Polyamid"_s}), u"short"_s});

    const CliRun r = runCli(fx, QStringList{u"import"_s, u"--test"_s} + folder2);

    QCOMPARE(r.exitCode, 0);
    const QJsonArray rows = r.json().value(u"rows"_s).toArray();
    QCOMPARE(rows.size(), 2);
    const QJsonArray fields = rows.at(0).toObject().value(u"fields"_s).toArray();
    QCOMPARE(fields.size(), 10);
    QCOMPARE(fields.at(0).toString(), u"K100      "_s);
    QCOMPARE(fields.at(9).toString(), QString()); // pair 10 is 0 after every start
    QCOMPARE(rows.at(1).toObject().value(u"fields"_s).toArray().at(0).toString(), u"short"_s);
    QVERIFY(!QFile::exists(fx.root().file(u"VQ_MATDAT/artlist_import_report.TXT"_s)));
}

// The same list as an Excel 97 workbook and as an .xlsx workbook of another
// writer, under its own name.
void TestCliImport::workbookTestRun_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow(".xls") << u"artlist.xls"_s;
    QTest::newRow(".xlsx") << u"artlist.xlsx"_s;
}

void TestCliImport::workbookTestRun()
{
    QFETCH(QString, file);
    CalcConfigFixture fx;
    // The format has to stand in the configuration before the tool starts, since the command line
    // used here does not name it.
    fx.setLine(5, 5, u"EXCEL"_s);
    placeWorkbook(fx, file);

    const CliRun r = runCli(fx, QStringList{u"import"_s, u"--test"_s} + folder2);

    QCOMPARE(r.exitCode, 0);
    const QJsonArray rows = r.json().value(u"rows"_s).toArray();
    QCOMPARE(rows.size(), 3);
    const QJsonArray first = rows.at(0).toObject().value(u"fields"_s).toArray();
    QCOMPARE(first.at(0).toString(), u"K100"_s);
    QCOMPARE(first.at(2).toString(), u"01.03.2024"_s);
    QCOMPARE(first.at(5).toString(), u"3.45"_s);
    QVERIFY(QFile::exists(fx.root().file(u"VQ_matdat/artlist_excel_log.TXT"_s)));
}

void TestCliImport::longWorkbookTestRunHasHeader_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow(".xls") << u"artlist_long.xls"_s;
    QTest::newRow(".xlsx") << u"artlist_long.xlsx"_s;
}

void TestCliImport::longWorkbookTestRunHasHeader()
{
    QFETCH(QString, file);
    CalcConfigFixture fx;
    fx.setLine(5, 5, u"EXCEL"_s);
    placeWorkbook(fx, file);

    const CliRun r =
        runCli(fx, QStringList{u"import"_s, u"--test"_s, u"--extra-fields"_s} + folder2);

    QCOMPARE(r.exitCode, 0);
    const QJsonObject json = r.json();
    QCOMPARE(json.value(u"header"_s).toArray().size(), 27);
    const QJsonArray rows = json.value(u"rows"_s).toArray();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).toObject().value(u"line"_s).toInt(), 2);
    QCOMPARE(rows.at(0).toObject().value(u"fields"_s).toArray().size(), 27);
}

// Another program holds the database for writing: no row can be written,
// which is a failure of the run, in the exit code, the output and the report.
void TestCliImport::lockedDatabaseIsAFailure()
{
    CalcConfigFixture fx;
    fx.root().writeLines(u"VQ_MATDAT/ARTLIST.TXT"_s,
                         {listLine({u"K100"_s, u"Polyamid"_s, u"01.03.2024"_s}),
                          listLine({u"X1"_s, u"ohne Typ"_s}),
                          listLine({u"F200"_s, u"Rot"_s, u""_s, u""_s, u""_s, u"12,5"_s})});
    QCOMPARE(runCli(fx, QStringList{u"db"_s, u"create"_s} + folder2).exitCode, 0);
    // This run stores K100 and F200 and tells the database path. In the locked run the two would
    // be updates, so updated 0 below shows that nothing got through.
    const CliRun first = runCli(fx, QStringList{u"import"_s} + folder2);
    QCOMPARE(first.exitCode, 0);
    const QString database = first.json().value(u"database"_s).toString();

    // Declared outside the block because the checks come after it. The block ends the life of the
    // connection and query objects, which Qt wants gone before removeDatabase.
    CliRun locked;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(database);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without a change to any table; a
        // plain BEGIN would take none before the first statement, and the tool could write.
        QVERIFY(hold.exec(u"BEGIN IMMEDIATE"_s));
        locked = runCli(fx, QStringList{u"import"_s} + folder2);
        QVERIFY(hold.exec(u"ROLLBACK"_s));
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);

    QCOMPARE(locked.exitCode, 1);
    const QString err = QString::fromUtf8(locked.err);
    QVERIFY2(err.contains(u"2 rows not imported"_s) && err.contains(u"locked"_s), qPrintable(err));
    const QJsonObject json = locked.json();
    QCOMPARE(json.value(u"updated"_s).toInt(), 0);
    QCOMPARE(json.value(u"lostRows"_s).toInt(), 2);
    // The two lost rows are listed as skipped beside X1, which has no type in any case: 2 + 1 = 3.
    QCOMPARE(json.value(u"skipped"_s).toArray().size(), 3);
    const QByteArray report = readFileBytes(json.value(u"report"_s).toString());
    QVERIFY2(report.contains("Database error: database is locked"), report.constData());
    QVERIFY(report.contains("Rows not imported because of it: 2"));
}

// The fixture gets no article list in these rows, so the list and workbook cases fail on the
// absent file. The message is a part of the error output, not the whole text.
void TestCliImport::failures_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("list missing") << u"FixedWidth"_s
                                  << QStringList{u"import"_s, u"--folder"_s, u"2"_s}
                                  << u"article list not read"_s;
    QTest::newRow("list missing, test")
        << u"FixedWidth"_s << QStringList{u"import"_s, u"--test"_s, u"--folder"_s, u"2"_s}
        << u"article list not read"_s;
    QTest::newRow("workbook missing")
        << u"EXCEL"_s << QStringList{u"import"_s, u"--test"_s, u"--folder"_s, u"2"_s}
        << u"File is not an Excel file or is locked and cannot be imported."_s;
    // No list is there in this row either, yet the message is about the format: an unknown format
    // is reported first.
    QTest::newRow("unknown format") << u"CSV"_s << QStringList{u"import"_s, u"--folder"_s, u"2"_s}
                                    << u"unknown import format"_s;
    QTest::newRow("no folder") << u"FixedWidth"_s << QStringList{u"import"_s} << u"--folder"_s;
}

void TestCliImport::failures()
{
    QFETCH(QString, format);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    CalcConfigFixture fx;
    fx.setLine(5, 5, format);

    const CliRun r = runCli(fx, args);

    QVERIFY(r.exitCode > 0);
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
}

// The workbook library crashes on this file; the tool, which finds the
// workbook reader beside itself, reports the file and ends normally.
void TestCliImport::damagedWorkbookEndsTheImportNotTheTool()
{
    CalcConfigFixture fx;
    fx.setLine(5, 5, u"EXCEL"_s);
    // placeWorkbook would keep the name artlist_crash.xls; the tool must find the file under the
    // name it looks for, artlist.xls.
    fx.root().writeBytes(
        u"VQ_matdat/artlist.xls"_s,
        readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist_crash.xls")));

    const CliRun r = runCli(fx, QStringList{u"import"_s} + folder2);

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(QString::fromUtf8(r.err).contains(
                 u"File is not an Excel file or is locked and cannot be imported."_s),
             r.err.constData());
    // The default true makes a missing sourceRead key fail the comparison too.
    QCOMPARE(r.json().value(u"sourceRead"_s).toBool(true), false);
    QVERIFY(QFile::exists(fx.root().file(u"VQ_matdat/artlist_import_report.TXT"_s)));
}

// A QCoreApplication is enough, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliImport)
#include "tst_cli_import.moc"
