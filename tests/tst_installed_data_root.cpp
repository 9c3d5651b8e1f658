// The data root built from the shipped sources (data/ of the source tree):
// basic configuration, sample tables, machine hour rates, article lists, and
// the refusal and repeat of an installation.
#include "admin/csv_table.h"
#include "admin/data_root_setup.h"
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "import/import_run.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/table_record.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/folder_table.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// FT_SOURCE_DIR has to come from the build as a string literal. The path is fixed at compile time,
// so the source tree must still be in place when the test runs.
QString sourcesDir()
{
    return QStringLiteral(FT_SOURCE_DIR) + u"/data"_s;
}

// Folder number of the folder table for a folder name (VQ_SAMPLES = 1, VQ_FIRM01 = 2 …).
int folderNumber(const QString &folderName)
{
    for (int n = 1; n <= 11; ++n)
        if (FolderTableRowOf(n).Folder == folderName)
            return n;
    // Zero lies outside the numbers tried above and so means that no folder has this name.
    return 0;
}

// Points the program at one folder of the installed root. Data path and folder number are set
// first because ActivateFolderPaths is handed both. The caller owns config and passes the same
// object on to ReadCalcConfig where a test needs the configuration.
DataPaths programFor(const TempRoot &root, int folder, ConfigState &config)
{
    DataPaths program;
    program.DataPath = root.dataPath();
    config.folder.Firmenordner = qint16(folder);
    ActivateFolderPaths(program, config.folder);
    return program;
}

