// The tables an import leaves behind, compared with a dump kept in
// tests/data/import: a fixed-width list through the whole run and workbook
// rows with the extra fields, over tables that already hold records (a key
// twice among them). Every kind of value the list may hold is in it: fills,
// trimming, both number forms, dates, refused values, repeated keys.
// FT_WRITE_GOLDEN=FILE writes the dump instead, for a deliberate change.
#include "calcconfig/calc_config.h"
#include "import/import_run.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "store/data_paths.h"
#include "store/progress.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The ten widths add up to 86 characters. The columns start at 1, 9, 25, 35, 45, 51, 59, 65, 73
// and 79.
constexpr int widths[10] = {8, 16, 10, 10, 6, 8, 6, 8, 6, 8};

// Missing fields become blanks and fields that are too long are cut, so a line has 86 characters
// whatever it is given. A short row such as the one for X1 is therefore a full line with eight
// blank fields.
QString line(const QStringList &fields)
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += fields.value(i).leftJustified(widths[i], u' ', true);
    return text;
}

// The dump lists the tables in this order, so a change of the order changes the expected file too.
const QStringList tables{u"Kunststoffstammdaten"_s, u"Farben"_s, u"Verpackungskosten"_s,
                         u"Zusatz_Teile"_s};

// Every record of the four tables in storage order, each value quoted as the
// engine holds it (type included).
QStringList dumpTables(DatabaseConnection &db)
{
    QStringList out;
    for (const QString &table : tables) {
        QSqlQuery columns(db.database());
        // The columns are asked from the database, not listed here, so a column added to a table
        // shows up in the dump by itself. Column 1 of the answer is the name.
        columns.exec(u"PRAGMA table_info(\"%1\")"_s.arg(table));
        QStringList names, quoted;
        while (columns.next()) {
            names.append(columns.value(1).toString());
            // quote() writes text in quotation marks, numbers bare and a missing value as NULL.
            // The dump can so tell '1' from 1 and an empty text from no value.
            quoted.append(u"quote(\"%1\")"_s.arg(columns.value(1).toString()));
        }
        QSqlQuery rows(db.database());
        rows.exec(
            u"SELECT rowid, %1 FROM \"%2\" ORDER BY rowid"_s.arg(quoted.join(u", "_s), table));
        while (rows.next()) {
            QStringList values;
            // The rowid is value 0 of the row, so column i of the table is found at i + 1.
            for (qsizetype i = 0; i < names.size(); ++i)
                values.append(names.at(i) + u"="_s + rows.value(int(i) + 1).toString());
            out.append(table + u" "_s + rows.value(0).toString() + u": "_s + values.join(u"; "_s));
        }
    }
    return out;
}

QStringList resultLines(const QString &title, const ImportRunResult &r)
{
    QStringList out{
        u"== "_s + title,
        u"read %1 done %2 added %3 updated %4 lost %5 database error %6"_s.arg(r.rowsRead)
            .arg(r.rowsDone)
            .arg(r.added)
            .arg(r.updated)
            .arg(r.lostRows)
            .arg(r.databaseFailed() ? u"yes"_s : u"no"_s)};
    // Key and reason go in with one call, which fills both places at once. Set one after the
    // other, a percent sign with a digit in the key would be taken for a place to fill.
    for (const ImportRunResult::SkippedRow &s : r.skipped)
        out.append(u"skipped line %1 key \"%2\": %3"_s.arg(s.line).arg(s.key, s.reason));
    return out;
}

