/*
 * Tests writing one set of panel values into all Maschinenkosten records, using a new firm
 * database in each test that needs one. The values and the marks that select them travel as two
 * arrays with the same index, and the mode decides whether the fifteenth row takes part. apply
 * changes the records, applyWithMessage adds the closing message, and applyPanel and applyAndKeep
 * also keep the values in config.cfi. The database tests add records through the fixture, run one
 * of these calls and look at what is stored afterwards. The later ones check that records and
 * settings change together or not at all.
 */
#include "calcconfig/config_state.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "store/table_layout_file.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"
#include "support/scripted_progress.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace MachineCostBulkUpdate;

namespace {

// One value per row at its zero-based index: 2 goes to Kalk_Abschr_3S_J (7), 9 to Stunden_5S
// (7200), 10 to Zinsen (7.5), 11 to Miete_/_FE (4.25), 13 to Strom_/_KWh (0.09) and 14 to Wartung
// (3). All fifteen differ, so a value that lands in the wrong field is noticed.
std::array<float, MaxRows> someValues()
{
    return {5, 6, 7, 8, 9, 1800, 3600, 5400, 6300, 7200, 7.5f, 4.25f, 2.5f, 0.09f, 3};
}

// Marks the fifteenth row too, which mode 0 has to leave out in spite of its mark.
std::array<bool, MaxRows> allMarked()
{
    std::array<bool, MaxRows> m{};
    m.fill(true);
    return m;
}

} // namespace