// Opens a read-only connection for this one count and drops it on return. An empty table gives 0,
// a failed open or query gives -1, so a failure cannot pass for the size of a sample file.
int recordCount(const DataPaths &program, const TableSchema &table)
{
    DatabaseConnection db(program, table.database, DatabaseConnection::Access::ReadOnly);
    if (!db.error().ok())
        return -1;
    QSqlQuery query(db.database());
    // A table name cannot be bound like a value, so it is quoted into the statement. A new query
    // stands before its first row, and next() must succeed before the count can be fetched.
    if (!query.exec(u"SELECT COUNT(*) FROM "_s + quotedIdentifier(table.name)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Reads the CSV source itself, not the installed database, to give sampleTablesLoaded something
// independent to compare with. A file that cannot be opened gives a default table, which that test
// catches by asking for rows.
CsvTable sampleTable(const QString &folder, const QString &table)
{
    QFile f(sourcesDir() + u"/samples/"_s + folder + u"/"_s + table + u".csv"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return CsvTable::parse(QString::fromUtf8(f.readAll()));
}

} // namespace

// Installs one data root and lets all tests work on it. Qt Test runs the slots in the order they
// are declared, so the read-only checks see the first installation, and the two tests that install
// again come last. A new test that changes the root belongs after the checks that rely on the
// shipped state.
class TestInstalledDataRoot : public QObject
{
    Q_OBJECT

private:
    TempRoot m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The last argument is the force flag. Without it an installation is accepted here because
        // the root is still new; the same call is refused later, in
        // installingAgainWithoutForceIsRefused. If this step fails, Qt Test runs none of the other
        // tests.
        const DataRootSetup::Result result =
            DataRootSetup::InitDataRoot(m_root.path(), sourcesDir(), false);
        QVERIFY2(result.ok, qPrintable(result.error));
    }

    // Takes the first two folders and the last of the eleven that folderNumber knows.
    void basicConfigurationReadsWithoutQuestion_data()
    {
        QTest::addColumn<int>("folder");
        QTest::newRow("VQ_SAMPLES") << 1;
        QTest::newRow("VQ_FIRM01") << 2;
        QTest::newRow("VQ_FIRM10") << 11;
    }

    void basicConfigurationReadsWithoutQuestion()
    {
        QFETCH(int, folder);
        ConfigState config;
        const DataPaths program = programFor(m_root, folder, config);
        ScriptedMessagePort port;
        ReadCalcConfig(config.calc, program, DialogTexts(), port);
        // The port counts what the reader asks. Zero means that the installed files were enough to
        // read the configuration without help from a user.
        QCOMPARE(port.questions(), 0);
        QCOMPARE(config.calc.ConfigFallbackFlag, qint16(0));
        QCOMPARE(config.calc.WaehrungsEinheit, u"EUR"_s);
        QCOMPARE(config.calc.Dezimaltrennung, u","_s);
        QCOMPARE(config.calc.Tausendertrennung, u"."_s);
        QCOMPARE(config.calc.Kalkulationsbasis, 100.0);
        QCOMPARE(config.calc.import.DatenFormat, u"EXCEL"_s);
        QCOMPARE(config.calc.IndividualDialog[0], u"-"_s);
        // Only the presence of these texts is checked, so their wording can change without
        // touching the test.
        QCOMPARE(config.calc.KalkulationsverwaltungText1[1].isEmpty(), false);
        QCOMPARE(config.calc.BaugruppenverwaltungText2[19].isEmpty(), false);
    }

    // File 04 carries one label per field of every master table, in the
    // schema's order, so the editor's columns and the labels line up.
    void fieldLabelsMatchTheSchema()
    {
        ConfigState config;
        const DataPaths program = programFor(m_root, 2, config);
        ScriptedMessagePort port;
        ReadCalcConfig(config.calc, program, DialogTexts(), port);
        for (const TableSchema &table : DatabaseSchema::tables()) {
            // Tables with a label number outside 1 to 14 are left out. The check also keeps the
            // number within the range used as an index below.
            if (table.labelTable < 1 || table.labelTable > 14)
                continue;
            // A field added to the schema without a label in the file fails here: 12 fields
            // against 11 labels, for instance.
            QCOMPARE(config.calc.TableFieldLabelCount[size_t(table.labelTable)],
                     qint16(table.fields.size()));
            QVERIFY2(!config.calc.TableFieldLabels[size_t(table.labelTable)][0].isEmpty(),
                     qPrintable(table.name));
        }
    }

    void sampleTablesLoaded_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("table");
        // The rows come from the files found on disk, so a new CSV file in either folder is tested
        // without a change here.
        for (const QString &folder : {u"VQ_SAMPLES"_s, u"VQ_FIRM01"_s}) {
            const QStringList files =
                QDir(sourcesDir() + u"/samples/"_s + folder).entryList({u"*.csv"_s}, QDir::Files);
            for (const QString &file : files) {
                // Cuts off ".csv": "Farben.csv" becomes "Farben", which must be the name of a
                // table in the schema.
                const QString table = file.chopped(4);
                QTest::newRow(qPrintable(folder + u"/"_s + table)) << folder << table;
            }
        }
    }

    void sampleTablesLoaded()
    {
        QFETCH(QString, folder);
        QFETCH(QString, table);
        const TableSchema *schema = DatabaseSchema::table(table);
        QVERIFY(schema);
        const CsvTable csv = sampleTable(folder, table);
        QVERIFY(!csv.rows.isEmpty());
        // Each column heading must name a field of the table; a misspelt heading is reported by
        // its name.
        for (const QString &name : csv.header)
            QVERIFY2(schema->field(name), qPrintable(name));
        ConfigState config;
        const DataPaths program = programFor(m_root, folderNumber(folder), config);
        // Equal counts show that no row was dropped and none was entered twice.
        QCOMPARE(recordCount(program, *schema), int(csv.rows.size()));
    }

    void samplesHaveTheAdvertisedSize()
    {
        ConfigState config;
        const DataPaths program = programFor(m_root, 1, config);
        // Lower limits leave room for more samples. A failed count of -1 falls below them too.
        QVERIFY(recordCount(program, *DatabaseSchema::table(u"SpritzgiessMaschinen1"_s)) >= 12);
        QVERIFY(recordCount(program, *DatabaseSchema::table(u"Kunststoffstammdaten"_s)) >= 30);
        QVERIFY(recordCount(program, *DatabaseSchema::table(u"Farben"_s)) >= 12);
    }

    // The lists are installed; the CSV sources of the workbooks stay behind.
    void articleListFolderHoldsTheListsOnly()
    {
        // Sorting by name makes the comparison independent of the file system. The order is
        // case-sensitive: capitals come before small letters, and the dot of "artlist.xls" before
        // the underscore of "artlist_long.xls".
        const QStringList files =
            QDir(m_root.file(u"VQ_MATDAT"_s)).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({u"ARTLIST.TXT"_s, u"artlist.xls"_s, u"artlist_long.xls"_s}));
    }

    // Every machine cost record gives a one-shift machine hour rate that a
    // moulding shop would recognise, and the machine tables hold the same
    // rates as a transfer would write.
    void machineHourRatesArePlausible_data()
    {
        QTest::addColumn<int>("folder");
        QTest::newRow("VQ_SAMPLES") << 1;
        QTest::newRow("VQ_FIRM01") << 2;
    }

    void machineHourRatesArePlausible()
    {
        QFETCH(int, folder);
        ConfigState config;
        const DataPaths program = programFor(m_root, folder, config);
        ScriptedMessagePort port;
        // The configuration must be read before the loop, which needs its Wartungskosten for every
        // rate.
        ReadCalcConfig(config.calc, program, DialogTexts(), port);
        DatabaseConnection db(program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        QVERIFY(db.error().ok());
        QList<TableRecord> records;
        QVERIFY(MachineCostRecords::readList(db, records, QLatin1Char(',')).ok());
        QVERIFY(!records.isEmpty());
        for (const TableRecord &record : records) {
            const MachineCostInputs in = machineCostInputs(record);
            const MachineHourRates rates =
                calculateMachineHourRates(in, config.calc.Wartungskosten);
            // Limits are per hour in the configured currency: 45.00 passes, 12.50 or 150.00 fails
            // and names the machine.
            QVERIFY2(rates.KH[0] >= 20.0f && rates.KH[0] <= 120.0f, qPrintable(in.Masch_Nr));
            QVERIFY2(rates.KH[4] > 0.0f && rates.KH[4] <= rates.KH[0], qPrintable(in.Masch_Nr));

            // Moulding machines and other machines are kept in different tables, with their own
            // names for the key and for the rate column. The three names below must be switched
            // together.
            const bool moulding = in.Spritzgiessmaschine;
            const QString table = moulding ? u"SpritzgiessMaschinen1"_s : u"Fertigung_Maschinen"_s;
            const QString key = moulding ? u"Masch_NR"_s : u"FT_MASCHINE_ID"_s;
            const QString full = moulding ? u"K_VOLL_S1"_s : u"FT_Maschine_Voll_S1"_s;
            QSqlQuery query(db.database());
            query.prepare(u"SELECT "_s + quotedIdentifier(full) + u" FROM "_s +
                          quotedIdentifier(table) + u" WHERE "_s + quotedIdentifier(key) +
                          u" = ?"_s);
            // The machine number is data and can be bound; the table and column names above cannot
            // and are quoted instead.
            query.addBindValue(in.Masch_Nr);
            QVERIFY(query.exec());
            // A machine with a cost record but no row in its machine table fails here.
            QVERIFY2(query.next(), qPrintable(in.Masch_Nr));
            // The calculated rate is a float and the stored one is read as a double, so exact
            // equality is not asked for. A calculated 45.125 against a stored 45.13 differs by
            // 0.005 and passes.
            QVERIFY(qAbs(query.value(0).toDouble() - double(rates.KH[0])) < 0.01);
        }
    }

    // The article lists fit the import definition of file 05: every row
    // matches a record type, in both the fixed-width and the workbook form.
    void articleListsMatchTheImportDefinition_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("extraFields");
        QTest::newRow("fixed width") << u"FixedWidth"_s << false;
        QTest::newRow("workbook") << u"EXCEL"_s << false;
        QTest::newRow("long workbook") << u"EXCEL"_s << true;
    }

    void articleListsMatchTheImportDefinition()
    {
        QFETCH(QString, format);
        QFETCH(bool, extraFields);
        ConfigState config;
        const DataPaths program = programFor(m_root, 2, config);
        ScriptedMessagePort port;
        ReadCalcConfig(config.calc, program, DialogTexts(), port);
        // Works on a copy in which only the format is replaced, so all three rows test the same
        // record types against a different form of the list.
        ImportDefinition definition = config.calc.import;
        definition.DatenFormat = format;
        const ArticleListRows rows = ImportRun::readSource(program, definition, extraFields, port);
        QVERIFY2(rows.read, qPrintable(rows.path));
        // Keeps the loop below from passing merely because few or no rows were read.
        QVERIFY(rows.records.size() >= 20);
        for (const ImportRecord &record : rows.records) {
            // Trimmed because a fixed-width column can be padded with blanks, which would spoil
            // the comparison of the beginnings.
            const QString key = record.field[1].trimmed();
            if (key.isEmpty())
                continue; // the empty row that ends a workbook
            bool matched = false;
            // The record types are numbered from 1 to 6. One fits when the key begins with its
            // assigned text: an assignment "AB" would take the key "AB123".
            for (int i = 1; i <= 6; ++i)
                matched = matched || key.startsWith(definition.Zuordnung[size_t(i)].trimmed());
            QVERIFY2(matched, qPrintable(key));
        }
    }

    void installingAgainWithoutForceIsRefused()
    {
        const DataRootSetup::Result result =
            DataRootSetup::InitDataRoot(m_root.path(), sourcesDir(), false);
        // A refusal must come with a message, not just a failed result.
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }

    // Compares the counts before and after a forced installation. Loading the samples a second
    // time must not add to them: 30 plastics have to stay 30 and not become 60.
    void forcedInstallKeepsRecordsSingle()
    {
        ConfigState config;
        const DataPaths program = programFor(m_root, 1, config);
        const TableSchema &plastics = *DatabaseSchema::table(u"Kunststoffstammdaten"_s);
        const TableSchema &costs = *DatabaseSchema::table(u"Maschinenkosten"_s);
        const int plasticsBefore = recordCount(program, plastics);
        const int costsBefore = recordCount(program, costs);
        const DataRootSetup::Result result =
            DataRootSetup::InitDataRoot(m_root.path(), sourcesDir(), true);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(recordCount(program, plastics), plasticsBefore);
        QCOMPARE(recordCount(program, costs), costsBefore);
        ScriptedMessagePort port;
        // The configuration must also still be complete after the second installation and readable
        // without a question.
        ReadCalcConfig(config.calc, program, DialogTexts(), port);
        QCOMPARE(port.questions(), 0);
        QCOMPARE(config.calc.WaehrungsEinheit, u"EUR"_s);
    }
};

QTEST_GUILESS_MAIN(TestInstalledDataRoot)
#include "tst_installed_data_root.moc"
