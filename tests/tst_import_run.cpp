/*
 * Runs the import of an article list into the master database and checks what it leaves in the
 * tables, the result, the report file and the message port. A test of a run builds its own
 * Fixture, which makes a data folder, an empty master database and a field layout; the test then
 * changes configuration or options, puts a list in place, runs the import and reads the tables
 * back over new connections. Lists and configured borders come from the same widths, so they
 * change together. recordType() checks the choice of the table alone, without a database. Tests
 * that rest on one backend's behaviour are skipped on the other.
 */
#include "calcconfig/calc_config.h"
#include "import/import_run.h"
#include "import/record_type.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/table_records.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/message_texts.h"
#include "support/fake_workbook_reader.h"
#include "support/scripted_message_port.h"
#include "support/scripted_progress.h"
#include "support/temp_root.h"
#include "support/test_backend.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Columns of the fixed-width test list: key, name, date, supplier, then
// quantity/value pairs.
constexpr int widths[10] = {8, 16, 10, 10, 6, 8, 6, 8, 6, 8};

// Makes one line of the list, always 86 characters long, the sum of the widths. Fields the caller
// leaves out become blanks, and a text longer than its column is cut, so it cannot push the fields
// after it out of their borders.
QString line(const QStringList &fields)
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += fields.value(i).leftJustified(widths[i], u' ', true);
    return text;
}

// The surroundings of one import: data folder, paths, configuration, options and a port that logs
// messages instead of showing them. The members are open so that a test can change them between
// construction and run(), or between two runs over the same database.
struct Fixture
{
    TempRoot root;
    DataPaths program;
    CalcConfig config;
    ScriptedMessagePort port;
    ImportOptions options;

    Fixture()
    {
        program.DataPath = root.dataPath();
        program.StartDirectory = root.path();
        program.FirmFolder = program.DataPath + u"VQ_FIRM01"_s;
        // The backslashes are the legacy form the program's paths have. Code that opens or
        // compares the file itself has to send the path through LegacyPath::resolve() first, as
        // the tests below do.
        program.MasterDatabasePath = program.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
        root.mkdir(u"VQ_FIRM01"_s);
        TestBackend::useServerFor(root, u"VQ_FIRM01"_s);
        DatabaseSetup::createDatabase(program.MasterDatabasePath, DatabaseKind::Master);

        config.Dezimaltrennung = u","_s;
        ImportDefinition &d = config.import;
        d.DatenFormat = u"FixedWidth"_s;
        // Indexed from 1 like the entries of recordType(); index 0 is unused. "K" leads to
        // plastics, "F" to colours, "V" to packaging and "KZ" to additional parts. "K" and "KZ"
        // overlap on purpose, and the blank entry 3 must match nothing.
        d.Zuordnung = {QString(), u"K"_s, QString(), u"   "_s, u"F"_s, u"V"_s, u"KZ"_s};
        int start = 1;
        for (int i = 1; i <= 10; ++i) {
            // Borders count from 1 and include the end column. The widths 8, 16 and 10 give field
            // 1 the columns 1 to 8, field 2 the columns 9 to 24 and field 3 the columns 25 to 34;
            // field 10 ends at 86, the length of a line. Index 0 is left alone.
            d.FixedWidthColBorders[std::size_t(i)] = {double(start),
                                                      qint16(start + widths[i - 1] - 1)};
            start += widths[i - 1];
        }
        // A fixed day instead of the clock's, so that workbookRowWithoutDateGetsToday() can
        // compare with a date written in the test.
        options.today = QDate(2026, 12, 16);
    }

    // Writes the fixed-width list where the import looks for it. A second call replaces the first
    // list; the tests that import twice count on that.
    void writeList(const QList<QStringList> &rows)
    {
        QStringList lines;
        for (const QStringList &r : rows)
            lines.append(line(r));
        root.writeLines(u"VQ_MATDAT\\ARTLIST.TXT"_s, lines);
    }

    // Imports with the fixture's present settings. Without arguments the run has no progress to
    // cancel it and starts the workbook reader in the default way; the tests of a cancel and of a
    // failing reader pass their own.
    ImportRunResult run(Progress &progress = Progress::none(),
                        const WorkbookReaderLaunch &launch = {})
    {
        return ImportRun::run(program, config, options, port, progress, launch);
    }

    // The first record with the key, or a record without table when there is none.
    TableRecord record(const QString &table, const QString &key)
    {
        // A connection of its own, opened after the run, sees what was committed and not what the
        // run merely had in hand. The table name must be one DatabaseSchema knows, since the
        // schema is used without a check. A failed lookup gives the same empty record as a missing
        // key, so tests ask table() before they trust the values.
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        const TableSchema *schema = DatabaseSchema::table(table);
        std::optional<qint64> id;
        TableRecord r;
        if (TableRecords::findFirst(db, *schema, schema->keyField, key, id).ok() && id)
            TableRecords::read(db, *schema, *id, r);
        return r;
    }

    // Number of entries in the change journal: 0 when there is no journal yet, and -1 when there
    // is one that could not be opened or counted, so that a failure does not look like an empty
    // journal.
    qint64 journalEntries()
    {
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        ChangeJournal journal(db);
        qint64 n = -1;
        if (journal.open(false).ok() && journal.exists())
            journal.count({}, n);
        return journal.exists() ? n : 0;
    }

    // Number of records in the table. When the count fails, n stays -1, which equals no count a
    // test expects.
    qint64 count(const QString &table)
    {
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        qint64 n = -1;
        TableRecords::count(db, *DatabaseSchema::table(table), n);
        return n;
    }

    // Runs SQL past the import, to prepare records, column types or triggers. QVERIFY leaves only
    // this helper when the statement fails: the test is marked as failed, but its function goes on
    // after the call.
    void exec(const QString &sql)
    {
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        QVERIFY(db.exec(sql).ok());
    }
};

} // namespace

class TestImportRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before the first test; when it fails or skips, none of the tests run.
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }
    void recordType_data();
    void recordType();
    void fixedWidthRowsGoToTheirTables();
    void nullFieldsAreFilledAndValuesKept();
    void keyWithApostropheIsFoundAgain();
    void sameListTwiceUpdates();
    void keyTwiceInOneListUpdatesWhatItAdded();
    void columnOfAnotherTypeOnTheServer();
    void refusedNumberSkipsOnlyThatRow_data();
    void refusedNumberSkipsOnlyThatRow();
    void failedUpdateKeepsTheOldRecord();
    void writeRefusedByTheDatabaseLeavesNothing_data();
    void writeRefusedByTheDatabaseLeavesNothing();
    void sortCharacterIsRemovedAfterTheTypeIsChosen();
    void costBasisOverride_data();
    void costBasisOverride();
    void shortWorkbookImport();
    void longWorkbookWritesExtraFields();
    void workbookRowWithoutDateGetsToday();
    void reportListsEverySkippedRow();
    void reportInTheDialogLanguage();
    void cancelKeepsImportedRows_data();
    void cancelKeepsImportedRows();
    void missingDatabaseSkipsRowsAndStillReports();
    void failedLastCommitIsAFailure();
    void fullDatabaseEndsTheRun();
    void unknownFormatDoesNothing();
    void fieldWithoutBordersIsNotWritten_data();
    void fieldWithoutBordersIsNotWritten();
    void listThatCannotBeReadLeavesTheDatabase_data();
    void listThatCannotBeReadLeavesTheDatabase();
    void readerFailingAfterManyRowsLeavesTheDatabase_data();
    void readerFailingAfterManyRowsLeavesTheDatabase();
};

