/*
 * Runs the command-line tool on a firm database and checks the machine cost commands rates,
 * transfer and bulk-update from outside: exit code, JSON output, error text and what is stored
 * afterwards. The tests build their own FirmDbFixture, fill it with records from machine(), start
 * the tool through run(), then read the tables back through the fixture and the kept values
 * through keptValues(). Tests that need known settings call prepareSettings() before the run,
 * because bulk-update keeps its values in config.cfi of the same data root. Several failure tests
 * compare records and settings with their state before the run, so a half-done update shows up.
 */
#include "calcconfig/config_state.h"
#include "calcconfig/write_calc_config.h"
#include "store/message_port.h"
#include "store/table_layout_file.h"
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/hot_journal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliMachineRates : public QObject
{
    Q_OBJECT

private:
    // Runs the command-line tool on the fixture's data root.
    static int run(const FirmDbFixture &fx, const QStringList &args, QJsonObject *json = nullptr,
                   QString *err = nullptr)
    {
        const CliRun r = runCli(QStringList{u"--data-root"_s, fx.root.path()} + args);
        if (json)
            *json = r.json();
        if (err)
            *err = QString::fromUtf8(r.err);
        return r.exitCode;
    }

    // Gives the field texts of one record with round numbers: 100000 / 10 / 2000 = 5 per hour for
    // depreciation. The tests expect a rate of 7.0; the remaining 2 equals 8 % on half the price,
    // 4000 / 2000. The injection flag decides which table a transfer writes to:
    // SpritzgiessMaschinen1 for 1, Fertigung_Maschinen for 0.
    static QHash<QString, QString> machine(const QString &number, bool injection)
    {
        return {{u"Masch_Nr"_s, number},
                {u"Spritzgiessmaschine"_s, injection ? u"1"_s : u"0"_s},
                {u"Grundpreis"_s, u"100000"_s},
                {u"Zinsen"_s, u"8"_s},
                {u"Kalk_Abschr_1S_J"_s, u"10"_s},
                {u"Stunden_1S"_s, u"2000"_s}};
    }

    // Settings as a user left them: bulk update value 1 is 20 and 13 is 4.5;
    // the calculation base configuration sets the maintenance mode.
    static void prepareSettings(const FirmDbFixture &fx, int maintenanceMode)
    {
        // VQ_INIT must exist before config.cfi can be written; bulkUpdateFailedWrite relies on it
        // being absent. The helper returns void because a failing QVERIFY returns from the
        // function it stands in.
        fx.root.mkdir(u"VQ_INIT"_s);
        fx.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        ConfigState config;
        // The slots are numbered like the rows of bulk-update, from 1 to 15. Slot 0 of the 16 is
        // not a row, and the argument 0=5 is refused.
        config.layout.C310Autowerte[1] = 20;
        config.layout.C310Autowerte[13] = 4.5f;
        config.calc.Wartungskosten = qint16(maintenanceMode);
        SilentMessagePort silent;
        QVERIFY(WriteTableLayout(config.layout, fx.state.DataPath).ok);
        QVERIFY(WriteCalcConfig(config.calc, fx.state.FirmFolder).ok());
    }

    static std::array<float, 16> keptValues(const FirmDbFixture &fx)
    {
        ConfigState config;
        DataPaths program = fx.state;
        ReadTableLayout(config.layout, program.DataPath);
        return config.layout.C310Autowerte;
    }

private Q_SLOTS:
    void ratesTransferBulkUpdate()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        fx.root.mkdir(u"VQ_INIT"_s); // where the bulk update keeps its values
        const qint64 id = fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(u"F1"_s, false));

        QJsonObject json;
        QCOMPARE(
            run(fx, {u"rates"_s, u"--folder"_s, u"2"_s, u"--id"_s, QString::number(id)}, &json), 0);
        const QJsonArray records = json.value(u"records"_s).toArray();
        QCOMPARE(records.size(), 1);
        const QJsonObject first = records.first()
                                      .toObject()
                                      .value(u"results"_s)
                                      .toObject()
                                      .value(u"shiftModels"_s)
                                      .toArray()
                                      .first()
                                      .toObject();
        QCOMPARE(first.value(u"KH"_s).toDouble(), 7.0);

        // Mode all serves both target tables in one run: M1 goes to the injection machines, F1 to
        // the other table, one record each.
        QCOMPARE(run(fx, {u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"all"_s}, &json), 0);
        QCOMPARE(json.value(u"SpritzgiessMaschinen1"_s).toInt(), 1);
        QCOMPARE(json.value(u"Fertigung_Maschinen"_s).toInt(), 1);

        // Numbers are given with a decimal comma. Without an ID the update reaches both records,
        // whatever their machine kind, hence the count of 2.
        QCOMPARE(run(fx, {u"bulk-update"_s, u"--folder"_s, u"2"_s, u"14=0,25"_s}, &json), 0);
        QCOMPARE(json.value(u"count"_s).toInt(), 2);
        for (const TableRecord &r : fx.all(u"Maschinenkosten"_s))
            QCOMPARE(r.single(u"Strom_/_KWh"_s), 0.25f);
    }

    // The values given are kept in config.cfi beside the remembered ones of
    // the rows not given; only the rows given change the records.
    void bulkUpdateKeepsValues_data()
    {
        // Both cases also give 13=2,5; lastRow is the second argument. In mode 0 row 15 is not
        // given and must stay at its default, in mode 1 it must come back as the 1.5 given.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<float>("kept15");
        QTest::newRow("mode 0") << 0 << u"14=0,25"_s << TableLayoutSettings::C310Defaults[15];
        QTest::newRow("mode 1") << 1 << u"15=1,5"_s << 1.5f;
    }

    void bulkUpdateKeepsValues()
    {
        QFETCH(int, mode);
        QFETCH(QString, lastRow);
        QFETCH(float, kept15);
        FirmDbFixture fx;
        prepareSettings(fx, mode);
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));

        QJsonObject json;
        QCOMPARE(run(fx, {u"bulk-update"_s, u"--folder"_s, u"2"_s, u"13=2,5"_s, lastRow}, &json),
                 0);
        QCOMPARE(json.value(u"count"_s).toInt(), 1);
        const std::array<float, 16> kept = keptValues(fx);
        QCOMPARE(kept[1], 20.0f);
        QCOMPARE(kept[13], 2.5f);
        QCOMPARE(kept[14], mode == 1 ? TableLayoutSettings::C310Defaults[14] : 0.25f);
        QCOMPARE(kept[15], kept15);
        const QJsonArray values = json.value(u"values"_s).toArray();
        // The output has 15 values for rows 1 to 15, so entry i belongs to slot i + 1: entry 12 is
        // slot 13 with 2.5. Slot 0 is not reported.
        QCOMPARE(values.size(), 15);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(float(values.at(i).toDouble()), kept[std::size_t(i) + 1]);

        const TableRecord rec = fx.all(u"Maschinenkosten"_s).first();
        QCOMPARE(rec.single(u"Wasser_K/E"_s), 2.5f);
        QCOMPARE(rec.single(u"Kalk_Abschr_1S_J"_s), 10.0f); // row 1 not given
        // Row 15 lands in Wartung only in mode 1; in mode 0 the field keeps the 0 of a record
        // added without it.
        QCOMPARE(rec.single(u"Wartung"_s), mode == 1 ? 1.5f : 0.0f);
    }

    // A refused argument stops the run before anything is kept or changed.
    void bulkUpdateRefusedKeepsEverything_data()
    {
        QTest::addColumn<QStringList>("rows");
        // The good row 1=5 comes first, so applying the rows one by one would turn
        // Kalk_Abschr_1S_J from 10 into 5 before the second row is refused.
        QTest::newRow("not a number after a good row") << QStringList{u"1=5"_s, u"13=viel"_s};
        QTest::newRow("maintenance row in mode 0") << QStringList{u"1=5"_s, u"15=3"_s};
        QTest::newRow("row 0") << QStringList{u"0=5"_s};
    }

    void bulkUpdateRefusedKeepsEverything()
    {
        QFETCH(QStringList, rows);
        FirmDbFixture fx;
        prepareSettings(fx, 0);
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        // Compared as raw bytes and checked not to be empty, since an empty result on both sides
        // would compare equal and prove nothing.
        const QByteArray before = fx.root.readBytes(u"VQ_INIT/USER/config.cfi"_s);
        QVERIFY(!before.isEmpty());

        QString err;
        QCOMPARE(
            run(fx, QStringList{u"bulk-update"_s, u"--folder"_s, u"2"_s} + rows, nullptr, &err), 1);
        QVERIFY(err.startsWith(u"ftconfig-cli: "_s));
        QCOMPARE(fx.root.readBytes(u"VQ_INIT/USER/config.cfi"_s), before);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).first().single(u"Kalk_Abschr_1S_J"_s), 10.0f);
    }

    // config.cfi cannot be written (no VQ_INIT folder): reported, and the
    // records are left as they were.
    void bulkUpdateFailedWrite()
    {
        // prepareSettings() is not called, so nothing in this test creates VQ_INIT. The 10 at the
        // end shows that a failed write of the settings does not leave the new value 5 in the
        // record.
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        QString err;
        QCOMPARE(run(fx, {u"bulk-update"_s, u"--folder"_s, u"2"_s, u"1=5"_s}, nullptr, &err), 1);
        QVERIFY(err.contains(u"config.cfi"_s));
        QCOMPARE(fx.all(u"Maschinenkosten"_s).first().single(u"Kalk_Abschr_1S_J"_s), 10.0f);
    }

    // The database cannot take the update: the run fails and neither the
    // records nor the kept values in config.cfi change.
    void bulkUpdateFailedDatabaseKeepsEverything_data()
    {
        QTest::addColumn<bool>("readOnlyFile"); // else locked by another program
        QTest::newRow("read-only file") << true;
        QTest::newRow("locked") << false;
    }

    void bulkUpdateFailedDatabaseKeepsEverything()
    {
        QFETCH(bool, readOnlyFile);
        FirmDbFixture fx;
        prepareSettings(fx, 0);
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        const QByteArray before = fx.root.readBytes(u"VQ_INIT/USER/config.cfi"_s);
        // The option --folder 2 stands for VQ_FIRM01, so this is the database file the run below
        // opens.
        const QString native = fx.root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s);

        int exitCode = -1;
        QString err;
        {
            // A second connection under its own name plays the other program. It lives in this
            // inner block because Qt wants every QSqlDatabase and QSqlQuery using the connection
            // gone before removeDatabase() is called.
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            other.setDatabaseName(native);
            QVERIFY(other.open());
            QSqlQuery hold(other);
            // The permissions are taken away after the other connection is open. BEGIN IMMEDIATE
            // takes SQLite's write lock at once, without a first write, while other connections
            // can still read, so the run can see the records but not change them.
            if (readOnlyFile)
                QFile::setPermissions(native, QFile::ReadOwner | QFile::ReadUser);
            else
                QVERIFY(hold.exec(u"BEGIN IMMEDIATE"_s));
            exitCode = run(fx, {u"bulk-update"_s, u"--folder"_s, u"2"_s, u"1=5"_s, u"13=2,5"_s},
                           nullptr, &err);
            // Frees the lock before the fixture reads the file again. In the read-only case no
            // transaction is open, so this statement has no effect.
            hold.exec(u"ROLLBACK"_s);
            other.close();
        }
        QSqlDatabase::removeDatabase(u"other"_s);
        // Gives the owner write access back for the fixture, which still uses the file below.
        QFile::setPermissions(native, QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(exitCode, 1);
        QVERIFY2(err.contains(readOnlyFile ? u"read-only"_s : u"locked"_s), qPrintable(err));
        QCOMPARE(fx.root.readBytes(u"VQ_INIT/USER/config.cfi"_s), before);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).first().single(u"Kalk_Abschr_1S_J"_s), 10.0f);
    }

    // A price stored beyond single precision (by another program) gives no
    // rate: the record is named and left out, the others are calculated.
    void numberBeyondSingleIsNamedAndSkipped()
    {
        FirmDbFixture fx;
        const qint64 bad = fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(u"M2"_s, true));
        // 1e300 lies far beyond the largest float, about 3.4e38, and would become infinite when
        // narrowed. Plain SQL puts it into the column as another program could.
        QVERIFY(
            fx.master()
                ->exec(u"UPDATE \"Maschinenkosten\" SET \"Grundpreis\" = 1e300 WHERE ID = %1"_s.arg(
                    bad))
                .ok());

        QJsonObject json;
        QString err;
        // A skipped record does not make the run fail: the exit code stays 0, and the record is
        // reported twice, in the skipped array and in the error text.
        QCOMPARE(run(fx, {u"rates"_s, u"--folder"_s, u"2"_s}, &json, &err), 0);
        const QJsonArray records = json.value(u"records"_s).toArray();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first()
                     .toObject()
                     .value(u"inputs"_s)
                     .toObject()
                     .value(u"Masch_Nr"_s)
                     .toString(),
                 u"M2"_s);
        const QJsonArray skipped = json.value(u"skipped"_s).toArray();
        QCOMPARE(skipped.size(), 1);
        QCOMPARE(skipped.first().toObject().value(u"ID"_s).toString(), QString::number(bad));
        QVERIFY(skipped.first().toObject().value(u"reason"_s).toString().contains(u"Grundpreis"_s));
        QVERIFY2(err.contains(u"ID %1 (machine M1)"_s.arg(bad)), qPrintable(err));

        // Asked for by its ID, the record is a failure.
        QCOMPARE(run(fx, {u"rates"_s, u"--folder"_s, u"2"_s, u"--id"_s, QString::number(bad)},
                     nullptr, &err),
                 1);
        QVERIFY2(err.contains(u"Grundpreis"_s), qPrintable(err));

        // The transfer writes the other record and no infinite rate.
        QCOMPARE(
            run(fx, {u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"all"_s}, &json, &err), 0);
        QCOMPARE(json.value(u"SpritzgiessMaschinen1"_s).toInt(), 1);
        QCOMPARE(json.value(u"leftOut"_s).toArray().size(), 1);
        QVERIFY2(err.contains(u"ID %1 (machine M1) not transferred"_s.arg(bad)), qPrintable(err));
        const QList<TableRecord> machines = fx.all(u"SpritzgiessMaschinen1"_s);
        QCOMPARE(machines.size(), 1);
        QCOMPARE(machines.first().text(u"Masch_Nr"_s), u"M2"_s);
        QCOMPARE(machines.first().single(u"K_VOLL_S1"_s), 7.0f);
        // Asked for alone, the record leaves nothing else to transfer and the run fails. The table
        // still holds just M2 from the transfer before.
        QCOMPARE(run(fx,
                     {u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"single"_s, u"--id"_s,
                      QString::number(bad)},
                     nullptr, &err),
                 1);
        QCOMPARE(fx.all(u"SpritzgiessMaschinen1"_s).size(), 1);
    }

    // A record just made by "new" has no machine number and sorts first: the
    // run over all records passes it over, transfers the others and says so.
    void transferAllSkipsRecordWithoutNumber()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"F1"_s, false));
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        // Spritzgiessmaschine is not set either, and the record is counted below under
        // Fertigung_Maschinen, not under the injection machines.
        fx.add(u"Maschinenkosten"_s, {}); // "new": every field at its default
        QJsonObject json;
        QString err;
        QCOMPARE(
            run(fx, {u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"all"_s}, &json, &err), 0);
        QCOMPARE(json.value(u"Fertigung_Maschinen"_s).toInt(), 1);
        QCOMPARE(json.value(u"SpritzgiessMaschinen1"_s).toInt(), 1);
        const QJsonObject without = json.value(u"withoutNumber"_s).toObject();
        QCOMPARE(without.value(u"Fertigung_Maschinen"_s).toInt(), 1);
        QCOMPARE(without.value(u"SpritzgiessMaschinen1"_s).toInt(), 0);
        QVERIFY2(err.contains(u"1 machine cost records without a machine number skipped for "
                              "Fertigung_Maschinen"_s),
                 qPrintable(err));
        QCOMPARE(fx.all(u"Fertigung_Maschinen"_s).size(), 1);
    }

    // A writer killed in the middle of a change left its journal: reading
    // commands roll it back and read, instead of failing as read-only.
    void ratesAfterKilledWriter()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        const QString native = fx.root.file(u"VQ_FIRM01/ZUNTARFT_FIRM01.MDB"_s);
        // SQLite keeps its rollback journal beside the database, under the same name plus
        // -journal. A journal left with a change half done has to be rolled back before anything
        // is read, and that needs write access. Its disappearance at the end shows that the
        // rollback took place.
        QVERIFY(leaveHotJournal(native));

        QJsonObject json;
        QString err;
        QCOMPARE(run(fx, {u"rates"_s, u"--folder"_s, u"2"_s}, &json, &err), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(json.value(u"records"_s).toArray().size(), 1);
        QVERIFY(!QFile::exists(native + u"-journal"_s));
    }

    // Each case must end with exit code 1 and a single line of error text. The fixture gets no
    // records, so ID 77 matches nothing, and prepareSettings() is not called either.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("bad mode") << QStringList{u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s,
                                                 u"some"_s};
        QTest::newRow("single without id")
            << QStringList{u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"single"_s};
        QTest::newRow("unknown id")
            << QStringList{u"rates"_s, u"--folder"_s, u"2"_s, u"--id"_s, u"77"_s};
        QTest::newRow("maintenance row in mode 0")
            << QStringList{u"bulk-update"_s, u"--folder"_s, u"2"_s, u"15=3"_s};
        QTest::newRow("refused number")
            << QStringList{u"bulk-update"_s, u"--folder"_s, u"2"_s, u"1=zehn"_s};
        QTest::newRow("missing database") << QStringList{u"rates"_s, u"--folder"_s, u"5"_s};
    }

    void failures()
    {
        QFETCH(QStringList, args);
        FirmDbFixture fx;
        QString err;
        QCOMPARE(run(fx, args, nullptr, &err), 1);
        QVERIFY(err.startsWith(u"ftconfig-cli: "_s));
        QCOMPARE(err.trimmed().count(u'\n'), 0);
    }
};

QTEST_GUILESS_MAIN(TestCliMachineRates)
#include "tst_cli_machine_rates.moc"
