/*
 * Exercises the master-data layer from schema lookup and text conversion up to saving and reading
 * records in databases under a temporary root. Tests that touch a database build their own
 * TempRoot and paths, create what they need and then open a connection; the class itself holds no
 * state. A value travels from typed text through FieldValue into a TableRecord, then through
 * TableRecords to the database and back. Later tests put a missing, damaged, read-only,
 * half-written or locked database in the way and check the error code. Functions ending in _data
 * supply the rows for the test of the same name.
 */
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/database_setup.h"
#include "masterdata/field_value.h"
#include "masterdata/folder_databases.h"
#include "masterdata/table_records.h"
#include "store/data_paths.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"
#include "support/hot_journal.h"
#include "support/temp_root.h"
#include "support/test_backend.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

class TestDatabaseLayer : public QObject
{
    Q_OBJECT

private:
    // Makes the folder and fills in the paths but creates no database, so missingThings can start
    // from an empty folder. The caller has to keep root alive for as long as it uses the paths.
    DataPaths folderState(const TempRoot &root) const
    {
        DataPaths s;
        s.DataPath = root.dataPath();
        // The folder name is appended directly, so dataPath() has to end with a separator.
        s.FirmFolder = s.DataPath + u"VQ_FIRM01"_s;
        // The stored paths use backslashes, while the tests look at the same file through
        // root.file() with forward slashes. Both spellings must lead to one file on the platform
        // the test runs on.
        s.MasterDatabasePath = s.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
        s.ProjectDatabasePath = s.FirmFolder + u"\\VQ_PROJECTS_FIRM01.MDB"_s;
        s.DocumentDatabasePath = s.FirmFolder + u"\\VARENO_FIRM01_DMS.mdb"_s;
        root.mkdir(u"VQ_FIRM01"_s);
        TestBackend::useServerFor(root, u"VQ_FIRM01"_s);
        return s;
    }

private Q_SLOTS:
    // Qt Test calls this before the test functions and runs none of them if it fails, so the
    // backend is checked once for all.
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    void machineCostFieldOrder()
    {
        // The lower-case spelling is deliberate input: createAndRoundTrip expects the same table
        // as "Maschinenkosten", so the lookup has to ignore case.
        const TableSchema *t = DatabaseSchema::table(u"maschinenkosten"_s);
        QVERIFY(t);
        QCOMPARE(t->fields.size(), 41);
        // Spot checks along the list: a field inserted, dropped or moved shifts the positions
        // after it and makes one of these comparisons fail. With 41 fields the last index is 40,
        // so "ID" follows directly on the field at 39.
        QCOMPARE(t->fields.at(0).name, u"Masch_Nr"_s);
        QCOMPARE(t->fields.at(2).type, FieldType::YesNo);
        QCOMPARE(t->fields.at(15).name, u"Miete_/_FE"_s);
        QCOMPARE(t->fields.at(20).name, u"Stunden_1S"_s);
        QCOMPARE(t->fields.at(29).name, u"Kalk_Abschr_5S_J"_s);
        QCOMPARE(t->fields.at(35).name, u"Wartung"_s);
        QCOMPARE(t->fields.at(39).name, u"Var_Zusatzbezeichnung2"_s);
        QCOMPARE(t->fields.last().name, u"ID"_s);
    }