// Covers how a source text finds its record type: the entries are compared from the start of the
// text, with upper and lower case told apart and blanks kept. The six prefixes of a row land in
// the entries 1 to 6.
void TestImportRun::recordType_data()
{
    QTest::addColumn<QStringList>("prefixes"); // entries 1..6
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");

    const QStringList overlap{u"K"_s, {}, {}, u"F"_s, u"V"_s, u"KZ"_s};
    // "KZ100" begins with entry 1 "K" as well as with entry 6 "KZ"; the later entry decides, so it
    // is an additional part and not a plastic.
    QTest::newRow("KZ after K") << overlap << u"KZ100"_s << int(RecordType::AdditionalParts);
    QTest::newRow("K alone") << overlap << u"K100"_s << int(RecordType::Plastics);
    QTest::newRow("colour") << overlap << u"F7"_s << int(RecordType::Colours);
    QTest::newRow("packaging") << overlap << u"V7"_s << int(RecordType::Packaging);
    QTest::newRow("no entry") << overlap << u"X1"_s << int(RecordType::None);
    QTest::newRow("lower case differs") << overlap << u"k100"_s << int(RecordType::None);
    QTest::newRow("empty source") << overlap << QString() << int(RecordType::None);
    // The same two prefixes with their places exchanged. "KZ100" still gives the type of entry 6,
    // now through "K", which shows that the position decides and not the longer match.
    const QStringList reversed{u"KZ"_s, {}, {}, {}, {}, u"K"_s};
    QTest::newRow("last match wins") << reversed << u"KZ100"_s << int(RecordType::AdditionalParts);
    const QStringList plasticsLast{{}, {}, {}, {}, u"K"_s, {}};
    QTest::newRow("entry 5 is packaging") << plasticsLast << u"K1"_s << int(RecordType::Packaging);
    // The source begins with the very three blanks of entry 1, so a plain comparison would match.
    // An entry made of blanks counts as not set.
    const QStringList blanks{u"   "_s, u" "_s, {}, {}, {}, {}};
    QTest::newRow("blank entries match nothing") << blanks << u"   K1"_s << int(RecordType::None);
    const QStringList untrimmed{u" K"_s, {}, {}, {}, {}, {}};
    QTest::newRow("entry compared untrimmed") << untrimmed << u" K1"_s << int(RecordType::Plastics);
    QTest::newRow("untrimmed entry needs its blank")
        << untrimmed << u"K1"_s << int(RecordType::None);
    // "K12" is the beginning of "K12345", but the whole entry has to be found in the source and
    // not the other way round.
    const QStringList longer{u"K12345"_s, {}, {}, {}, {}, {}};
    QTest::newRow("source shorter than entry") << longer << u"K12"_s << int(RecordType::None);
}

void TestImportRun::recordType()
{
    QFETCH(QStringList, prefixes);
    QFETCH(QString, source);
    QFETCH(int, type);
    std::array<QString, 7> entries{};
    // Moves the list, which counts from 0, to the entries, which count from 1: prefixes 0 becomes
    // entry 1 and prefixes 5 becomes entry 6. Entry 0 stays empty.
    for (int i = 0; i < 6; ++i)
        entries[std::size_t(i + 1)] = prefixes.value(i);
    QCOMPARE(int(RecordTypes::of(source, entries)), type);
}

void TestImportRun::fixedWidthRowsGoToTheirTables()
{
    Fixture f;
    // One row for each of the four tables and one whose key fits no entry. The first row also
    // mixes the two number forms, "3,45" and "3.2", and leaves its third pair blank.
    f.writeList({
        {u"K100"_s, u"Polyamid 6"_s, u"01.03.2024"_s, u"Lief A"_s, u"25"_s, u"3,45"_s, u"1000"_s,
         u"3.2"_s, u""_s, u""_s},
        {u"KZ100"_s, u"Einlegeteil"_s, u""_s, u"Lief B"_s, u"10"_s, u"0,12"_s},
        {u"F200"_s, u"Rot"_s, u""_s, u""_s, u""_s, u"12,5"_s},
        {u"V300"_s, u"Karton"_s, u""_s, u""_s, u""_s, u"1,2"_s},
        {u"X999"_s, u"unbekannt"_s},
    });

    const ImportRunResult r = f.run();

    QCOMPARE(f.port.log.size(), 0);
    QVERIFY(r.sourceRead);
    QCOMPARE(r.rowsRead, 5);
    QCOMPARE(r.added, 4);
    QCOMPARE(r.updated, 0);
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(r.skipped.at(0).line, 5);

    const TableRecord k = f.record(u"Kunststoffstammdaten"_s, u"K100"_s);
    QVERIFY(k.table());
    QCOMPARE(k.text(u"Handelsname"_s), u"Polyamid 6"_s);
    // The list gives the day first; the record holds the date as year, month, day: "01.03.2024"
    // becomes "2024-03-01".
    QCOMPARE(k.text(u"Mat_Datum"_s), u"2024-03-01"_s);
    QCOMPARE(k.text(u"Lieferant"_s), u"Lief A    "_s); // field 4 is not trimmed
    QCOMPARE(k.single(u"Menge1"_s), 25.0f);
    QCOMPARE(k.single(u"Staffel1"_s), 3.45f);
    QCOMPARE(k.single(u"Staffel2"_s), 3.2f); // the invariant form is taken too
    // A blank number is stored as 0. The check for null after it is needed because reading a null
    // field as a number could give 0 as well.
    QCOMPARE(k.single(u"Staffel3"_s), 0.0f);
    QCOMPARE(k.isNull(u"Staffel3"_s), false);
    // Columns the import fills although this list has no field for them: "-" for a text and 0 for
    // a number, so that they are not left null.
    QCOMPARE(k.text(u"Farbe_ID"_s), u"-"_s);
    QCOMPARE(k.single(u"Farbe_Anteil_%"_s), 0.0f);
    QCOMPARE(k.text(u"Typ"_s), u"-"_s);
    QCOMPARE(k.isNull(u"Dichte"_s), false);
    QVERIFY(k.isNull(u"Bemerkung"_s)); // a field the import does not name

    const TableRecord z = f.record(u"Zusatz_Teile"_s, u"KZ100"_s);
    QVERIFY(z.table());
    QCOMPARE(z.text(u"Bezeichnung"_s), u"Einlegeteil"_s);
    QCOMPARE(z.single(u"Kosten_Basis"_s), 10.0f);
    QCOMPARE(z.single(u"Kosten"_s), 0.12f);
    // The list gives "Lief B" for this part, yet the column gets the fill text: without the extra
    // fields the supplier of an additional part is not taken over. longWorkbookWritesExtraFields()
    // shows the other case.
    QCOMPARE(z.text(u"Lieferant"_s), u"-"_s);
    // KZ100 begins with "K" too; a count of 2 would mean that it had been written to plastics as
    // well.
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 1);

    const TableRecord c = f.record(u"Farben"_s, u"F200"_s);
    QCOMPARE(c.text(u"Farbe_Bezeichnung"_s), u"Rot"_s);
    QCOMPARE(c.single(u"Farbe_Kosten_/kg"_s), 12.5f);
    QCOMPARE(c.text(u"Farbe_Hersteller"_s), u"-"_s);

    const TableRecord v = f.record(u"Verpackungskosten"_s, u"V300"_s);
    QCOMPARE(v.single(u"Kosten_Basis"_s), 1.0f); // field 5 blank
    QCOMPARE(v.single(u"Kosten"_s), 1.2f);
    // The list has no length for a packaging, so the new record gets 0 and not null.
    QCOMPARE(v.single(u"Laenge"_s), 0.0f);
    QVERIFY(!v.isNull(u"Laenge"_s));
}