// Fixed-width rows: one value under test each, in field 6 (Staffel1) unless
// the row says otherwise.
QList<QStringList> fixedWidthRows()
{
    // The order counts: the second K2 has to meet the record the first one added. KZ10 starts with
    // K as well as KZ, the empty row gives a line of blanks, and X1 fits no prefix. The date of K5
    // is cut to the ten characters of its column, so the list holds 06.05.2024 without the time.
    QList<QStringList> rows{
        {u"K1"_s, u"  Erster  "_s, u"01.03.2024"_s, u" Lief A "_s, u"25"_s, u"3,45"_s, u"1000"_s,
         u"3.2"_s, u""_s, u""_s},
        {u"K2"_s, u"Zweiter"_s, u"1.3.2024"_s, u""_s, u"1.000"_s, u"-2,5"_s, u"1e3"_s, u"0,1"_s,
         u"   "_s, u"7"_s},
        {u"K2"_s, u"Zweiter neu"_s, u"2024-05-06"_s, u"Lief B"_s, u""_s, u"2,75"_s},
        {u"KZ10"_s, u"Einleger"_s, u""_s, u"Lief C"_s, u"10"_s, u"0,12"_s},
        {u"F1"_s, u"Rot"_s, u""_s, u""_s, u""_s, u"12,5"_s},
        {u"F2"_s, u"Blau"_s, u""_s, u"x"_s, u"3"_s, u""_s},
        {u"V1"_s, u"Karton"_s, u""_s, u""_s, u"50"_s, u"1,2"_s},
        {u"V2"_s, u"Kiste"_s, u""_s, u""_s, u""_s, u"4"_s},
        {u"K'7"_s, u"O'Brien"_s, u"5.6.24"_s, u""_s, u""_s, u"1"_s},
        {},
        {u"X1"_s, u"ohne Typ"_s},
        {u"K3"_s, u"Preis Text"_s, u"01.01.2025"_s, u""_s, u""_s, u"abc"_s},
        {u"K4"_s, u"kein Datum"_s, u"31.02.2024"_s},
        {u"K5"_s, u"alt bleibt"_s, u"06.05.2024 10:20"_s},
        {u"K"_s, u"nur Praefix"_s, u"01.01.2025"_s},
    };
    // The twenty forms get the keys K100 to K119, each in a row of its own, so that a refused form
    // can be told by its key. Each stands in field 5, six characters wide, and in field 6, eight
    // wide: 0,3333333 is read as 0,3333 in one and as 0,333333 in the other.
    const QStringList numbers{u"  12  "_s, u"+5"_s,   u".5"_s,     u"5."_s,       u"1,5,5"_s,
                              u"1.5,5"_s,  u"1E-3"_s, u"nan"_s,    u"inf"_s,      u"0x10"_s,
                              u"-0"_s,     u"1e39"_s, u"0,0001"_s, u"12345678"_s, u"1 000"_s,
                              u"3,"_s,     u",5"_s,   u"-,5"_s,    u"1.2.3"_s,    u"0,3333333"_s};
    for (qsizetype i = 0; i < numbers.size(); ++i)
        rows.append({u"K%1"_s.arg(100 + i), u"Zahl"_s, u"01.01.2025"_s, u""_s, numbers.at(i),
                     numbers.at(i)});
    return rows;
}

// Workbook rows with the extra fields, as the long workbook gives them.
QList<ImportRecord> workbookRows()
{
    // The place in the row is the field number, counted from 1, so the blanks in between must
    // stay. Farbwerk is the sixteenth entry and becomes field 16.
    const QList<QStringList> rows{
        {u"K1"_s, u"Lang"_s, u"2024-02-01"_s, u"Lief"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
         u"6"_s, u"PA6"_s, u"GF30"_s, u"1,14"_s, u" "_s, u"Granulat"_s},
        {u"K9"_s, u"Leer"_s, u"2024-02-01"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
         u""_s, u" "_s, u""_s, u""_s, u""_s},
        {u"F1"_s, u"Rot lang"_s, u""_s, u"Lief F"_s, u""_s, u"7"_s, u""_s, u""_s, u""_s, u""_s,
         u""_s, u""_s, u""_s, u""_s, u""_s, u"Farbwerk"_s, u"2,5"_s},
        {u"V3"_s,  u"Karton lang"_s,
         u""_s,    u""_s,
         u"20"_s,  u"1"_s,
         u""_s,    u""_s,
         u""_s,    u""_s,
         u""_s,    u""_s,
         u""_s,    u""_s,
         u""_s,    u""_s,
         u"400"_s, u"300"_s,
         u""_s,    u"0,8"_s,
         u"1"_s,   u"2"_s,
         u"3"_s,   u"25"_s},
        {u"Z4"_s, u"Teil lang"_s, u""_s, u"Handel"_s, u""_s, u"0,5"_s,   u""_s,  u""_s, u""_s,
         u""_s,   u""_s,          u""_s, u""_s,       u""_s, u""_s,      u""_s,  u""_s, u""_s,
         u""_s,   u""_s,          u""_s, u""_s,       u""_s, u"0,004"_s, u"2"_s, u""_s, u"egal"_s},
        {u"Z4"_s, u"Teil zweimal"_s, u""_s, u""_s, u""_s, u"x"_s},
    };
    QList<ImportRecord> records;
    int number = 1;
    for (const QStringList &fields : rows) {
        ImportRecord r;
        // Entry 0 of the record's fields is left alone. Fields after the end of a shorter row keep
        // what a new ImportRecord holds.
        for (qsizetype i = 0; i < fields.size(); ++i)
            r.field[std::size_t(i) + 1] = fields.at(i);
        r.source = fields.at(0);
        // Counted up before use, so the first record has line number 2, as below a row of
        // headings.
        r.lineNumber = ++number;
        records.append(r);
    }
    return records;
}

} // namespace

class TestImportGolden : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesAfterImportAreKnown();
};