    // A function called slots compiles only with Qt's keyword macros switched off, since the macro
    // of that name would otherwise erase it. That is also why the section above has to be declared
    // with Q_SLOTS.
    void slots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("database");
        QTest::addColumn<int>("fieldCount");
        // A field count of -1 means that the number of fields is not checked for this row.
        QTest::newRow("1") << 1 << u"SpritzgiessMaschinen1"_s << u"Masch_NR"_s << 0 << -1;
        QTest::newRow("6") << 6 << u"Kunststoffstammdaten"_s << u"Mat_ID"_s << 0 << -1;
        QTest::newRow("13") << 13 << u"Fertigung_Personal"_s << u"Personal_ID"_s << 0 << -1;
        QTest::newRow("14") << 14 << u"projects_single_parts"_s << u"Angebotsnummer"_s << 1 << 28;
        QTest::newRow("15") << 15 << u"projects_components"_s << u"Baugruppe_Nr"_s << 1 << 19;
    }

    void slots()
    {
        QFETCH(int, slot);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(int, database);
        QFETCH(int, fieldCount);
        const TableSchema *t = DatabaseSchema::tableBySlot(slot);
        QVERIFY(t);
        QCOMPARE(t->name, table);
        QCOMPARE(t->keyField, key);
        // The enum is compared by its number, so reordering its values breaks these rows even if
        // the tables stay where they are.
        QCOMPARE(int(t->database), database);
        QVERIFY(t->indexOf(key) >= 0);
        if (fieldCount > 0)
            QCOMPARE(t->fields.size(), fieldCount);
        // Slot numbers have gaps: 11 belongs to no table, and the lookup answers with null instead
        // of a neighbouring table. Callers have to test the pointer.
        QVERIFY(!DatabaseSchema::tableBySlot(11));
    }

    void conversion_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        // The field type passes through the test data as an int and is cast back to FieldType in
        // conversion().
        const int single = int(FieldType::Single);
        // A decimal point is accepted even though the configured separator is a comma. The reverse
        // does not hold: with a point configured, "1,5" is refused below.
        QTest::newRow("invariant") << single << u"1234.5"_s << u","_s << true << QVariant(1234.5);
        QTest::newRow("german comma")
            << single << u"1234,5"_s << u","_s << true << QVariant(1234.5);
        QTest::newRow("blanks") << single << u" 0,25 "_s << u","_s << true << QVariant(0.25);
        QTest::newRow("comma not configured")
            << single << u"1,5"_s << u"."_s << false << QVariant();
        // There is no thousands grouping. With both characters present the text is refused, not
        // read as 1234.5 or 1.2345.
        QTest::newRow("both separators") << single << u"1.234,5"_s << u","_s << false << QVariant();
        QTest::newRow("garbage") << single << u"abc"_s << u","_s << false << QVariant();
        // Empty text is no number and is not turned into 0. A text field does accept it, as the
        // last row of valuesRoundTrip shows.
        QTest::newRow("empty") << single << QString() << u","_s << false << QVariant();
        // The number is rounded to single precision and then held as a double, so 0.1 becomes
        // about 0.10000000149 and not the double nearest to 0.1.
        QTest::newRow("single precision")
            << single << u"0.1"_s << u","_s << true << QVariant(double(0.1f));
        // A decimal part is allowed for an integer when it is zero: "3,0" gives 3.
        QTest::newRow("integer") << int(FieldType::Integer) << u"3,0"_s << u","_s << true
                                 << QVariant(3);
        // Yes is stored as -1 and no as 0, so code that tests for 1 would miss a yes.
        QTest::newRow("yes") << int(FieldType::YesNo) << u"Wahr"_s << u","_s << true
                             << QVariant(-1);
        QTest::newRow("no") << int(FieldType::YesNo) << u"0"_s << u","_s << true << QVariant(0);
        // Day comes first in the typed form and the stored form is ISO text: day 3, month 2
        // becomes 2024-02-03. A swapped order would give 2024-03-02.
        QTest::newRow("german date")
            << int(FieldType::Date) << u"3.2.2024"_s << u","_s << true << QVariant(u"2024-02-03"_s);
        QTest::newRow("bad date") << int(FieldType::Date) << u"32.1.2024"_s << u","_s << false
                                  << QVariant();
        // A counter takes no typed value, not even a well-formed number, because the database
        // assigns it.
        QTest::newRow("counter") << int(FieldType::Counter) << u"1"_s << u","_s << false
                                 << QVariant();
    }

    void conversion()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        const Field f{.name = u"F"_s, .type = FieldType(type)};
        // Only the first character of the separator is passed, so a row with an empty separator
        // would break at(0).
        const FieldValue::Conversion c = FieldValue::fromText(f, text, separator.at(0));
        QCOMPARE(c.ok(), accepted);
        // Refused rows carry an empty variant as filler; the value of a failed conversion is not
        // compared.
        if (accepted)
            QCOMPARE(c.value, stored);
    }

    // Numbers beyond single precision are refused with that reason; the
    // largest single-precision number still fits.
    void singleRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason"); // empty: accepted
        QTest::newRow("1e300") << u"1e300"_s << u"out of range"_s;
        QTest::newRow("negative") << u"-1e39"_s << u"out of range"_s;
        QTest::newRow("german comma") << u"5,5e38"_s << u"out of range"_s;
        // Single precision ends near 3.4028e38, so 3.4e38 still fits while 5.5e38 and 1e39 do not.
        // The limit applies to the magnitude, hence the same number with a minus sign in the next
        // row.
        QTest::newRow("largest single") << u"3.4e38"_s << QString();
        QTest::newRow("smallest single") << u"-3,4e38"_s << QString();
    }

    void singleRange()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        const Field f{.name = u"Grundpreis"_s, .type = FieldType::Single};
        const FieldValue::Conversion c = FieldValue::fromText(f, text, u',');
        QCOMPARE(c.ok(), reason.isEmpty());
        QVERIFY2(c.error.contains(reason), qPrintable(c.error));
    }

    // A number stored beyond single precision (by another program) is told
    // apart from every number that fits.
    void storedSingle_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<float>("value");
        // Null and text that is no number both count as 0 and as fitting. An empty result is
        // thereby reserved for numbers that are too large.
        QTest::newRow("null") << QVariant() << true << 0.0f;
        QTest::newRow("number") << QVariant(2.5) << true << 2.5f;
        QTest::newRow("text") << QVariant(u"abc"_s) << true << 0.0f;
        QTest::newRow("1e300") << QVariant(1e300) << false << 0.0f;
        QTest::newRow("-1e300") << QVariant(-1e300) << false << 0.0f;
    }

    void storedSingle()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, fits);
        QFETCH(float, value);
        const std::optional<float> v = FieldValue::storedSingle(stored);
        QCOMPARE(v.has_value(), fits);
        // For a number that does not fit, toSingle() gives infinity where storedSingle() gives no
        // value. A caller of toSingle() therefore has to test for infinity itself.
        if (fits)
            QCOMPARE(*v, value);
        else
            QVERIFY(std::isinf(FieldValue::toSingle(stored)));
    }

    void textTooLong()
    {
        // The size is an inclusive limit in characters: five fit, and the sixth makes the
        // conversion fail instead of being cut off.
        const Field f{.name = u"Masch_Nr"_s, .type = FieldType::Text, .size = 5};
        QVERIFY(FieldValue::fromText(f, u"12345"_s, u',').ok());
        QVERIFY(!FieldValue::fromText(f, u"123456"_s, u',').ok());
    }

    void createAndRoundTrip()
    {
        TempRoot root;
        const DataPaths state = folderState(root);
        QStringList created;
        QVERIFY(DatabaseSetup::createFolderDatabases(state, &created).ok());
        QVERIFY(created.contains(u"Maschinenkosten"_s));
        QVERIFY(created.contains(u"projects_components"_s));
        // The document database exists as a file only when the backend works with files; on a
        // server the same call must leave none behind.
        QCOMPARE(QFile::exists(root.file(u"VQ_FIRM01/VARENO_FIRM01_DMS.mdb"_s)),
                 !TestBackend::onServer());

        // A second run keeps what is there.
        created.clear();
        // The list names only what a run has created, so it stays empty when the databases and
        // tables are already there. It is cleared first so that names from the first run cannot
        // hide this.
        QVERIFY(DatabaseSetup::createFolderDatabases(state, &created).ok());
        QVERIFY(created.isEmpty());

        DatabaseConnection db(state, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        QVERIFY2(db.isOpen(), qPrintable(db.error().message));
        const TableSchema &plastics = *DatabaseSchema::table(u"Kunststoffstammdaten"_s);
        TableRecord r(plastics, u',');
        // The quote in the key would end an SQL string literal if the value were pasted into the
        // statement. The same key is used for the search below.
        QVERIFY(r.setText(u"Mat_ID"_s, u"K'47"_s).ok());
        QVERIFY(r.setText(u"Dichte"_s, u"1,2"_s).ok());
        // A refused text leaves the record as it was: the density read back further down is still
        // 1.2 from the line before.
        QCOMPARE(r.setText(u"Dichte"_s, u"viel"_s).code, DbError::Code::Refused);
        QVERIFY(TableRecords::save(db, r).ok());
        // Saving gives the record its row id and ends its new state, which is why rowId() can be
        // used from here on.
        QVERIFY(!r.isNew());

        std::optional<qint64> found;
        QVERIFY(TableRecords::findFirst(db, plastics, u"Mat_ID"_s, u"K'47"_s, found).ok());
        QCOMPARE(found, r.rowId());
        // The record starts without a table; read() binds it to the schema passed in and fills it.
        TableRecord back;
        QVERIFY(TableRecords::read(db, plastics, *found, back).ok());
        QCOMPARE(back.single(u"Dichte"_s), 1.2f);
        // This field was not set before saving. It stays null in the database, and single()
        // reports null as 0, so only isNull() tells the two apart.
        QVERIFY(back.isNull(u"Schuettfaktor"_s));
        QCOMPARE(back.single(u"Schuettfaktor"_s), 0.0f);

        // The variable still holds the row id of the previous hit. A search without a match
        // succeeds and has to clear it, otherwise the caller would go on with the old record.
        QVERIFY(TableRecords::findFirst(db, plastics, u"Mat_ID"_s, u"K47"_s, found).ok());
        QVERIFY(!found);
    }

    // Every field type keeps its value exactly, through a single read and a
    // read of the whole table, on either backend; names with / and % too.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("single") << u"Kunststoffstammdaten"_s << u"Dichte"_s << u"0,1"_s;
        // This is the upper end of single precision. A detour through fewer digits could round it
        // beyond the range or change its last places.
        QTest::newRow("single, largest")
            << u"Kunststoffstammdaten"_s << u"Dichte"_s << u"3.4028234e38"_s;
        QTest::newRow("single, name with /")
            << u"Maschinenkosten"_s << u"Strom_/_KWh"_s << u"0,2345"_s;
        QTest::newRow("single, name with %")
            << u"Maschinenkosten"_s << u"Stromanteil_%"_s << u"-12,5"_s;
        QTest::newRow("yes") << u"SpritzgiessMaschinen3"_s << u"Roboter"_s << u"ja"_s;
        QTest::newRow("no") << u"SpritzgiessMaschinen3"_s << u"Reinraum"_s << u"0"_s;
        // The lowest 32-bit integer, -2^31: it has no positive counterpart, so code that negates
        // it or drops the sign on the way would show here.
        QTest::newRow("integer") << u"SpritzgiessMaschinen2"_s << u"Heizzonen"_s
                                 << u"-2147483648"_s;
        QTest::newRow("date") << u"SpritzgiessMaschinen2"_s << u"Letzte_Wartung"_s
                              << u"24.12.2026"_s;
        // One date field holds a plain date as well as a date with a time. The time has to
        // survive, and the row above must not gain one.
        QTest::newRow("date and time")
            << u"SpritzgiessMaschinen2"_s << u"Letzte_Wartung"_s << u"2026-12-24 13:45:07"_s;
        // The text mixes both kinds of line end, quotes, a backslash, characters that look like
        // SQL placeholders or wildcards, and non-ASCII letters. The 5000 characters behind them
        // reach well past the length of an ordinary short text field.
        QTest::newRow("memo") << u"SpritzgiessMaschinen2"_s << u"Bemerkung"_s
                              << u"Zeile 1\nÄußerst \"wichtig\" 'x' \\ ?1 $1 %_\r\n€"_s +
                                     QString(5000, u'z');
        QTest::newRow("text") << u"Peripherie"_s << u"Bezeichnung"_s << u"Förderband 'B' ?"_s;
        QTest::newRow("text, empty") << u"Peripherie"_s << u"Bezeichnung"_s << QString();
    }

    void valuesRoundTrip()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, text);
        TempRoot root;
        const DataPaths state = folderState(root);
        QVERIFY(DatabaseSetup::createFolderDatabases(state).ok());
        DatabaseConnection db(state, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        QVERIFY2(db.isOpen(), qPrintable(db.error().message));
        const TableSchema &schema = *DatabaseSchema::table(table);
        TableRecord r(schema, u',');
        // The key is filled for whichever table the row names, so that the record can be found and
        // sorted by it.
        QVERIFY(r.setText(schema.keyField, u"K1"_s).ok());
        QVERIFY(r.setText(field, text).ok());
        // Taken before saving, this is the converted value and not the typed text. The comparisons
        // below therefore test storage alone: "24.12.2026" is expected back in the form fromText()
        // gave it.
        const QVariant stored = r.value(field);
        QVERIFY(TableRecords::save(db, r).ok());

        TableRecord one;
        QVERIFY(TableRecords::read(db, schema, *r.rowId(), one).ok());
        QList<TableRecord> all;
        const DbError readError = TableRecords::readAll(db, schema, schema.keyField, all, u',');
        QVERIFY2(readError.ok(), qPrintable(readError.message));
        QCOMPARE(all.size(), 1);
        QCOMPARE(*all.at(0).rowId(), *r.rowId());
        // The single read and the read of the whole table are separate calls, so the result of
        // both is checked against the same value.
        for (const QVariant &back : {one.value(field), all.at(0).value(field)}) {
            // Numbers are compared after conversion to one type, because a backend may return them
            // in a different variant type than the record held.
            switch (schema.field(field)->type) {
            case FieldType::Single:
                QCOMPARE(back.toDouble(), stored.toDouble()); // bit for bit
                break;
            case FieldType::Integer:
            case FieldType::YesNo:
                QCOMPARE(back.toLongLong(), stored.toLongLong());
                break;
            default:
                QCOMPARE(back.toString(), stored.toString());
                // Qt treats a null string and an empty string as equal, so the comparison above
                // cannot tell them apart. This line checks that null stays null and empty stays
                // empty.
                QCOMPARE(back.isNull(), stored.toString().isNull());
                break;
            }
        }
    }

    // A record keeps what it saved, whatever the spelling asked for, and
    // saves of different fields in turn each write their own fields.
    void savedValuesAndAlternatingSaves()
    {
        TempRoot root;
        const DataPaths state = folderState(root);
        QVERIFY(DatabaseSetup::createFolderDatabases(state).ok());
        DatabaseConnection db(state, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        const TableSchema &plastics = *DatabaseSchema::table(u"Kunststoffstammdaten"_s);

        QList<qint64> ids;
        // Records 0 and 2 set only the key, records 1 and 3 also the density. A statement prepared
        // for one set of fields and reused for the other would store wrong or missing values.
        for (int i = 0; i < 4; ++i) {
            TableRecord r(plastics, u',');
            QVERIFY(r.setText(u"Mat_ID"_s, u"K%1"_s.arg(i)).ok());
            // Every other record also sets a number: the statements alternate.
            if (i % 2)
                QVERIFY(r.setText(u"dichte"_s, u"1,5"_s).ok());
            QVERIFY(TableRecords::save(db, r).ok());
            // Field names are found in any letter case: the value was set as "Mat_ID" and is asked
            // for as "MAT_ID". It is read from the saved record itself, without going back to the
            // database.
            QCOMPARE(r.text(u"MAT_ID"_s), u"K%1"_s.arg(i));
            QCOMPARE(r.single(u"Dichte"_s), i % 2 ? 1.5f : 0.0f);
            ids.append(*r.rowId());
        }

        // Read back, changed in one field, saved: the others stay.
        TableRecord back;
        // Index 1 is record K1, which was saved with a density of 1.5.
        QVERIFY(TableRecords::read(db, plastics, ids.at(1), back).ok());
        QCOMPARE(back.text(u"mat_id"_s), u"K1"_s);
        QVERIFY(back.setText(u"Dichte"_s, u"2"_s).ok());
        QCOMPARE(back.single(u"DICHTE"_s), 2.0f); // the change, before it is saved
        QVERIFY(TableRecords::save(db, back).ok());
        // Saving clears the list of changes but must move the new value into the record; dropping
        // both would bring back 1.5 in the next line.
        QVERIFY(!back.hasChanges());
        QCOMPARE(back.single(u"Dichte"_s), 2.0f);

        QList<TableRecord> all;
        QVERIFY(TableRecords::readAll(db, plastics, u"Mat_ID"_s, all, u',').ok());
        QCOMPARE(all.size(), 4);
        // Sorted by key, the records are K0 to K3. K1 was changed from 1.5 to 2, K3 kept 1.5, and
        // K0 and K2 have no density and so read as 0.
        const QList<float> density{0.0f, 2.0f, 0.0f, 1.5f};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(all.at(i).text(u"Mat_ID"_s), u"K%1"_s.arg(i));
            QCOMPARE(all.at(i).single(u"Dichte"_s), density.at(i));
        }
    }

    // The databases the windows reach are those of the folder active at the
    // moment they open one, not of the folder active when they were made.
    void folderDatabasesFollowTheActiveFolder()
    {
        TempRoot root;
        DataPaths paths;
        paths.DataPath = root.dataPath();
        FolderSettings folder;
        // The folder name carries a number one lower than the setting: 2 leads to VQ_FIRM01 and 3,
        // further down, to VQ_FIRM02.
        folder.Firmenordner = 2;
        ActivateFolderPaths(paths, folder);
        root.mkdir(u"VQ_FIRM01"_s);
        TestBackend::useServerFor(root, u"VQ_FIRM01"_s);
        QVERIFY(DatabaseSetup::createFolderDatabases(paths).ok());
        // Built once and not rebuilt after the switch. Later changes have to reach it through
        // paths, so a copy taken here would fail the test.
        const FolderDatabases databases(paths);

        const auto first =
            databases.open(DatabaseKind::Project, DatabaseConnection::Access::ReadWrite);
        QVERIFY2(first->isOpen(), qPrintable(first->error().message));
        QCOMPARE(databases.path(DatabaseKind::Project),
                 root.dataPath() + u"VQ_FIRM01\\VQ_PROJECTS_FIRM01.MDB"_s);

        folder.Firmenordner = 3;
        // The first connection is still open during the switch; only calls made after this point
        // look in the new folder.
        ActivateFolderPaths(paths, folder);
        QCOMPARE(databases.path(DatabaseKind::Master),
                 root.dataPath() + u"VQ_FIRM02\\ZUNTARFT_FIRM02.MDB"_s);
        const auto second =
            databases.open(DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        // VQ_FIRM02 was not created, whereas VQ_FIRM01 has a master database. This error therefore
        // proves that the new folder was searched. A failed open still returns an object, which
        // carries the error.
        QCOMPARE(second->error().code, DbError::Code::MissingDatabase);
    }

    void missingThings()
    {
        TempRoot root;
        const DataPaths state = folderState(root);
        DatabaseConnection none(state, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        QCOMPARE(none.error().code, DbError::Code::MissingDatabase);
        // SQLite by default creates a file that it cannot find. A reading connection must not do
        // so, or a mistyped folder would look like an empty database.
        QVERIFY(!QFile::exists(root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s)));

        // A database without the table, then with a table that lacks a field.
        {
            // The inner block closes this connection before the next one opens the same database.
            std::unique_ptr<DatabaseConnection> raw =
                DatabaseConnection::create(state.MasterDatabasePath, DatabaseKind::Master);
            QVERIFY(raw->isOpen());
            QVERIFY(raw->exec(u"CREATE TABLE \"Farben\" (\"Farbe_ID\" VARCHAR(50))"_s).ok());
        }
        DatabaseConnection db(state, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        QVERIFY(db.isOpen());
        const TableSchema &plastics = *DatabaseSchema::table(u"Kunststoffstammdaten"_s);
        std::optional<qint64> found;
        // A missing table is an error of its own and not a search without a match, which would
        // return success and an empty result.
        QCOMPARE(TableRecords::findFirst(db, plastics, u"Mat_ID"_s, u"x"_s, found).code,
                 DbError::Code::MissingTable);

        const TableSchema &colours = *DatabaseSchema::table(u"Farben"_s);
        TableRecord r(colours, u',');
        QVERIFY(r.setText(u"Farbe_ID"_s, u"F1"_s).ok());
        // setText() checks against the schema in the program, so it accepts a field that the table
        // in the database lacks. The gap shows only when the record is saved.
        QVERIFY(r.setText(u"Farbe_Kosten_/kg"_s, u"2,5"_s).ok());
        const DbError e = TableRecords::save(db, r);
        QCOMPARE(e.code, DbError::Code::MissingField);
        QVERIFY(e.message.contains(u"Farbe_Kosten_/kg"_s));
        // Starting at -1 shows that the 0 below was written by count().
        qint64 n = -1;
        QVERIFY(TableRecords::count(db, colours, n).ok());
        QCOMPARE(n, 0); // no partial record
    }

    void garbageFile()
    {
        FT_SQLITE_FILE_ONLY();
        TempRoot root;
        const DataPaths state = folderState(root);
        // These bytes lack the header of an SQLite file. SQLite itself looks at the content only
        // on first access, so the connection has to read something while opening in order to
        // report this.
        root.writeBytes(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s, QByteArray(4096, 'x'));
        DatabaseConnection db(state, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        QVERIFY(!db.isOpen());
        QCOMPARE(db.error().code, DbError::Code::NotADatabase);
        // The file must stay byte for byte as it was, since it may be someone's data in another
        // format.
        QCOMPARE(root.readBytes(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s), QByteArray(4096, 'x'));
    }

    void readOnlyFile()
    {
        FT_SQLITE_FILE_ONLY();
        TempRoot root;
        const DataPaths state = folderState(root);
        QVERIFY(DatabaseSetup::createFolderDatabases(state).ok());
        const QString native = root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s);
        // The permissions change only after the databases exist. The test relies on an account
        // that is bound by them; a superuser could still write.
        QFile::setPermissions(native, QFile::ReadOwner | QFile::ReadUser);
        DatabaseConnection db(state, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        // The error is there before any statement has run, so a caller learns at opening that it
        // cannot save.
        QCOMPARE(db.error().code, DbError::Code::ReadOnly);
        DatabaseConnection reader(state, DatabaseKind::Master,
                                  DatabaseConnection::Access::ReadOnly);
        QVERIFY(reader.isOpen());
        // Write access is given back before root goes out of scope, because Windows does not
        // delete a file that is marked read-only.
        QFile::setPermissions(native, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A writer killed in the middle of a change leaves a journal that must be
    // rolled back first: a reading connection does that and then reads.
    void hotJournalRolledBackOnRead()
    {
        FT_SQLITE_FILE_ONLY();
        TempRoot root;
        const DataPaths state = folderState(root);
        QVERIFY(DatabaseSetup::createFolderDatabases(state).ok());
        const QString native = root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s);
        // The journal has to exist before the first connection opens, since recovery happens when
        // the database is first read.
        QVERIFY(leaveHotJournal(native));

        DatabaseConnection reader(state, DatabaseKind::Master,
                                  DatabaseConnection::Access::ReadOnly);
        QVERIFY2(reader.isOpen(), qPrintable(reader.error().message));
        // The table belongs to the interrupted change and must be gone, while a table created
        // before it is still there. SQLite removes the journal once the rollback is complete.
        // Recovery writes to the file, so even this ReadOnly connection needs write access to it.
        QCOMPARE(reader.requireTable(u"Unfinished"_s).code, DbError::Code::MissingTable);
        QVERIFY(reader.requireTable(u"Maschinenkosten"_s).ok());
        QVERIFY(!QFile::exists(native + u"-journal"_s));
    }

    // Without write access the change cannot be rolled back: the error says so
    // instead of calling the database read-only, and the journal stays.
    void hotJournalOnReadOnlyFile()
    {
        FT_SQLITE_FILE_ONLY();
        TempRoot root;
        const DataPaths state = folderState(root);
        QVERIFY(DatabaseSetup::createFolderDatabases(state).ok());
        const QString native = root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s);
        QVERIFY(leaveHotJournal(native));
        // This comes after leaveHotJournal(), which has to write to the database itself.
        QFile::setPermissions(native, QFile::ReadOwner | QFile::ReadUser);

        DatabaseConnection reader(state, DatabaseKind::Master,
                                  DatabaseConnection::Access::ReadOnly);
        QVERIFY(!reader.isOpen());
        QCOMPARE(reader.error().code, DbError::Code::ReadOnly);
        QVERIFY2(reader.error().message.contains(u"unfinished change"_s),
                 qPrintable(reader.error().message));
        // The journal is the only record of the state before the change. Without it the
        // half-written pages would pass for finished ones.
        QVERIFY(QFile::exists(native + u"-journal"_s));
        QFile::setPermissions(native, QFile::ReadOwner | QFile::WriteOwner);
    }

    void lockedDatabase()
    {
        FT_SQLITE_FILE_ONLY();
        TempRoot root;
        const DataPaths state = folderState(root);
        QVERIFY(DatabaseSetup::createFolderDatabases(state).ok());
        const QString native = root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s);
        {
            // A plain Qt connection under its own name plays the other program and holds the lock
            // independently of DatabaseConnection.
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            other.setDatabaseName(native);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // With a rollback journal an exclusive transaction keeps out readers as well as
            // writers.
            QVERIFY(lock.exec(u"BEGIN EXCLUSIVE"_s));

            DatabaseConnection db(state, DatabaseKind::Master,
                                  DatabaseConnection::Access::ReadWrite);
            // The lock may show while opening or only at the first statement, depending on whether
            // opening reads the file. Either is accepted, as long as the code is Locked.
            const DbError e = db.isOpen() ? db.exec(u"DELETE FROM \"Farben\""_s) : db.error();
            QCOMPARE(e.code, DbError::Code::Locked);
            QVERIFY(lock.exec(u"ROLLBACK"_s));
            other.close();
        }
        // Qt wants all handles and queries of a connection gone before it is removed. The block
        // above ends their lifetime first.
        QSqlDatabase::removeDatabase(u"other"_s);
    }
};

// Runs with a QCoreApplication, so no display is needed. The include below brings in the moc
// output, which a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database_layer.moc"