// An update writes the fields of the list but puts fill values only where the record holds null.
// K1 has a density and a type and keeps both, K2 has neither and gets 0 and "-". The remark, which
// the import does not name, stays in any case.
void TestImportRun::nullFieldsAreFilledAndValuesKept()
{
    Fixture f;
    f.exec(
        uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Dichte", "Typ", "Bemerkung") VALUES ('K1', 1.2, 'PA', 'bleibt'))"_s);
    f.exec(uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID") VALUES ('K2'))"_s);
    f.writeList({{u"K1"_s, u"Neu 1"_s, u"02.01.2025"_s}, {u"K2"_s, u"Neu 2"_s, u"02.01.2025"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(r.updated, 2);
    QCOMPARE(r.added, 0);
    const TableRecord k1 = f.record(u"Kunststoffstammdaten"_s, u"K1"_s);
    QCOMPARE(k1.single(u"Dichte"_s), 1.2f);
    QCOMPARE(k1.text(u"Typ"_s), u"PA"_s);
    QCOMPARE(k1.text(u"Bemerkung"_s), u"bleibt"_s);
    QCOMPARE(k1.text(u"Handelsname"_s), u"Neu 1"_s);
    const TableRecord k2 = f.record(u"Kunststoffstammdaten"_s, u"K2"_s);
    QVERIFY(!k2.isNull(u"Dichte"_s));
    QCOMPARE(k2.single(u"Dichte"_s), 0.0f);
    QCOMPARE(k2.text(u"Typ"_s), u"-"_s);
}

// An apostrophe ends a text in SQL, so a key or name pasted into a statement as it is would break
// it. The second run has to find the record by such a key; if it did not, it would add another one
// and the count would be 2.
void TestImportRun::keyWithApostropheIsFoundAgain()
{
    Fixture f;
    f.writeList({{u"K'47"_s, u"O'Brien"_s, u"01.01.2025"_s, u""_s, u""_s, u"1"_s}});
    QCOMPARE(f.run().added, 1);
    f.writeList({{u"K'47"_s, u"O'Brien 2"_s, u"01.01.2025"_s, u""_s, u""_s, u"2"_s}});

    const ImportRunResult second = f.run();

    QCOMPARE(second.updated, 1);
    QCOMPARE(second.added, 0);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 1);
    const TableRecord k = f.record(u"Kunststoffstammdaten"_s, u"K'47"_s);
    QCOMPARE(k.text(u"Handelsname"_s), u"O'Brien 2"_s);
    QCOMPARE(k.single(u"Staffel1"_s), 2.0f);
}

// Importing is repeatable: the second run finds the three keys and updates them, and no table
// grows.
void TestImportRun::sameListTwiceUpdates()
{
    Fixture f;
    const QList<QStringList> rows{
        {u"K1"_s, u"Eins"_s, u"01.01.2025"_s, u""_s, u""_s, u"1,5"_s},
        {u"F1"_s, u"Farbe"_s, u""_s, u""_s, u""_s, u"9"_s},
        {u"V1"_s, u"Kiste"_s, u""_s, u""_s, u"50"_s, u"2"_s},
    };
    f.writeList(rows);
    const ImportRunResult first = f.run();
    QCOMPARE(first.added, 3);

    QList<QStringList> changed = rows;
    // Index 5 is field 6, the first value, stored as Staffel1. "1,75" must replace the 1.5 of the
    // first run.
    changed[0][5] = u"1,75"_s;
    f.writeList(changed);
    const ImportRunResult second = f.run();

    QCOMPARE(second.added, 0);
    QCOMPARE(second.updated, 3);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 1);
    QCOMPARE(f.count(u"Farben"_s), 1);
    QCOMPARE(f.count(u"Verpackungskosten"_s), 1);
    QCOMPARE(f.record(u"Kunststoffstammdaten"_s, u"K1"_s).single(u"Staffel1"_s), 1.75f);
}

// A key that comes again further down the same list updates the record the
// earlier row added (the rows may go to the database together).
void TestImportRun::keyTwiceInOneListUpdatesWhatItAdded()
{
    Fixture f;
    f.writeList({{u"K1"_s, u"Erst"_s, u"01.01.2025"_s, u""_s, u""_s, u"1"_s},
                 {u"K2"_s, u"Zwei"_s, u"01.01.2025"_s},
                 {u"K1"_s, u"Dann"_s, u"01.01.2025"_s, u""_s, u""_s, u"2"_s}});
    const ImportRunResult r = f.run();
    // Three rows, but two records: the third row has to find K1 although the same run wrote it a
    // moment ago. Were it looked up only among records from before the run, it would count as
    // added.
    QCOMPARE(r.added, 2);
    QCOMPARE(r.updated, 1);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 2);
    const TableRecord k1 = f.record(u"Kunststoffstammdaten"_s, u"K1"_s);
    QCOMPARE(k1.text(u"Handelsname"_s), u"Dann"_s);
    QCOMPARE(k1.single(u"Staffel1"_s), 2.0f);
}

// A server table whose column has another type than ours (made by another
// program) still takes the rows the column's type accepts.
void TestImportRun::columnOfAnotherTypeOnTheServer()
{
    // SQLite does not hold a column to its declared type in this way, so the case exists only on
    // the server.
    if (!TestBackend::onServer())
        QSKIP("a column's type is the server's");
    Fixture f;
    // Lieferant is a text for the import and is now a whole number for the server. USING NULL
    // spares a conversion of old contents; the table is still empty here. Field 4 is not trimmed,
    // so "12" is cut from the line with eight blanks behind it and must still arrive as 12.
    f.exec(uR"(ALTER TABLE "Kunststoffstammdaten" ALTER COLUMN "Lieferant" TYPE integer
               USING NULL)"_s);
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s, u"12"_s},
                 {u"K2"_s, u"Zwei"_s, u"01.01.2025"_s, u"34"_s}});
    const ImportRunResult r = f.run();
    QVERIFY2(r.databaseError.isEmpty(), qPrintable(r.databaseError));
    QCOMPARE(r.added, 2);
    QCOMPARE(f.record(u"Kunststoffstammdaten"_s, u"K2"_s).value(u"Lieferant"_s).toInt(), 34);
    // The same key once more, so that the update statement meets the changed column as well as the
    // insert did.
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s, u"56"_s}});
    QCOMPARE(f.run().updated, 1);
    QCOMPARE(f.record(u"Kunststoffstammdaten"_s, u"K1"_s).value(u"Lieferant"_s).toInt(), 56);
}

// Each row of data is one bad list row together with what the reason must name: the column whose
// value was refused.
void TestImportRun::refusedNumberSkipsOnlyThatRow_data()
{
    QTest::addColumn<QStringList>("bad");
    QTest::addColumn<QString>("reasonHas");
    QTest::newRow("text as price")
        << QStringList{u"K2"_s, u"Zwei"_s, u"01.01.2025"_s, u""_s, u""_s, u"abc"_s}
        << u"Staffel1"_s;
    // With a comma as decimal sign a dot is accepted only as in "3.2", not beside a comma. Field 5
    // is six characters wide, so the import sees "1.000,", which still has both signs and is
    // refused rather than read as 1 or 1000.
    QTest::newRow("thousands separator")
        << QStringList{u"K2"_s, u"Zwei"_s, u"01.01.2025"_s, u""_s, u"1.000,5"_s} << u"Menge1"_s;
    QTest::newRow("no date") << QStringList{u"K2"_s, u"Zwei"_s, u"31.02.2025"_s} << u"Mat_Datum"_s;
    // 1e300 is a valid double but lies far beyond the largest single precision number, about
    // 3.4e38. It is refused instead of being stored as infinity.
    QTest::newRow("beyond single precision")
        << QStringList{u"K2"_s, u"Zwei"_s, u"01.01.2025"_s, u""_s, u""_s, u"1e300"_s}
        << u"Staffel1: number out of range"_s;
}

void TestImportRun::refusedNumberSkipsOnlyThatRow()
{
    QFETCH(QStringList, bad);
    QFETCH(QString, reasonHas);
    Fixture f;
    // The bad row stands between two good ones: K1 shows that rows already written stay, K3 that
    // the run goes on after the refusal.
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s, u""_s, u""_s, u"1"_s},
                 bad,
                 {u"K3"_s, u"Drei"_s, u"01.01.2025"_s, u""_s, u""_s, u"3"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(f.port.log.size(), 0); // nothing on screen
    QCOMPARE(r.added, 2);
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(r.skipped.at(0).line, 2);
    QCOMPARE(r.skipped.at(0).key, u"K2"_s);
    QVERIFY2(r.skipped.at(0).reason.contains(reasonHas), qPrintable(r.skipped.at(0).reason));
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 2);
    // The row's key, name and date were good, but a row is written whole or not at all, so there
    // is no record K2 with a gap in it.
    QVERIFY(!f.record(u"Kunststoffstammdaten"_s, u"K2"_s).table());
    QVERIFY(f.record(u"Kunststoffstammdaten"_s, u"K3"_s).table());
}