void TestImportGolden::tablesAfterImportAreKnown()
{
    TempRoot root;
    DataPaths program;
    program.DataPath = root.dataPath();
    program.StartDirectory = root.path();
    // The folder name is added without a separator, so the data path has to end in one.
    program.FirmFolder = program.DataPath + u"VQ_FIRM01"_s;
    program.MasterDatabasePath = program.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
    // The folder has to be there before the database is created in it.
    root.mkdir(u"VQ_FIRM01"_s);
    QVERIFY(DatabaseSetup::createDatabase(program.MasterDatabasePath, DatabaseKind::Master).ok());
    {
        // The connection lives only in this block, so it is closed before the import opens its
        // own.
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        // The second K1 and the filled fields Dichte, Typ and Bemerkung show which record an
        // update takes and what it leaves alone.
        for (
            const QString &sql : {
                uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Dichte", "Typ") VALUES ('K1', 1.2, 'PA'))"_s,
                uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Dichte") VALUES ('K1', 3))"_s,
                uR"(INSERT INTO "Kunststoffstammdaten" ("Mat_ID", "Bemerkung", "Farbe_ID") VALUES ('K5', 'bleibt', 'F9'))"_s,
                uR"(INSERT INTO "Farben" ("Farbe_ID", "Farbe_Hersteller") VALUES ('F1', 'alt'))"_s,
                uR"(INSERT INTO "Verpackungskosten" ("Verp_ID_Nummer", "Laenge") VALUES ('V1', 10))"_s,
            })
            QVERIFY(db.exec(sql).ok());
    }

    CalcConfig config;
    config.Dezimaltrennung = u","_s;
    ImportDefinition &d = config.import;
    d.DatenFormat = u"FixedWidth"_s;
    // The place of a prefix decides the table: 1 plastics, 4 colours, 5 packaging, 6 additional
    // parts. Entry 0 is not used, and the blank entry 3 matches nothing.
    d.Zuordnung = {QString(), u"K"_s, QString(), u"   "_s, u"F"_s, u"V"_s, u"KZ"_s};
    int start = 1;
    for (int i = 1; i <= 10; ++i) {
        // Borders count from 1 and include the last character: field 1 runs from 1 to 8, field 2
        // from 9 to 24, field 10 from 79 to 86.
        d.FixedWidthColBorders[std::size_t(i)] = {double(start), qint16(start + widths[i - 1] - 1)};
        start += widths[i - 1];
    }
    QStringList lines;
    for (const QStringList &r : fixedWidthRows())
        lines.append(line(r));
    root.writeLines(u"VQ_MATDAT\\ARTLIST.TXT"_s, lines);
    ScriptedMessagePort port;
    ImportOptions options;
    // A fixed day, because rows without a date may be given today's, and the dump would then
    // change from day to day.
    options.today = QDate(2026, 12, 16);

    QStringList dump = resultLines(
        u"fixed-width list"_s, ImportRun::run(program, config, options, port, Progress::none()));

    // The workbook rows: extra fields, the cost basis given, the sort character removed.
    config.import.Zuordnung = {QString(), u"K"_s, QString(), QString(), u"F"_s, u"V"_s, u"Z"_s};
    // The same options serve the rest of the test, so the extra fields and the cost basis stay set
    // for both imports below.
    options.extraFields = true;
    options.costBasisOverride = true;
    options.costBasis = u"100"_s;
    // Both imports work on this one result, and it is printed once, after the second.
    ImportRunResult workbook;
    {
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        ImportRun::importRows(db, workbookRows(), config.import, options, u',', workbook,
                              Progress::none());
        // The same first three rows go in again, now without their first character: K1 and K9 are
        // looked up as 1 and 9, so they do not meet the records the import before wrote.
        options.removeSortCharacter = true;
        ImportRun::importRows(db, workbookRows().mid(0, 3), config.import, options, u',', workbook,
                              Progress::none());
    }
    dump += resultLines(u"workbook rows"_s, workbook);
    {
        // Opened after the writing connection is closed, so the dump shows what was really
        // committed.
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        dump += dumpTables(db);
    }

    if (const QString out = qEnvironmentVariable("FT_WRITE_GOLDEN"); !out.isEmpty()) {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file ends with a line break. Reading it back drops empty parts, so this adds no line
        // to the expected ones.
        f.write((dump.join(u'\n') + u'\n').toUtf8());
        // Skipping ends the test here, so a dump just written is not compared with the kept one or
        // counted as passed.
        QSKIP("dump written");
    }
    QFile golden(QStringLiteral(FT_TEST_DATA_DIR "/import/golden_import_dump.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QStringList expected =
        QString::fromUtf8(golden.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The lines both sides have are compared first, so a failure shows the first line that
    // differs. Comparing the sizes first would only give two numbers.
    for (qsizetype i = 0; i < std::min(dump.size(), expected.size()); ++i)
        QCOMPARE(dump.at(i), expected.at(i));
    QCOMPARE(dump.size(), expected.size());
}

// No windows are opened and messages go to the scripted port, so an application without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestImportGolden)
#include "tst_import_golden.moc"