// QTest runs the private slots as test functions. A slot ending in _data only supplies the rows
// for the slot of the same name, which then runs once per row.
class TestMachineCostBulkUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the test functions; QTest runs none of them if this step fails or is
    // skipped.
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    // Pins the row order the value and mark arrays rely on: if a row moved, a typed value would
    // end up in another field.
    void rowTable()
    {
        QCOMPARE(rowCount(0), 14);
        QCOMPARE(rowCount(1), 15);
        QCOMPARE(rows()[11].field, u"Miete_/_FE"_s);
        QCOMPARE(rows()[13].field, u"Strom_/_KWh"_s);
        // Rent starts out marked, while the rows at 12 and 14 change nothing until the user marks
        // them.
        QVERIFY(rows()[11].checkedAtStart);
        QVERIFY(!rows()[12].checkedAtStart);
        QVERIFY(!rows()[14].checkedAtStart);
    }

    // Labels are put together from numbered C301 texts and the currency. rowLabel counts from 1
    // where rows() counts from 0, so row 14 here is the electricity price found at rows()[13].
    void labels()
    {
        DialogTexts t;
        t.setText(u"C301"_s, 17, u"Abschreibung"_s);
        t.setText(u"C301"_s, 14, u"Schicht"_s);
        t.setText(u"C301"_s, 63, u"Strom"_s);
        t.setText(u"C301"_s, 66, u"Wartung"_s);
        t.setText(u"C301"_s, 68, u"Jahr"_s);
        t.setText(u"C301"_s, 69, u"Invest"_s);
        // Text 17, the shift number 2 and text 14 give "Abschreibung / 2 Schicht".
        QCOMPARE(rowLabel(2, t, u"EUR"_s), u"Abschreibung / 2 Schicht"_s);
        QCOMPARE(rowLabel(14, t, u"EUR"_s), u"Strom [EUR/kWh]"_s);
        QCOMPARE(rowLabel(15, t, u"EUR"_s), u"Wartung (% Jahr/Invest)"_s);
    }

    void maintenanceModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("wartung");
        QTest::newRow("mode 0 leaves Wartung") << 0 << 11.0f;
        QTest::newRow("mode 1 sets Wartung") << 1 << 3.0f;
    }

    // The records start with Wartung 11 and all rows are marked in both modes, so the mode alone
    // decides whether Wartung becomes 3 or remains 11.
    void maintenanceModes()
    {
        QFETCH(int, mode);
        QFETCH(float, wartung);
        FirmDbFixture fx;
        for (const QString &n : {u"1"_s, u"2"_s, u"3"_s})
            fx.add(u"Maschinenkosten"_s,
                   {{u"Masch_Nr"_s, n}, {u"Wartung"_s, u"11"_s}, {u"Grundpreis"_s, u"5"_s}});
        auto db = fx.master();
        const Result r = apply(*db, allMarked(), someValues(), mode, Progress::none());
        QVERIFY(r.error.ok());
        QCOMPARE(r.count, 3);
        for (const TableRecord &rec : fx.all(u"Maschinenkosten"_s)) {
            QCOMPARE(rec.single(u"Kalk_Abschr_3S_J"_s), 7.0f);
            QCOMPARE(rec.single(u"Stunden_5S"_s), 7200.0f);
            QCOMPARE(rec.single(u"Miete_/_FE"_s), 4.25f);
            QCOMPARE(rec.single(u"Strom_/_KWh"_s), 0.09f);
            QCOMPARE(rec.single(u"Wartung"_s), wartung);
            // Grundpreis belongs to no row of the panel, so it keeps its 5 while the fields around
            // it change.
            QCOMPARE(rec.single(u"Grundpreis"_s), 5.0f);
        }
    }

    // The value of an unmarked row is passed along but ignored: Zinsen keeps 8 although the array
    // holds 7.5 for it, and Stunden_1S remains null instead of becoming 0.
    void onlyMarkedRows()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}, {u"Zinsen"_s, u"8"_s}});
        std::array<bool, MaxRows> marked{};
        marked[13] = true; // electricity price only
        auto db = fx.master();
        QCOMPARE(apply(*db, marked, someValues(), 1, Progress::none()).count, 1);
        const TableRecord rec = fx.all(u"Maschinenkosten"_s).first();
        QCOMPARE(rec.single(u"Strom_/_KWh"_s), 0.09f);
        QCOMPARE(rec.single(u"Zinsen"_s), 8.0f);
        QVERIFY(rec.isNull(u"Stunden_1S"_s));
    }

    // The {} passed as marks is an array of false values. No field is selected, yet both records
    // count as updated and the closing message still appears.
    void noMarkStillCounts()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}});
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"2"_s}});
        DialogTexts t;
        t.setText(u"C301"_s, 26, u"Hinweis"_s);
        t.setText(u"C301"_s, 27, u"Datensätze aktualisiert"_s);
        ScriptedMessagePort port;
        auto db = fx.master();
        QCOMPARE(applyWithMessage(*db, {}, someValues(), 0, t, port, Progress::none()).count, 2);
        QCOMPARE(port.log.size(), 1);
        // The title is the prefix VARENO- with text 26, and the message is the count followed by
        // text 27.
        QCOMPARE(port.log.first().title, u"VARENO-Hinweis"_s);
        QCOMPARE(port.log.first().text, u"2 Datensätze aktualisiert"_s);
    }

    // A cancel keeps the records updated before it and says how far the run
    // came; the rest keep their values. With five records each is a step.
    void cancelKeepsUpdatedRecords_data()
    {
        // The number of records done before the cancel: 0 stops ahead of the first one, and a
        // negative number never cancels.
        QTest::addColumn<int>("cancelAfter");
        QTest::addColumn<int>("updated");
        QTest::newRow("before the first record") << 0 << 0;
        QTest::newRow("after two records") << 2 << 2;
        QTest::newRow("never") << -1 << 5;
    }
    void cancelKeepsUpdatedRecords()
    {
        QFETCH(int, cancelAfter);
        QFETCH(int, updated);
        FirmDbFixture fx;
        for (int n = 1; n <= 5; ++n)
            fx.add(u"Maschinenkosten"_s,
                   {{u"Masch_Nr"_s, QString::number(n)}, {u"Zinsen"_s, u"8"_s}});
        DialogTexts t;
        t.setText(u"C301"_s, 27, u"Datensätze aktualisiert"_s);
        std::array<bool, MaxRows> marked{};
        marked[10] = true; // Zinsen
        ScriptedMessagePort port;
        ScriptedProgress progress(cancelAfter);
        {
            auto db = fx.master();
            const Result r = applyWithMessage(*db, marked, someValues(), 0, t, port, progress);
            QVERIFY(r.error.ok());
            QCOMPARE(r.count, qint64(updated));
            // The total covers all five records even if the run stops early, since the message
            // sets the updated count against it.
            QCOMPARE(r.total, qint64(5));
            QCOMPARE(r.cancelled, cancelAfter >= 0);
        }
        // Sorted by Masch_Nr, so index i is record i + 1. After a cancel at 2, records 1 and 2
        // hold 7.5 and records 3 to 5 still hold 8.
        const QList<TableRecord> records = fx.all(u"Maschinenkosten"_s, u"Masch_Nr"_s);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(records.at(i).single(u"Zinsen"_s), i < updated ? 7.5f : 8.0f);
        QCOMPARE(progress.steps.size(), updated);
        // A complete run shows the count line alone. A cancelled one adds a second line with the
        // updated and total counts, within the same single message.
        QString text = QString::number(updated) + u" Datensätze aktualisiert"_s;
        if (cancelAfter >= 0)
            text += u"\n"_s + MessageTexts::builtIn(MessageTexts::RecordsCancelled, u".GER"_s)
                                  .arg(updated)
                                  .arg(5);
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.first().text, text);
    }

    // Having no records is not an error: the run succeeds with a count of 0.
    void emptyTable()
    {
        FirmDbFixture fx;
        auto db = fx.master();
        const Result r = apply(*db, allMarked(), someValues(), 1, Progress::none());
        QVERIFY(r.error.ok());
        QCOMPARE(r.count, 0);
    }

    // Apply keeps the values of every row the panel has, marked or not, in the
    // table layout settings file; the panel shows them again after a restart.
    void applyKeepsValues_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("kept15");
        // C310Defaults is read at 15 for the value that the zero-based array holds at 14, so this
        // is compared with shown[14] below.
        QTest::newRow("mode 0: value 15 stays") << 0 << TableLayoutSettings::C310Defaults[15];
        QTest::newRow("mode 1: value 15 kept") << 1 << 3.0f;
    }

    // Follows the values through the settings file into a second ConfigState. The first fourteen
    // come back although only the electricity price is marked. The fifteenth comes back as typed
    // in mode 1 only; mode 0 leaves the default in place.
    void applyKeepsValues()
    {
        QFETCH(int, mode);
        QFETCH(float, kept15);
        FirmDbFixture fx;
        // config.cfi can be written only if VQ_INIT exists; failedWriteIsToldAndChangesNothing
        // leaves the folder out to force the failure.
        fx.root.mkdir(u"VQ_INIT"_s);
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}, {u"Zinsen"_s, u"8"_s}});
        ConfigState config; // as after a login without a settings file
        const std::array<float, MaxRows> typed = someValues();
        std::array<bool, MaxRows> marked{};
        marked[13] = true; // only the electricity price goes into the records
        ScriptedMessagePort port;
        auto db = fx.master();
        const Result r = applyPanel(*db, marked, typed, mode, config.layout, fx.state.DataPath,
                                    DialogTexts(), port, Progress::none());
        QVERIFY(r.error.ok());
        QCOMPARE(r.count, 1);
        QCOMPARE(port.log.size(), 1); // the closing message only
        const TableRecord rec = fx.all(u"Maschinenkosten"_s).first();
        QCOMPARE(rec.single(u"Strom_/_KWh"_s), 0.09f);
        QCOMPARE(rec.single(u"Zinsen"_s), 8.0f);

        // Plays the next program start: a new state that gets the values from the file alone.
        ConfigState restarted;
        DataPaths program = fx.state;
        QVERIFY(ReadTableLayout(restarted.layout, program.DataPath));
        const std::array<float, MaxRows> shown = rememberedValues(restarted.layout);
        for (int i = 0; i < 14; ++i)
            QCOMPARE(shown[std::size_t(i)], typed[std::size_t(i)]);
        QCOMPARE(shown[14], kept15);
        // The layout in memory has to agree with the file, or the panel would show other values
        // before a restart than after it.
        QCOMPARE(rememberedValues(config.layout), shown);
    }

    // The settings cannot be written (no VQ_INIT folder): the user is told,
    // and the records are left as they were, so that values and records agree.
    void failedWriteIsToldAndChangesNothing()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}, {u"Zinsen"_s, u"8"_s}});
        ConfigState config;
        // Taken before the run, because a failed write must leave the values in memory unchanged
        // as well.
        const std::array<float, MaxRows> remembered = rememberedValues(config.layout);
        ScriptedMessagePort port;
        auto db = fx.master();
        const Result r = applyPanel(*db, allMarked(), someValues(), 0, config.layout,
                                    fx.state.DataPath, DialogTexts(), port, Progress::none());
        QVERIFY(!r.error.ok());
        QCOMPARE(r.count, 0);
        // The error takes the place of the closing message, so the user is not told of a success
        // too.
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.first().title, u"VARENO-Error"_s);
        QVERIFY(port.log.first().text.contains(u"config.cfi"_s));
        QVERIFY(!QFile::exists(fx.root.file(u"VQ_INIT/USER/config.cfi"_s)));
        QCOMPARE(fx.all(u"Maschinenkosten"_s).first().single(u"Zinsen"_s), 8.0f);
        QCOMPARE(rememberedValues(config.layout), remembered);
    }

    // The database fails the update or its commit: neither the records nor
    // the kept values change (config.cfi stays byte for byte).
    void failedDatabaseChangesNeither_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only") << u"read-only"_s;
        QTest::newRow("locked by a writer") << u"locked"_s;
        QTest::newRow("commit refused by a reader") << u"reader"_s;
    }

    void failedDatabaseChangesNeither()
    {
        QFETCH(QString, how);
        // The two lock cases depend on SQLite's file locking, while the read-only case has a
        // statement for either kind of database.
        if (how != u"read-only"_s)
            FT_SQLITE_FILE_ONLY();
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}, {u"Zinsen"_s, u"8"_s}});
        fx.root.mkdir(u"VQ_INIT"_s);
        ConfigState config;
        // Writes the file beforehand, so that there are bytes to compare and a failed run has
        // something it could wrongly replace.
        QVERIFY(WriteTableLayout(config.layout, fx.state.DataPath).ok);
        const QByteArray before = fx.root.readBytes(u"VQ_INIT/USER/config.cfi"_s);
        const std::array<float, MaxRows> remembered = rememberedValues(config.layout);

        ScriptedMessagePort port;
        Result r;
        {
            // A second connection that gets in the way of the run. It and its query end with this
            // block, because removeDatabase must not be called while a QSqlDatabase or a query
            // still uses the connection.
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            other.setDatabaseName(fx.root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s));
            QVERIFY(other.open());
            QSqlQuery hold(other);
            auto db = fx.master();
            if (how == u"read-only"_s && db->isServer())
                QVERIFY(db->exec(u"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"_s).ok());
            else if (how == u"read-only"_s)
                QVERIFY(db->exec(u"PRAGMA query_only = 1"_s).ok());
            else if (how == u"locked"_s)
                QVERIFY(hold.exec(u"BEGIN IMMEDIATE"_s));
            else
                QVERIFY(hold.exec(u"BEGIN"_s) &&
                        hold.exec(u"SELECT count(*) FROM \"Maschinenkosten\""_s) && hold.next());
            r = applyPanel(*db, allMarked(), someValues(), 0, config.layout, fx.state.DataPath,
                           DialogTexts(), port, Progress::none());
            // The SELECT is still open at its first row; it is finished first, then ROLLBACK gives
            // up the lock.
            hold.finish();
            hold.exec(u"ROLLBACK"_s);
            other.close();
        }
        QSqlDatabase::removeDatabase(u"other"_s);

        QVERIFY(!r.error.ok());
        QCOMPARE(r.count, 0);
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.first().title, u"VARENO-Error"_s);
        QCOMPARE(fx.root.readBytes(u"VQ_INIT/USER/config.cfi"_s), before);
        QCOMPARE(rememberedValues(config.layout), remembered);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).first().single(u"Zinsen"_s), 8.0f);
    }

    // The kept values reach config.cfi only after the records are committed:
    // while the commit waits (a reader holds the file), the file on the disk
    // still holds the old values, so a run stopped there leaves both as they
    // were. The commit then fails: neither changes.
    void valuesReachTheFileOnlyAfterTheCommit()
    {
        FT_SQLITE_FILE_ONLY();
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}, {u"Zinsen"_s, u"8"_s}});
        fx.root.mkdir(u"VQ_INIT"_s);
        ConfigState config;
        QVERIFY(WriteTableLayout(config.layout, fx.state.DataPath).ok);
        const QString cfi = fx.root.file(u"VQ_INIT/USER/config.cfi"_s);
        const QByteArray before = readFileBytes(cfi);

        // The watcher thread and the test both use these three, hence the atomics.
        std::atomic<bool> watching{true};
        std::atomic<bool> sawOther{false};
        std::atomic<int> looks{0};
        // Reads the file over and over while the run is blocked and remembers whether its bytes
        // ever differed from before. A failed open does not count as a difference.
        std::thread watcher([&] {
            while (watching) {
                QFile f(cfi);
                if (f.open(QIODevice::ReadOnly) && f.readAll() != before)
                    sawOther = true;
                ++looks;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        PanelResult r;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"reader"_s);
            other.setDatabaseName(fx.root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s));
            QVERIFY(other.open());
            QSqlQuery hold(other);
            QVERIFY(hold.exec(u"BEGIN"_s) &&
                    hold.exec(u"SELECT count(*) FROM \"Maschinenkosten\""_s) && hold.next());
            auto db = fx.master();
            // applyAndKeep takes no message port; its outcome is read from r.update.
            r = applyAndKeep(*db, allMarked(), someValues(), 0, config.layout, fx.state.DataPath,
                             Progress::none());
            hold.finish();
            hold.exec(u"ROLLBACK"_s);
            other.close();
        }
        QSqlDatabase::removeDatabase(u"reader"_s);
        // The watcher loops until this flag is cleared, so clearing it has to come before the
        // join, which would otherwise wait forever.
        watching = false;
        watcher.join();
        // Shows that there was time to watch: more than 10 looks with 5 ms of sleep between them
        // mean at least 50 ms.
        QVERIFY(looks > 10);
        QVERIFY(!r.update.error.ok());
        QVERIFY(!sawOther);
        QCOMPARE(readFileBytes(cfi), before);
        // After the failed commit the folder holds config.cfi alone, with no other file left
        // beside it, hidden or not.
        QCOMPARE(QDir(fx.root.file(u"VQ_INIT/USER"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"config.cfi"_s});

        // Without the reader the values and the records change together.
        auto db = fx.master();
        // With the lock gone the same call goes through: config.cfi gets new bytes and the layout
        // keeps 5 as its first value.
        r = applyAndKeep(*db, allMarked(), someValues(), 0, config.layout, fx.state.DataPath,
                         Progress::none());
        QVERIFY2(r.update.error.ok(), qPrintable(r.update.error.message));
        QVERIFY(readFileBytes(cfi) != before);
        QCOMPARE(rememberedValues(config.layout)[0], someValues()[0]);
    }

    // Puts a table in place that has Zinsen but lacks other fields of the panel. The run has to
    // end with MissingField and no partial update: Zinsen could be written, yet keeps 8 instead of
    // becoming 7.5.
    void missingFieldWritesNothing()
    {
        FirmDbFixture fx;
        {
            auto db = fx.master();
            QVERIFY(db->exec(u"ALTER TABLE \"Maschinenkosten\" RENAME TO \"alt\""_s).ok());
            QVERIFY(db->exec(u"CREATE TABLE \"Maschinenkosten\" ("_s +
                             TestBackend::rowIdColumnSql() +
                             u"\"Masch_Nr\" VARCHAR(50), \"Zinsen\" REAL)"_s)
                        .ok());
            QVERIFY(db->exec(u"INSERT INTO \"Maschinenkosten\" (\"Masch_Nr\", \"Zinsen\") "
                             u"VALUES ('1', 8)"_s)
                        .ok());
        }
        auto db = fx.master();
        const Result r = apply(*db, allMarked(), someValues(), 0, Progress::none());
        QCOMPARE(r.error.code, DbError::Code::MissingField);
        QCOMPARE(r.count, 0);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).first().single(u"Zinsen"_s), 8.0f);
    }
};

// Creates a QCoreApplication without a GUI, so the tests need no display. The .moc include below
// supplies the meta-object code of a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestMachineCostBulkUpdate)
#include "tst_machine_cost_bulk_update.moc"