// The update of a record is whole or not at all, as an insert is. The V1 row after the refused one
// is still added, which is why added is 1 while updated is 0.
void TestImportRun::failedUpdateKeepsTheOldRecord()
{
    Fixture f;
    f.writeList({{u"K1"_s, u"Alt"_s, u"01.01.2025"_s, u""_s, u""_s, u"1"_s}});
    QCOMPARE(f.run().added, 1);
    // The name would change first, the price is refused: nothing of the row is kept.
    f.writeList(
        {{u"K1"_s, u"Neu"_s, u"01.01.2025"_s, u""_s, u""_s, u"x1"_s}, {u"V1"_s, u"Kiste"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(r.updated, 0);
    QCOMPARE(r.added, 1);
    QCOMPARE(r.skipped.size(), 1);
    const TableRecord k = f.record(u"Kunststoffstammdaten"_s, u"K1"_s);
    QCOMPARE(k.text(u"Handelsname"_s), u"Alt"_s);
    QCOMPARE(k.single(u"Staffel1"_s), 1.0f);
}

void TestImportRun::writeRefusedByTheDatabaseLeavesNothing_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("update") << true;
    QTest::newRow("new record") << false;
}

// The database refuses the write of one row after it changed another table:
// that row leaves nothing behind, the rows around it are written.
void TestImportRun::writeRefusedByTheDatabaseLeavesNothing()
{
    QFETCH(bool, existing);
    Fixture f;
    // For the update case the three records must exist before the trigger is made. K2 gets the
    // value 1, so that the end of the test can tell the old record from the new one, which would
    // hold 2.
    if (existing) {
        f.writeList({{u"K1"_s, u"Alt"_s, u"01.01.2025"_s},
                     {u"K2"_s, u"Alt"_s, u"01.01.2025"_s, u""_s, u""_s, u"1"_s},
                     {u"K3"_s, u"Alt"_s, u"01.01.2025"_s}});
        QCOMPARE(f.run().added, 3);
    }
    if (TestBackend::onServer()) {
        // In PostgreSQL an error makes the rest of a transaction unusable until it is rolled back,
        // at least to a savepoint. Together with the insert into Farben this shows whether the
        // import undoes exactly the refused row and can still write K3 after it.
        f.exec(uR"(CREATE FUNCTION "refuse_k2"() RETURNS trigger LANGUAGE plpgsql AS $$
                   BEGIN
                       IF NEW."Mat_ID" = 'K2' THEN
                           INSERT INTO "Farben" ("Farbe_ID") VALUES ('written before the refusal');
                           RAISE EXCEPTION 'K2 is refused here';
                       END IF;
                       RETURN NEW;
                   END $$)"_s);
        // Fires after the row is written and for the statement under test only: UPDATE when K2
        // exists, INSERT when it is new.
        f.exec(uR"(CREATE TRIGGER "refuse_k2" AFTER %1 ON "Kunststoffstammdaten"
                   FOR EACH ROW EXECUTE FUNCTION "refuse_k2"())"_s.arg(existing ? u"UPDATE"_s
                                                                                : u"INSERT"_s));
    } else {
        // The same refusal for SQLite. RAISE(ABORT) takes back the current statement with the
        // trigger's own insert, but leaves the transaction and its earlier rows in place.
        f.exec(uR"(CREATE TRIGGER "refuse_k2" AFTER %1 ON "Kunststoffstammdaten"
                   WHEN NEW."Mat_ID" = 'K2'
                   BEGIN
                       INSERT INTO "Farben" ("Farbe_ID") VALUES ('written before the refusal');
                       SELECT RAISE(ABORT, 'K2 is refused here');
                   END)"_s.arg(existing ? u"UPDATE"_s : u"INSERT"_s));
    }
    f.writeList({{u"K1"_s, u"Neu"_s, u"01.01.2025"_s},
                 {u"K2"_s, u"Neu"_s, u"01.01.2025"_s, u""_s, u""_s, u"2"_s},
                 {u"K3"_s, u"Neu"_s, u"01.01.2025"_s}});

    const ImportRunResult r = f.run();

    // One refused row is a skipped row, not a failure of the database. Compare
    // failedLastCommitIsAFailure(), where the whole run is lost.
    QVERIFY(!r.databaseFailed());
    // Two updates when the records existed, two new records when they did not.
    QCOMPARE(r.added + r.updated, 2);
    QCOMPARE(r.skipped.size(), 1);
    QCOMPARE(r.skipped.at(0).line, 2);
    QVERIFY2(r.skipped.at(0).reason.contains(u"K2 is refused here"_s),
             qPrintable(r.skipped.at(0).reason));
    // The trigger wrote this record before it refused, so a 0 shows that its work was undone too.
    QCOMPARE(f.count(u"Farben"_s), 0);
    QCOMPARE(f.record(u"Kunststoffstammdaten"_s, u"K1"_s).text(u"Handelsname"_s), u"Neu"_s);
    QCOMPARE(f.record(u"Kunststoffstammdaten"_s, u"K3"_s).text(u"Handelsname"_s), u"Neu"_s);
    const TableRecord k2 = f.record(u"Kunststoffstammdaten"_s, u"K2"_s);
    // An existing K2 is still there with its old values; a new K2 must not have appeared.
    QCOMPARE(bool(k2.table()), existing);
    if (existing) {
        QCOMPARE(k2.text(u"Handelsname"_s), u"Alt"_s);
        QCOMPARE(k2.single(u"Staffel1"_s), 1.0f);
    }
}

// The order matters. "K4711" is known as a plastic by its "K" and is then stored as "4711"; with
// the character removed first, "4711" would match no entry. One character goes, not the whole
// prefix: "KZ 12" is stored as "Z 12".
void TestImportRun::sortCharacterIsRemovedAfterTheTypeIsChosen()
{
    Fixture f;
    f.options.removeSortCharacter = true;
    f.writeList({{u"K4711"_s, u"Sortiert"_s, u"01.01.2025"_s}, {u"KZ 12"_s, u"Teil"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(r.added, 2);
    QVERIFY(f.record(u"Kunststoffstammdaten"_s, u"4711"_s).table());
    QVERIFY(!f.record(u"Kunststoffstammdaten"_s, u"K4711"_s).table());
    QVERIFY(f.record(u"Zusatz_Teile"_s, u"Z 12"_s).table());
}

// The option replaces the cost basis of the list by 100, whether field 5 is filled or blank.
// Without it the list counts, and a blank gives 1 and not the 0 other blank numbers get.
void TestImportRun::costBasisOverride_data()
{
    QTest::addColumn<bool>("override");
    QTest::addColumn<QString>("field5");
    QTest::addColumn<float>("expected");
    QTest::newRow("from the list") << false << u"50"_s << 50.0f;
    QTest::newRow("blank gives 1") << false << u"  "_s << 1.0f;
    QTest::newRow("overridden") << true << u"50"_s << 100.0f;
    QTest::newRow("overridden, blank") << true << u""_s << 100.0f;
}

void TestImportRun::costBasisOverride()
{
    QFETCH(bool, override);
    QFETCH(QString, field5);
    QFETCH(float, expected);
    Fixture f;
    f.options.costBasisOverride = override;
    // Packaging and additional parts both have a cost basis, so both types go through the same
    // four cases.
    f.writeList({{u"V1"_s, u"Kiste"_s, u""_s, u""_s, field5, u"2"_s},
                 {u"KZ1"_s, u"Teil"_s, u""_s, u""_s, field5, u"2"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(r.added, 2);
    QCOMPARE(f.record(u"Verpackungskosten"_s, u"V1"_s).single(u"Kosten_Basis"_s), expected);
    QCOMPARE(f.record(u"Zusatz_Teile"_s, u"KZ1"_s).single(u"Kosten_Basis"_s), expected);
}

void TestImportRun::shortWorkbookImport()
{
    Fixture f;
    // Switches the same fixture from the fixed-width list to the workbook; the assignment of the
    // prefixes stays in force, the borders play no part.
    f.config.import.DatenFormat = u"EXCEL"_s;
    f.root.writeBytes(u"VQ_matdat/artlist.xls"_s,
                      readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist.xls")));

    const ImportRunResult r = f.run();

    QCOMPARE(f.port.log.size(), 0);
    // The sheet goes on after its first empty key, but the list ends there: three rows are read,
    // and K999 below the gap is neither imported nor counted as skipped.
    QCOMPARE(r.rowsRead, 3);
    QCOMPARE(r.added, 3);
    const TableRecord k = f.record(u"Kunststoffstammdaten"_s, u"K100"_s);
    QCOMPARE(k.text(u"Mat_Datum"_s), u"2024-03-01"_s);
    QCOMPARE(k.single(u"Staffel1"_s), 3.45f);
    QCOMPARE(k.single(u"Menge3"_s), 5000.0f);
    const TableRecord c = f.record(u"Farben"_s, u"F200"_s);
    QCOMPARE(c.text(u"Farbe_Bezeichnung"_s), u"Masterbatch rot"_s);
    QCOMPARE(c.single(u"Farbe_Kosten_/kg"_s), 12.5f);
    const TableRecord v = f.record(u"Verpackungskosten"_s, u"V300"_s);
    QCOMPARE(v.single(u"Kosten_Basis"_s), 50.0f);
    QVERIFY(!f.record(u"Kunststoffstammdaten"_s, u"K999"_s).table()); // after the empty key
}

// With extraFields set, the longer workbook also fills columns the short list leaves at their fill
// values, such as density, dimensions and weight. The expected values cover the four tables, so a
// shifted column would show in one of them.
void TestImportRun::longWorkbookWritesExtraFields()
{
    Fixture f;
    f.config.import.DatenFormat = u"EXCEL"_s;
    // The keys of the additional parts in this workbook begin with "Z", as Z410 does, so entry 6
    // differs from the fixture's "KZ".
    f.config.import.Zuordnung = {QString(), u"K"_s, QString(), QString(), u"F"_s, u"V"_s, u"Z"_s};
    f.options.extraFields = true;
    f.root.writeBytes(u"VQ_matdat/artlist_long.xls"_s,
                      readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist_long.xls")));
    // Makes F210 the one record that is updated instead of added. Its supplier "alt" is a real
    // value, not null, and must give way to the "Lieferant B" of the list.
    f.exec(uR"(INSERT INTO "Farben" ("Farbe_ID", "Farbe_Lieferant") VALUES ('F210', 'alt'))"_s);

    const ImportRunResult r = f.run();

    QCOMPARE(r.rowsRead, 4);
    QCOMPARE(r.added, 3);
    QCOMPARE(r.updated, 1);
    QCOMPARE(r.skipped.size(), 0);
    const TableRecord k = f.record(u"Kunststoffstammdaten"_s, u"K200"_s);
    QCOMPARE(k.text(u"Typ"_s), u"PA6"_s);
    QCOMPARE(k.text(u"Fuellstoff"_s), u"GF30"_s);
    QCOMPARE(k.single(u"Dichte"_s), 1.14f);
    QCOMPARE(k.single(u"Schuettfaktor"_s), 0.6f);
    QCOMPARE(k.text(u"Lieferform"_s), u"Granulat"_s);
    QCOMPARE(k.text(u"Mat_Datum"_s), u"2024-02-01"_s);
    const TableRecord c = f.record(u"Farben"_s, u"F210"_s);
    QCOMPARE(c.text(u"Farbe_Hersteller"_s), u"Farbwerk"_s);
    QCOMPARE(c.text(u"Farbe_Lieferant"_s), u"Lieferant B"_s);
    QCOMPARE(c.single(u"Farbe_Anteil_%"_s), 2.5f);
    const TableRecord v = f.record(u"Verpackungskosten"_s, u"V310"_s);
    QCOMPARE(v.text(u"Verpackung_Beschreibung"_s), u"Karton groß"_s);
    QCOMPARE(v.single(u"Laenge"_s), 400.0f);
    QCOMPARE(v.single(u"Faktor_Schuettgut"_s), 0.8f);
    QCOMPARE(v.single(u"AussenBreite"_s), 310.0f);
    QCOMPARE(v.single(u"Max_Gewicht"_s), 25.0f);
    const TableRecord z = f.record(u"Zusatz_Teile"_s, u"Z410"_s);
    QCOMPARE(z.single(u"Gewicht"_s), 0.004f);
    QCOMPARE(z.single(u"Ausschuss"_s), 2.0f);
    QCOMPARE(z.single(u"GK"_s), 12.0f);
    QCOMPARE(z.text(u"Lieferant"_s), u"Teilehandel"_s);
}

void TestImportRun::workbookRowWithoutDateGetsToday()
{
    Fixture f;
    f.config.import.DatenFormat = u"EXCEL"_s;
    // "F" now stands in entry 3, which is plastics like entry 1, instead of entry 4 for colours.
    // So the F200 row, which has no date, goes to the table that needs one and gets options.today.
    f.config.import.Zuordnung = {QString(), QString(), QString(), u"F"_s, {}, {}, {}};
    f.root.writeBytes(u"VQ_matdat/artlist.xls"_s,
                      readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist.xls")));

    const ImportRunResult r = f.run();

    QCOMPARE(r.added, 1);
    QCOMPARE(r.skipped.size(), 2); // K100 and V300 match no entry
    const TableRecord k = f.record(u"Kunststoffstammdaten"_s, u"F200"_s);
    QCOMPARE(k.text(u"Mat_Datum"_s), u"2026-12-16"_s);
    QCOMPARE(k.text(u"Lieferant"_s), u"Lieferant B"_s);
    QCOMPARE(k.single(u"Menge1"_s), 0.0f);
}

// A cancelAfter of 0 stops before anything is written and -1 never cancels.
void TestImportRun::cancelKeepsImportedRows_data()
{
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<int>("imported");
    QTest::newRow("before the first row") << 0 << 0;
    QTest::newRow("after two rows") << 2 << 2;
    QTest::newRow("never") << -1 << 5;
}

// A cancel commits the rows imported before it and leaves the rest of the
// list untouched; result, report and message say how far the run came.
// With five rows each row is a step.
void TestImportRun::cancelKeepsImportedRows()
{
    QFETCH(int, cancelAfter);
    QFETCH(int, imported);
    Fixture f;
    QList<QStringList> rows;
    for (int n = 1; n <= 5; ++n)
        rows.append({u"K"_s + QString::number(n), u"Name"_s, u"01.01.2025"_s});
    f.writeList(rows);
    ScriptedProgress progress(cancelAfter);

    const ImportRunResult r = f.run(progress);

    const bool cancelled = cancelAfter >= 0;
    QCOMPARE(r.cancelled, cancelled);
    // The list was read whole before the cancel, so rowsRead is 5 in each case; rowsDone says how
    // far the writing came.
    QCOMPARE(r.rowsRead, 5);
    QCOMPARE(r.rowsDone, imported);
    QCOMPARE(r.added, imported);
    QVERIFY(r.skipped.isEmpty());
    QCOMPARE(progress.steps.size(), imported);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), qint64(imported));
    // Rows are written in the order of the list, so after two rows K2 is the last one there.
    if (imported > 0)
        QVERIFY(f.record(u"Kunststoffstammdaten"_s, u"K"_s + QString::number(imported)).table());
    const QStringList report = f.root.readLines(u"VQ_MATDAT/artlist_import_report.TXT"_s);
    const QString cancelLine =
        u"Cancelled after row %1 of 5; the rows after it were not imported"_s.arg(imported);
    // For the run that is never cancelled the line would read "after row 5 of 5"; the report must
    // not contain it.
    QCOMPARE(report.contains(cancelLine), cancelled);
    // With empty dialog texts the message falls back to the built-in German one. The two numbers
    // are the rows done and the rows of the list; a run that was not cancelled gives no text.
    QCOMPARE(
        ImportRun::cancelledText(r, DialogTexts()),
        cancelled
            ? MessageTexts::builtIn(MessageTexts::ImportCancelled, u".GER"_s).arg(imported).arg(5)
            : QString());
}

void TestImportRun::reportListsEverySkippedRow()
{
    Fixture f;
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s},
                 {u"Q1"_s, u"ohne Typ"_s},
                 {u"K2"_s, u"Zwei"_s, u"01.01.2025"_s, u""_s, u"viel"_s}});
    // Only there to create K1, so that the second run has one record to update beside the one it
    // adds, K3.
    f.run();
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s},
                 {u"Q1"_s, u"ohne Typ"_s},
                 {u"K2"_s, u"Zwei"_s, u"01.01.2025"_s, u""_s, u"viel"_s},
                 {u"K3"_s, u"Drei"_s, u"01.01.2025"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(f.port.log.size(), 0);
    QVERIFY(r.reportError.isEmpty());
    const QString reportFile =
        LegacyPath::resolve(f.root.dataPath() + u"VQ_matdat\\artlist_import_report.TXT"_s);
    QCOMPARE(r.reportPath, reportFile);
    QVERIFY(QFile::exists(reportFile));
    const QStringList report = f.root.readLines(u"VQ_MATDAT/artlist_import_report.TXT"_s);
    QVERIFY(report.contains(u"Rows read: 4"_s));
    QVERIFY(report.contains(u"Updated: 1"_s));
    QVERIFY(report.contains(u"Added: 1"_s));
    QVERIFY(report.contains(u"Skipped: 2"_s));
    const qsizetype at = report.indexOf(u"Skipped rows:"_s);
    QVERIFY(at > 0);
    // The heading and one line for each of the two skipped rows end the report; nothing follows
    // them.
    QCOMPARE(report.size(), at + 3);
    QVERIFY(report.at(at + 1).startsWith(u"Line 2 (key \"Q1\"): "_s));
    QVERIFY(report.at(at + 2).startsWith(u"Line 3 (key \"K2\"): "_s));
    // "viel" stands in field 5, the first quantity, so the reason has to name Menge1.
    QVERIFY(report.at(at + 2).contains(u"Menge1"_s));
}

// The window's import writes its report in the dialog language: a German
// screen gets a German report, from the messages file's entries.
void TestImportRun::reportInTheDialogLanguage()
{
    Fixture f;
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s}, {u"Q1"_s, u"ohne Typ"_s}});
    DialogTexts german;
    MessageTexts::read(QString(), u".GER"_s, german);
    // The options keep the address of the texts, not a copy, so german must live until run() has
    // returned. The other tests set no texts and get the English report.
    f.options.reportTexts = &german;
    f.run();
    const QStringList report = f.root.readLines(u"VQ_MATDAT/artlist_import_report.TXT"_s);
    QCOMPARE(report.value(0), u"Bericht des Artikelimports"_s);
    QVERIFY(report.contains(u"Gelesene Zeilen: 2"_s));
    QVERIFY(report.contains(u"Neu: 1"_s));
    QVERIFY(report.contains(u"Übersprungen: 1"_s));
    QVERIFY(report.contains(u"Übersprungene Zeilen:"_s));
    for (const QString &l : report)
        QVERIFY2(!l.startsWith(u"Rows read"_s) && !l.startsWith(u"Article"_s), qPrintable(l));
}

void TestImportRun::missingDatabaseSkipsRowsAndStillReports()
{
    // The test deletes the database file, which means nothing on a server.
    FT_SQLITE_FILE_ONLY();
    Fixture f;
    QVERIFY(QFile::remove(LegacyPath::resolve(f.program.MasterDatabasePath)));
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s}, {u"Q1"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(f.port.log.size(), 0);
    QVERIFY(!r.databaseError.isEmpty());
    QCOMPARE(r.rowsRead, 2);
    QCOMPARE(r.added + r.updated, 0);
    // Both rows count as skipped, K1 because there is nowhere to write it. Its reason is the error
    // of the database itself, so the report tells the cause beside the row.
    QCOMPARE(r.skipped.size(), 2);
    QCOMPARE(r.skipped.at(0).reason, r.databaseError);
    // SQLite makes an empty file when it opens a missing one for writing. The import must not
    // leave such a file behind, since it would look like a database without tables.
    QVERIFY(!QFile::exists(LegacyPath::resolve(f.program.MasterDatabasePath))); // not created
    QVERIFY(f.root.readLines(u"VQ_MATDAT/artlist_import_report.TXT"_s).contains(u"Skipped: 2"_s));
}

// Another program reads while the run ends: its commit is refused, which
// loses every row written. The run says so instead of reporting them skipped.
void TestImportRun::failedLastCommitIsAFailure()
{
    FT_SQLITE_FILE_ONLY();
    Fixture f;
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s},
                 {u"Q1"_s, u"ohne Typ"_s},
                 {u"K2"_s, u"Zwei"_s, u"01.01.2025"_s}});
    ImportRunResult r;
    {
        // The reader has its own block because Qt wants the connection object and its queries gone
        // before removeDatabase() is called for their name.
        QSqlDatabase reader = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"reader"_s);
        reader.setDatabaseName(LegacyPath::resolve(f.program.MasterDatabasePath));
        QVERIFY(reader.open());
        QSqlQuery hold(reader);
        // BEGIN alone takes no lock in SQLite. The SELECT takes the shared lock, and hold.next()
        // without finish() keeps it while the import runs: the import can still write its rows,
        // but the commit needs the file for itself and is refused as locked.
        QVERIFY(hold.exec(u"BEGIN"_s));
        QVERIFY(hold.exec(u"SELECT count(*) FROM sqlite_master"_s) && hold.next());
        r = f.run();
        hold.finish();
        QVERIFY(hold.exec(u"ROLLBACK"_s));
        reader.close();
    }
    QSqlDatabase::removeDatabase(u"reader"_s);

    QVERIFY2(r.databaseFailed(), qPrintable(r.databaseError));
    QVERIFY2(r.databaseError.contains(u"locked"_s), qPrintable(r.databaseError));
    QCOMPARE(r.added, 0);
    // K1 and K2 were written and then lost with the commit. Q1 was skipped for its key before
    // that, so skipped holds three rows while lostRows counts two.
    QCOMPARE(r.lostRows, 2);
    QCOMPARE(r.skipped.size(), 3);
    QCOMPARE(r.skipped.at(2).reason, r.databaseError);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 0);
    const QStringList report = f.root.readLines(u"VQ_MATDAT/artlist_import_report.TXT"_s);
    QVERIFY(report.contains(u"Database error: "_s + r.databaseError));
    QVERIFY(report.contains(u"Rows not imported because of it: 2"_s));
}

// The database runs out of room in the middle of the list: the run ends
// there, and the rows it counts as imported are the rows the table holds.
void TestImportRun::fullDatabaseEndsTheRun()
{
    FT_SQLITE_FILE_ONLY();
    Fixture f;
    QList<QStringList> lines;
    // The name is repeated until it is longer than its column, so line() fills all 16 characters
    // of it. 400 such rows need more room than the three pages allowed below.
    for (int n = 1; n <= 400; ++n)
        lines.append({u"K"_s + QString::number(n), u"Name %1"_s.arg(n).repeated(3), u"01.01.2025"_s,
                      u"Lieferant"_s});
    f.writeList(lines);
    // The list is read apart from the writing because the page limit holds only for the connection
    // it is set on. run() would open its own connection and never meet the limit.
    const ArticleListRows list = ImportRun::readSource(f.program, f.config.import, false, f.port);
    QCOMPARE(list.records.size(), 400);

    ImportRunResult r;
    {
        DatabaseConnection db(f.program, DatabaseKind::Master,
                              DatabaseConnection::Access::ReadWrite);
        QSqlQuery pages(db.database());
        QVERIFY(pages.exec(u"PRAGMA page_count"_s) && pages.next());
        // Room for three pages more than the database has now: with 40 pages in use the limit is
        // 43. So the first rows can fit and a later one meets the full database.
        const int limit = pages.value(0).toInt() + 3; // as a full disk would
        pages.finish();
        QVERIFY(db.exec(u"PRAGMA max_page_count = %1"_s.arg(limit)).ok());
        ImportRun::importRows(db, list.records, f.config.import, f.options, u',', r,
                              Progress::none());
    }

    QVERIFY2(r.databaseError.contains(u"full"_s), qPrintable(r.databaseError));
    QVERIFY(r.added < 400);
    // A row is either in the table or lost, with none counted twice or forgotten. The check after
    // it compares the count with the table itself, since rows of an unfinished batch are gone
    // although they were written once.
    QCOMPARE(r.added + r.lostRows, 400);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), qint64(r.added));
    QCOMPARE(r.skipped.size(), r.lostRows);
}

void TestImportRun::unknownFormatDoesNothing()
{
    Fixture f;
    f.config.import.DatenFormat = u"CSV"_s;
    f.writeList({{u"K1"_s, u"Eins"_s, u"01.01.2025"_s}});

    const ImportRunResult r = f.run();

    QVERIFY(!r.formatKnown);
    QCOMPARE(r.rowsRead, 0);
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), 0);
    // A good list lies ready, but with an unknown format the run stops before it reads anything,
    // and not even a report is written.
    QVERIFY(!QFile::exists(f.root.file(u"VQ_MATDAT/artlist_import_report.TXT"_s)));
}

// Borders that cut nothing out: both 0, a start behind the end, a start of 0 or an end of 0.
// Fields count from 1, so 10 is the third value, 9 the third quantity, 5 the first quantity, which
// is also the cost basis, and 2 the name.
void TestImportRun::fieldWithoutBordersIsNotWritten_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("costBasisGiven");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("kept");

    const QString plastics = u"Kunststoffstammdaten"_s;
    // File 05 holds nine pairs: after a start the tenth is 0 and 0.
    QTest::newRow("value 3, not stored")
        << 10 << 0.0 << 0 << false << plastics << u"K1"_s << u"Staffel3"_s << QVariant(1.44f);
    // Starts at 140 and ends at 130, so the length would be negative.
    QTest::newRow("value 3, reversed")
        << 10 << 140.0 << 130 << false << plastics << u"K1"_s << u"Staffel3"_s << QVariant(1.44f);
    QTest::newRow("quantity 3, start 0")
        << 9 << 0.0 << 80 << false << plastics << u"K1"_s << u"Menge3"_s << QVariant(5000.0f);
    QTest::newRow("designation, end 0")
        << 2 << 9.0 << 0 << false << plastics << u"K1"_s << u"Handelsname"_s << QVariant(u"Alt"_s);
    QTest::newRow("cost basis from quantity 1") << 5 << 0.0 << 0 << false << u"Verpackungskosten"_s
                                                << u"V1"_s << u"Kosten_Basis"_s << QVariant(250.0f);
    // The cost basis given in the window does not come from the list.
    QTest::newRow("cost basis given") << 5 << 0.0 << 0 << true << u"Verpackungskosten"_s << u"V1"_s
                                      << u"Kosten_Basis"_s << QVariant(100.0f);
}

// A field whose borders cut nothing out of a line is not written: the record
// keeps its value instead of the fill value of an empty field, and the
// result and the report name the field.
void TestImportRun::fieldWithoutBordersIsNotWritten()
{
    QFETCH(int, field);
    QFETCH(double, start);
    QFETCH(int, end);
    QFETCH(bool, costBasisGiven);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, column);
    QFETCH(QVariant, kept);
    Fixture f;
    // The stored values differ both from the list and from the fill values, so the test can tell
    // which of the three is in the record. Staffel3 holds 1.44, the list brings 1.22 and an empty
    // field would give 0.
    f.exec(
        uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Handelsname", "Staffel3", "Menge3") VALUES ('K1', 'Alt', 1.44, 5000))"_s);
    f.exec(
        uR"(INSERT INTO "Verpackungskosten" ("Verp_ID_Nummer", "Kosten_Basis") VALUES ('V1', 250))"_s);
    // Takes the borders of one field away; the other nine keep the fixture's.
    f.config.import.FixedWidthColBorders[std::size_t(field)] = {start, qint16(end)};
    f.options.costBasisOverride = costBasisGiven;
    f.writeList({{u"K1"_s, u"Neu"_s, u"02.01.2025"_s, u"L"_s, u"25"_s, u"1,64"_s, u"1000"_s,
                  u"1,54"_s, u"7000"_s, u"1,22"_s},
                 {u"V1"_s, u"Karton"_s, u""_s, u""_s, u"50"_s, u"1,2"_s}});

    const ImportRunResult r = f.run();

    QCOMPARE(r.updated, 2);
    // The field is named in the cost basis case with the given value too, although the 100 stored
    // there does not come from the list.
    QCOMPARE(r.fieldsWithoutBorders, QList<int>{field});
    const TableRecord record = f.record(table, key);
    // The type of the expected value tells how to read the column: float for prices and
    // quantities, text for the name.
    if (kept.typeId() == QMetaType::Float)
        QCOMPARE(record.single(column), kept.toFloat());
    else
        QCOMPARE(record.text(column), kept.toString());
    // The fields with borders are written as always.
    const TableRecord k1 = f.record(u"Kunststoffstammdaten"_s, u"K1"_s);
    QCOMPARE(k1.single(u"Staffel1"_s), 1.64f);
    // For field 9 the third quantity is the one that must keep its 5000; in the other cases the
    // 7000 of the list is written.
    if (field != 9)
        QCOMPARE(k1.single(u"Menge3"_s), 7000.0f);
    const QStringList report = f.root.readLines(u"VQ_MATDAT/artlist_import_report.TXT"_s);
    const QStringList named = report.filter(u"Fields without column borders"_s);
    QCOMPARE(named.size(), 1);
    // Colon and bracket enclose the number, so that a 1 or a 0 out of "10" cannot pass for the
    // field.
    QVERIFY2(named.at(0).contains(u": %1 ("_s.arg(field)), qPrintable(named.at(0)));
}

// The fixed-width problems come back in sourceProblem for the caller to tell. A bad workbook is
// told through the message port while it is read, so there sourceProblem is None and one message
// is expected.
void TestImportRun::listThatCannotBeReadLeavesTheDatabase_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // "dir": a folder of that name; empty: no file
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("told");

    const QByteArray workbook =
        readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist.xls"));
    const QString fixed = u"FixedWidth"_s;
    const QString list = u"VQ_MATDAT/ARTLIST.TXT"_s;
    QTest::newRow("fixed width, missing")
        << fixed << list << QByteArray() << int(ListProblem::Missing) << QString();
    QTest::newRow("fixed width, a folder in its place")
        << fixed << list << QByteArray("dir") << int(ListProblem::Unreadable) << QString();
    QTest::newRow("fixed width, a workbook under its name")
        << fixed << list << workbook << int(ListProblem::NotText) << QString();
    QTest::newRow("workbook, a text file under its name")
        << u"EXCEL"_s << u"VQ_matdat/artlist.xls"_s << QByteArray("K1      Eins\r\n")
        << int(ListProblem::None)
        << u"File is not an Excel file or is locked and cannot be imported."_s;
}

// A list that is not what its format says is told, and the database is not
// touched: not one byte of it changes.
void TestImportRun::listThatCannotBeReadLeavesTheDatabase()
{
    QFETCH(QString, format);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, problem);
    QFETCH(QString, told);
    Fixture f;
    f.config.import.DatenFormat = format;
    // A record with the key that the text file also holds: if a wrong file were imported after
    // all, the bytes compared at the end would differ.
    f.exec(
        uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Handelsname") VALUES ('K1', 'Alt'))"_s);
    if (content == "dir")
        f.root.mkdir(file);
    else if (!content.isEmpty())
        f.root.writeBytes(file, content);
    const QString database = LegacyPath::resolve(f.program.MasterDatabasePath);
    // Taken after the preparations and right before the run, so a difference can come only from
    // the import.
    const QByteArray before = readFileBytes(database);

    const ImportRunResult r = f.run();

    QVERIFY(!r.sourceRead);
    QCOMPARE(int(r.sourceProblem), problem);
    QCOMPARE(r.rowsRead, 0);
    QCOMPARE(r.added + r.updated, 0);
    QVERIFY(r.databaseError.isEmpty());
    QCOMPARE(readFileBytes(database), before);
    QCOMPARE(f.port.log.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(f.port.log.at(0).text, told);
    // The window tells the fixed-width problems in the words of the messages.
    const QString text = ImportRun::listProblemText(r.sourceProblem, r.sourcePath, DialogTexts());
    // Exactly one way of telling is used: a problem has a text, which names the file in the
    // platform's form, and without a problem the text is empty.
    QCOMPARE(text.isEmpty(), problem == int(ListProblem::None));
    if (!text.isEmpty())
        QVERIFY2(text.contains(LegacyPath::resolve(r.sourcePath)), qPrintable(text));
    const QString report = QString::fromLatin1(readFileBytes(r.reportPath));
    QVERIFY2(report.contains(u"(not read"_s), qPrintable(report));
    // The report's paths in the platform's form, never half in the legacy one
    // ("/…/dataroot\VQ_matdat\artlist.xls").
    for (const QString &line : report.split(u'\n')) {
        if (line.startsWith(u"Article list: "_s) || line.startsWith(u"Database: "_s)) {
            QVERIFY2(!line.contains(u'\\'), qPrintable(line));
            QVERIFY2(line.contains(LegacyPath::forDisplay(
                         line.startsWith(u"Database"_s) ? r.databasePath : r.sourcePath)),
                     qPrintable(line));
        }
    }
}

namespace {

// What the reader program writes for a list of `rows` keys K00001… (the
// other nine cells empty), without its end record.
QByteArray readerRows(int rows)
{
    // A record is a letter, the length of its content in bytes, a colon, the content and a line
    // end. "K00001" has six bytes and so becomes "T6:K00001". A row is R0, the key and nine empty
    // cells, 50 bytes in all. With a head of 34 bytes, 25000 rows make 1250034 bytes. Five digits
    // keep the length at 6 up to 99999 rows.
    QByteArray bytes = QByteArrayLiteral("F18:ftconfig-xlsread 1\nS7:Artikel\n");
    const QByteArray emptyCells = QByteArrayLiteral("E0:\n").repeated(9);
    for (int n = 1; n <= rows; ++n)
        bytes += "R0:\nT6:K" + QByteArray::number(n).rightJustified(5, '0') + '\n' + emptyCells;
    return bytes;
}

} // namespace

// One normal end and seven ways to fail after 25000 good rows. Each row gives the shell script of
// the fake reader, its output, the two limits and the number of records expected, which is 0 for
// the failures.
void TestImportRun::readerFailingAfterManyRowsLeavesTheDatabase_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<qint64>("outputLimit");
    QTest::addColumn<int>("imported");

    // More rows than one commit takes: a failure after them must still take
    // back every row, not only those of the last batch.
    const QByteArray rows = readerRows(25000);
    const QByteArray end = QByteArrayLiteral("Z6:read 0\n");
    const QString cat = u"cat \"$OUTPUT\""_s;
    // Not without limit, but the limit the program itself uses.
    const qint64 noLimit = WorkbookReadOutputLimit;
    QTest::newRow("the reader ends normally") << cat << rows + end << 20000 << noLimit << 25000;
    // The shell sends the signal to itself, so the reader ends by a crash and not with an exit
    // code.
    QTest::newRow("crash after the rows")
        << cat + u"; kill -SEGV $$"_s << rows << 20000 << noLimit << 0;
    // The output is complete with its end record here; the exit code alone must be enough to
    // reject it.
    QTest::newRow("exit code 1 after the rows")
        << cat + u"; exit 1"_s << rows + end << 20000 << noLimit << 0;
    // The opposite case: the program ends normally, but the end record is missing, so the rows may
    // not be the whole sheet.
    QTest::newRow("output breaks off after the rows") << cat << rows << 20000 << noLimit << 0;
    // A row of one cell after rows of ten.
    QTest::newRow("a narrower row after the rows")
        << cat << rows + QByteArrayLiteral("R0:\nT6:K99999\n") + end << 20000 << noLimit << 0;
    // The length in "I2:1x" is right, so the record can be cut out; it is the content that makes
    // no number.
    QTest::newRow("a damaged cell after the rows")
        << cat << rows + QByteArrayLiteral("R0:\nI2:1x\n") + end << 20000 << noLimit << 0;
    // The output is complete, but the program does not end within 1.5 seconds. exec puts sleep in
    // the place of the shell, so that stopping the reader stops the sleep and no child is left
    // holding the output open.
    QTest::newRow("no end within the time limit")
        << cat + u"; exec sleep 30"_s << rows + end << 1500 << noLimit << 0;
    // The limit is 1249934 bytes and the output with its end record 1250044. It is passed only in
    // the last rows, when nearly the whole list has gone through.
    QTest::newRow("more output than the limit")
        << cat << rows + end << 20000 << qint64(rows.size() - 100) << 0;
}

// The records are made from the reader's output while they are written; a
// reader that fails late in its sheet still leaves the database as it was:
// not one record, not one journal entry, and the failure told as for a file
// that is no workbook.
void TestImportRun::readerFailingAfterManyRowsLeavesTheDatabase()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, output);
    QFETCH(int, timeLimitMs);
    QFETCH(qint64, outputLimit);
    QFETCH(int, imported);
    Fixture f;
    f.config.import.DatenFormat = u"EXCEL"_s;
    f.exec(
        uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Handelsname") VALUES ('K1', 'Alt'))"_s);
    // A real workbook has to be in place for the import to start the reader. Its contents do not
    // count, since the fake reader writes its prepared output instead.
    f.root.writeBytes(u"VQ_matdat/artlist.xls"_s,
                      readFileBytes(QStringLiteral(FT_TEST_DATA_DIR "/import/artlist.xls")));
    QTemporaryDir programDir;
    // The folder with the fake reader is a local object that removes itself at the end, so it must
    // outlive the run that starts the program in it.
    WorkbookReaderLaunch launch{.timeLimitMs = timeLimitMs, .outputLimit = outputLimit};
    launch.program = fakeWorkbookReader(programDir, script, output);
    QVERIFY(!launch.program.isEmpty());
    const QString database = LegacyPath::resolve(f.program.MasterDatabasePath);
    const QByteArray before = readFileBytes(database);
    const qint64 journalBefore = f.journalEntries();

    const ImportRunResult r = f.run(Progress::none(), launch);

    QCOMPARE(r.added, imported);
    // The record K1 made above is not one of the reader's keys, which begin at K00001, so it adds
    // one to the count in both outcomes.
    QCOMPARE(f.count(u"Kunststoffstammdaten"_s), qint64(1 + imported));
    QVERIFY(r.databaseError.isEmpty());
    if (imported > 0) {
        QVERIFY(r.sourceRead);
        QCOMPARE(r.rowsRead, imported);
        QCOMPARE(f.port.log.size(), 0);
        QVERIFY(f.record(u"Kunststoffstammdaten"_s, u"K25000"_s).table());
        // Shows that an import does write journal entries; without this the equal counts in the
        // failing cases would prove nothing.
        QVERIFY(f.journalEntries() > journalBefore);
        return;
    }
    QVERIFY(!r.sourceRead);
    // Rows had already been taken from the reader, but a failed source counts as not read, so both
    // counters are back at 0.
    QCOMPARE(r.rowsRead, 0);
    QCOMPARE(r.rowsDone, 0);
    // Compares the whole file, not just the table, so a trace left by a batch written and deleted
    // again would be found as well.
    QCOMPARE(readFileBytes(database), before);
    QCOMPARE(f.journalEntries(), journalBefore);
    QCOMPARE(f.port.log.size(), 1);
    QCOMPARE(f.port.log.at(0).text,
             u"File is not an Excel file or is locked and cannot be imported."_s);
    const QString report = QString::fromLatin1(readFileBytes(r.reportPath));
    QVERIFY2(report.contains(u"(not read"_s), qPrintable(report));
}

// Runs with a QCoreApplication, so this test needs no display, unlike the window tests, which use
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestImportRun)
#include "tst_import_run.moc"
