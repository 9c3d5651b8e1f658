/*
 * Runs the transfer of machine cost records into the two machine tables on a fixture database and
 * checks what arrives. Records with the injection flag set belong in SpritzgiessMaschinen1, the
 * others in Fertigung_Maschinen. A test fills Maschinenkosten and often a target table, runs
 * either the transfer over a list read beforehand or the one that reads the database as it goes,
 * then checks the Result, the messages and the stored fields. Scripted message and progress
 * objects stand in for dialogs, so a cancel falls at a known step. The expected rates rest on the
 * numbers in machine().
 */
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_rate_transfer.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"
#include "support/scripted_progress.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace MachineRateTransfer;

namespace {

// A machine cost record: 100000 base price, 8 % interest, 10 years, hours
// 2000 … 8000 gives KH(1) = 7 and KH(2) = 3.5; wartung adds to VH.
QHash<QString, QString> machine(const QString &number, bool injection,
                                const QString &wartung = u"0"_s)
{
    // Both rates named above come from one yearly cost: 7 × 2000 hours and 3.5 × 4000 hours are
    // each 14000. Changing price, interest, years or hours here shifts the 7, 3.5 and 9 that the
    // tests below expect. The flag is what picks the target table.
    return {{u"Masch_Nr"_s, number},
            {u"Bezeichnung"_s, u"Maschine "_s + number},
            {u"Spritzgiessmaschine"_s, injection ? u"1"_s : u"0"_s},
            {u"S_Kraft_KN"_s, u"800"_s},
            {u"Grundpreis"_s, u"100000"_s},
            {u"Zinsen"_s, u"8"_s},
            {u"Kalk_Abschr_1S_J"_s, u"10"_s},
            {u"Kalk_Abschr_2S_J"_s, u"10"_s},
            {u"Kalk_Abschr_3S_J"_s, u"10"_s},
            {u"Kalk_Abschr_4S_J"_s, u"10"_s},
            {u"Kalk_Abschr_5S_J"_s, u"10"_s},
            {u"Stunden_1S"_s, u"2000"_s},
            {u"Stunden_2S"_s, u"4000"_s},
            {u"Stunden_3S"_s, u"6000"_s},
            {u"Stunden_4S"_s, u"7000"_s},
            {u"Stunden_5S"_s, u"8000"_s},
            {u"Wartung"_s, wartung}};
}

// The machine cost records and machine tables the two ways of mode "all" are
// compared on: both targets, a stored clamping force of 0, none and a value,
// a key twice, a record beyond single precision, and, when asked, an empty
// machine number that the injection machines' run passes over.
void fillForAll(FirmDbFixture &fx, bool emptyNumber)
{
    // The numbers go in out of order, so the order of storage differs from the order of the
    // machine numbers and a run that confused the two would fill the tables differently.
    for (const QString &n : {u"A3"_s, u"A1"_s, u"A2"_s, u"A4"_s})
        fx.add(u"Maschinenkosten"_s, machine(n, true, u"1"_s));
    for (const QString &n : {u"B2"_s, u"B1"_s, u"B3"_s})
        fx.add(u"Maschinenkosten"_s, machine(n, false, u"2"_s));
    // This record has the injection flag and no target record with an empty number, so only the
    // run for the injection machines meets it.
    if (emptyNumber)
        fx.add(u"Maschinenkosten"_s, machine(u""_s, true));
    // A5 is first stored with normal values and then changed by SQL: -1e300 lies far outside
    // single precision, which ends near 3.4e38.
    const qint64 bad = fx.add(u"Maschinenkosten"_s, machine(u"A5"_s, true));
    fx.master()->exec(
        u"UPDATE \"Maschinenkosten\" SET \"Zinsen\" = -1e300 WHERE \"ID\" = %1"_s.arg(bad));
    // A1 holds a clamping force of 0, which the transfer replaces by the 800 of the cost record;
    // A2 below holds 450, which stays.
    fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"A1"_s}, {u"S_Kraft_KN"_s, u"0"_s}});
    fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"A2"_s}, {u"S_Kraft_KN"_s, u"450"_s}});
    // The second record for A2 has the same key. Only the first one stored is updated, so this 99
    // has to survive in both databases that are compared.
    fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"A2"_s}, {u"K_VOLL_S1"_s, u"99"_s}});
    fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"A3"_s}});
    // B3 exists already and is updated, while B1 and B2 have to be inserted. The failure test
    // further down depends on these inserts.
    fx.add(u"Fertigung_Maschinen"_s, {{u"FT_MASCHINE_ID"_s, u"B3"_s}, {u"KST"_s, u"400"_s}});
}

// Every field of every record of the machine tables, in storage order.
QStringList machineTables(const FirmDbFixture &fx)
{
    // One string per record makes two databases comparable with a single QCOMPARE, and a
    // difference shows the table and the fields in the failure text.
    QStringList out;
    for (const QString &table : {u"SpritzgiessMaschinen1"_s, u"Fertigung_Maschinen"_s})
        for (const TableRecord &r : fx.all(table)) {
            QStringList values;
            // The suffix keeps a null field apart from one that holds an empty text or a zero,
            // which the text of the value alone might not do.
            for (const Field &f : r.table()->fields)
                values.append(f.name + u"="_s + r.value(f.name).toString() +
                              (r.isNull(f.name) ? u"(null)"_s : QString()));
            out.append(table + u": "_s + values.join(u", "_s));
        }
    return out;
}

// The dialog texts the closing message is put together from. Only the three entries set here are
// given; for the sentences on records left out or a cancelled run the tests expect the built-in
// German wording.
DialogTexts texts()
{
    DialogTexts t;
    // Entry 49 is the end of the message title: with it the title reads "VARENO-Hinweis".
    t.setText(u"C301"_s, 49, u"Hinweis"_s);
    // Entries 50 and 51 stand before and after the table name, as in "1 Datensätze in
    // 'Spritzgiessmaschinen1' übertragen".
    t.setText(u"C301"_s, 50, u"Datensätze in"_s);
    t.setText(u"C301"_s, 51, u"übertragen"_s);
    return t;
}

} // namespace

// Each test function builds its own FirmDbFixture, so no records pass from one test to the next.
// The functions ending in _data supply the rows for the function of the same name, which then runs
// once per row.
class TestMachineRateTransfer : public QObject
{
    Q_OBJECT

private:
    // Reads the cost records as the list-based transfer takes them. They come sorted by machine
    // number, with empty numbers first, and the index that mode "single" gets counts in this list.
    // The connection opened here ends on return; the records outlive it.
    QList<TableRecord> list(FirmDbFixture &fx)
    {
        auto db = fx.master();
        QList<TableRecord> records;
        MachineCostRecords::readList(*db, records, u',');
        return records;
    }

private Q_SLOTS:
    // Qt Test calls this before the first test function, and a failure or skip here keeps the
    // tests from running.
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    // A record with a number beyond single precision (stored by another
    // program) is left out and named in the closing message; the run goes on.
    void recordBeyondSingleIsLeftOut()
    {
        FirmDbFixture fx;
        const qint64 bad = fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(u"M2"_s, true));
        QVERIFY(fx.master()
                    ->exec(u"UPDATE \"Maschinenkosten\" SET \"Zinsen\" = -1e300 WHERE \"ID\" = %1"_s
                               .arg(bad))
                    .ok());
        const QList<TableRecord> records = list(fx);
        ScriptedMessagePort port;
        auto db = fx.master();
        // The index 0 points at the first record of the list, but mode "all" goes through the
        // whole list, as the count of M2 shows.
        const Result r =
            transfer_SPR(*db, Mode::All, records, 0, 0, texts(), port, Progress::none());
        // A record left out is no error of the run: error stays ok and the record appears in
        // leftOut instead, with its row id as text and a reason that names the field.
        QVERIFY(r.error.ok());
        QCOMPARE(r.count, 1);
        QCOMPARE(r.leftOut.size(), 1);
        QCOMPARE(r.leftOut.first().id, QString::number(bad));
        QVERIFY(r.leftOut.first().reason.contains(u"Zinsen"_s));
        const QList<TableRecord> target = fx.all(u"SpritzgiessMaschinen1"_s);
        QCOMPARE(target.size(), 1);
        // The transfer went on past M1, and nothing of M1 reached the table, not even the fields
        // whose values were in range.
        QCOMPARE(target.first().text(u"Masch_Nr"_s), u"M2"_s);
        QCOMPARE(port.messages(), 1);
        // One message carries everything: the count, an empty line, the sentence on records left
        // out, then a line with the row id and machine number of the record.
        QCOMPARE(port.log.first().text,
                 u"1 Datensätze in 'Spritzgiessmaschinen1' übertragen\n\n"_s +
                     MessageTexts::builtIn(MessageTexts::RecordsLeftOut, u".GER"_s) +
                     u"\nID %1 (M1)"_s.arg(bad));
    }

    void singleIntoEmptyTargets()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        const QList<TableRecord> records = list(fx);
        ScriptedMessagePort port;
        auto db = fx.master();
        // The same single record is offered to both targets. Its flag is set, so the injection run
        // takes it and the production run takes nothing, yet both runs report.
        const Result spr =
            transfer_SPR(*db, Mode::Single, records, 0, 0, texts(), port, Progress::none());
        const Result ft =
            transfer_maschine(*db, Mode::Single, records, 0, 0, texts(), port, Progress::none());
        QCOMPARE(spr.count, 1);
        QCOMPARE(ft.count, 0);
        QCOMPARE(port.messages(), 2);
        QCOMPARE(port.log.at(0).title, u"VARENO-Hinweis"_s);
        QCOMPARE(port.log.at(0).text, u"1 Datensätze in 'Spritzgiessmaschinen1' übertragen"_s);
        // The message names the table FT_Maschine although the records are kept in
        // Fertigung_Maschinen. A count of 0 is reported like any other.
        QCOMPARE(port.log.at(1).text, u"0 Datensätze in 'FT_Maschine' übertragen"_s);

        const QList<TableRecord> target = fx.all(u"SpritzgiessMaschinen1"_s);
        QCOMPARE(target.size(), 1);
        const TableRecord &t = target.first();
        QCOMPARE(t.text(u"Masch_NR"_s), u"M1"_s);
        QCOMPARE(t.text(u"Bezeichnung"_s), u"Maschine M1"_s);
        // 14000 a year over 2000 hours gives 7 for the first shift and over 4000 hours 3.5 for the
        // second. The variable rate is 0 because Wartung is 0 here.
        QCOMPARE(t.single(u"K_VOLL_S1"_s), 7.0f);
        QCOMPARE(t.single(u"K_VOLL_S2"_s), 3.5f);
        QCOMPARE(t.single(u"K_VAR_S1"_s), 0.0f);
        QCOMPARE(t.single(u"S_Kraft_KN"_s), 800.0f);
        // The cost record has no value for these fields. A newly added target record gets a stored
        // 0 in them, so the null check comes first: a null read as a number could pass for 0.
        for (const QString &f : {u"E_Hoehe"_s, u"H_V"_s, u"H_H"_s, u"PL_gs_PS"_s, u"Sch_Vol"_s,
                                 u"P_e_max"_s, u"Schn_MM"_s, u"GK_Spritzen"_s}) {
            QVERIFY2(!t.isNull(f), qPrintable(f));
            QCOMPARE(t.single(f), 0.0f);
        }
        QVERIFY(fx.all(u"Fertigung_Maschinen"_s).isEmpty());
        // The source record has to come through the transfer unchanged.
        QVERIFY(fx.all(u"Maschinenkosten"_s).first().single(u"Grundpreis"_s) == 100000.0f);
    }

    void noCurrentRecord()
    {
        FirmDbFixture fx;
        ScriptedMessagePort port;
        auto db = fx.master();
        // Without a current record mode "single" ends quietly: no error and no message. That
        // differs from a record that belongs to the other target, where a count of 0 is still
        // reported.
        const Result r =
            transfer_SPR(*db, Mode::Single, {}, std::nullopt, 0, texts(), port, Progress::none());
        QCOMPARE(r.count, 0);
        QVERIFY(r.error.ok());
        QCOMPARE(port.messages(), 0);
    }

    void existingKeepsClampingForce()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(u"M2"_s, true));
        // M1 covers the fields that have to stay: a clamping force other than 0 and a value in
        // Sch_Vol, which the transfer does not write on an existing record.
        fx.add(u"SpritzgiessMaschinen1"_s,
               {{u"Masch_NR"_s, u"M1"_s}, {u"S_Kraft_KN"_s, u"1000"_s}, {u"Sch_Vol"_s, u"55"_s}});
        fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"M2"_s}, {u"S_Kraft_KN"_s, u"0"_s}});
        auto db = fx.master();
        const Result r =
            transfer(*db, Target::InjectionMachines, Mode::All, list(fx), 0, 0, Progress::none());
        QCOMPARE(r.count, 2);
        const QList<TableRecord> target = fx.all(u"SpritzgiessMaschinen1"_s);
        QCOMPARE(target.size(), 2);
        // 1000 stays although the cost record says 800. For M2 the stored 0 counts as no value, so
        // its 800 is taken over.
        QCOMPARE(target.at(0).single(u"S_Kraft_KN"_s), 1000.0f);
        QCOMPARE(target.at(0).single(u"Sch_Vol"_s), 55.0f); // not named: left alone
        QVERIFY(target.at(0).isNull(u"E_Hoehe"_s));         // only new records get zeros
        QCOMPARE(target.at(1).single(u"S_Kraft_KN"_s), 800.0f);
    }

    void allSplitsByFlag()
    {
        FirmDbFixture fx;
        for (const QString &n : {u"A1"_s, u"A2"_s, u"A3"_s})
            fx.add(u"Maschinenkosten"_s, machine(n, true, u"1"_s));
        for (const QString &n : {u"B1"_s, u"B2"_s})
            fx.add(u"Maschinenkosten"_s, machine(n, false, u"2"_s));
        // B2 exists with a cost centre field the transfer does not name, B1 does not exist. The
        // run therefore updates one record and adds the other, and both count.
        fx.add(u"Fertigung_Maschinen"_s, {{u"FT_MASCHINE_ID"_s, u"B2"_s}, {u"KST"_s, u"400"_s}});
        ScriptedMessagePort port;
        auto db = fx.master();
        const QList<TableRecord> records = list(fx);
        QCOMPARE(transfer_SPR(*db, Mode::All, records, 0, 0, texts(), port, Progress::none()).count,
                 3);
        QCOMPARE(
            transfer_maschine(*db, Mode::All, records, 0, 0, texts(), port, Progress::none()).count,
            2);
        // Sorted by number, because B1 was added after B2 and would otherwise come second.
        const QList<TableRecord> ft = fx.all(u"Fertigung_Maschinen"_s, u"FT_MASCHINE_ID"_s);
        QCOMPARE(ft.size(), 2);
        QCOMPARE(ft.at(0).text(u"FT_MASCHINE_ID"_s), u"B1"_s);
        QCOMPARE(ft.at(1).text(u"KST"_s), u"400"_s);
        // The variable rate is the Wartung of 2, and the full rate adds it to the fixed one: 7 + 2
        // = 9.
        QCOMPARE(ft.at(1).single(u"FT_Maschine_Var_S1"_s), 2.0f);
        QCOMPARE(ft.at(1).single(u"FT_Maschine_Voll_S1"_s), 9.0f);
        QCOMPARE(fx.all(u"SpritzgiessMaschinen1"_s).size(), 3);
        // Wartung goes into the variable rate unchanged in the third shift too: 1, whatever the
        // 6000 hours of that shift are.
        QCOMPARE(fx.all(u"SpritzgiessMaschinen1"_s).at(2).single(u"K_VAR_S3"_s), 1.0f);
    }

    // A cancel keeps the machines transferred before it and says how far the
    // run came; with five records each is a step.
    // Mode "all" reading the records as it goes does what it does with the
    // list read before: the same tables, counts, records left out and stops.
    void allFromTheDatabaseMatchesTheList_data()
    {
        // A cancelAfter of -1 lets the run finish; other values are the number of steps after
        // which the progress object asks to stop.
        QTest::addColumn<bool>("emptyNumber");
        QTest::addColumn<int>("cancelAfter");
        QTest::newRow("whole list") << false << -1;
        QTest::newRow("empty number skipped") << true << -1;
        // In the production run three is also the number of machines, B1 to B3, so this row covers
        // a cancel that falls due at the end of a run as well as one in the middle.
        QTest::newRow("cancelled after three") << false << 3;
    }
    void allFromTheDatabaseMatchesTheList()
    {
        QFETCH(bool, emptyNumber);
        QFETCH(int, cancelAfter);
        // Two databases filled alike, one for each way. Sharing one would let the second run find
        // the records the first had already added.
        FirmDbFixture fromList, fromDatabase;
        fillForAll(fromList, emptyNumber);
        fillForAll(fromDatabase, emptyNumber);
        for (Target target : {Target::InjectionMachines, Target::ProductionMachines}) {
            // New progress objects for each target, so that the steps compared below belong to
            // this run alone.
            ScriptedProgress listProgress(cancelAfter), databaseProgress(cancelAfter);
            const QList<TableRecord> records = list(fromList);
            const Result a =
                transfer(*fromList.master(), target, Mode::All, records, 0, 1, listProgress);
            // Gets no list and no index, only the same last number, 1, that the list run gets. The
            // connection returned by master() lives until the end of the statement and so for the
            // whole run.
            const Result b = transferAll(*fromDatabase.master(), target, 1, databaseProgress);
            QVERIFY(a.error.ok());
            QVERIFY2(b.error.ok(), qPrintable(b.error.message));
            QCOMPARE(b.count, a.count);
            QCOMPARE(b.done, a.done);
            QCOMPARE(b.total, a.total);
            QCOMPARE(b.cancelled, a.cancelled);
            QCOMPARE(b.withoutNumber, a.withoutNumber);
            // The sizes have to agree before the loop: QCOMPARE leaves the function on a mismatch,
            // which keeps at(i) inside both lists.
            QCOMPARE(b.leftOut.size(), a.leftOut.size());
            for (qsizetype i = 0; i < a.leftOut.size(); ++i)
                QCOMPARE(b.leftOut.at(i).reason, a.leftOut.at(i).reason);
            // The same number of steps means a progress display moves alike in both ways, also
            // where records are skipped or left out.
            QCOMPARE(databaseProgress.steps.size(), listProgress.steps.size());
        }
        QCOMPARE(machineTables(fromDatabase), machineTables(fromList));
        // Two empty lists would compare equal as well, so this makes sure something was compared.
        QVERIFY(!machineTables(fromList).isEmpty());
    }

    // Both tables in one read of the records: what two runs of one table each
    // give, counts, records passed over and left out included.
    void bothTargetsInOneRunMatchTwoRuns_data()
    {
        QTest::addColumn<bool>("emptyNumber");
        QTest::newRow("whole list") << false;
        QTest::newRow("empty number skipped") << true;
    }
    void bothTargetsInOneRunMatchTwoRuns()
    {
        QFETCH(bool, emptyNumber);
        FirmDbFixture twoRuns, oneRun;
        fillForAll(twoRuns, emptyNumber);
        fillForAll(oneRun, emptyNumber);
        // One pass over the cost records fills both tables and returns one Result per target, the
        // injection machines at index 0 and the production machines at index 1.
        const std::array<Result, 2> both =
            transferAllTargets(*oneRun.master(), 1, Progress::none());
        for (Target target : {Target::InjectionMachines, Target::ProductionMachines}) {
            const Result a = transferAll(*twoRuns.master(), target, 1, Progress::none());
            // Picks the Result by the fixed order of the array; it has to follow if that order
            // ever changes.
            const Result &b = both[target == Target::InjectionMachines ? 0 : 1];
            QVERIFY(a.error.ok());
            QVERIFY2(b.error.ok(), qPrintable(b.error.message));
            QCOMPARE(b.count, a.count);
            QCOMPARE(b.done, a.done);
            QCOMPARE(b.total, a.total);
            QCOMPARE(b.withoutNumber, a.withoutNumber);
            QCOMPARE(b.leftOut.size(), a.leftOut.size());
            // Fields the target table lacks have to be reported per table, not mixed into one list
            // for both.
            QCOMPARE(b.skippedFields, a.skippedFields);
        }
        QCOMPARE(machineTables(oneRun), machineTables(twoRuns));
        QVERIFY(!machineTables(oneRun).isEmpty());
    }

    // A failure in the second table takes back what the first received.
    void bothTargetsFailTogether()
    {
        if (TestBackend::onServer())
            QSKIP("the failure is made by a SQLite trigger");
        FirmDbFixture fx;
        fillForAll(fx, false);
        // The trigger refuses inserts only. B1 and B2 need one, so the production part fails,
        // while the injection part on its own would have succeeded.
        QVERIFY(fx.master()
                    ->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON \"Fertigung_Maschinen\" "
                           u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s)
                    .ok());
        // The tables already hold records from the fill, so the check is against this state and
        // not against empty tables.
        const auto before = machineTables(fx);
        const std::array<Result, 2> both = transferAllTargets(*fx.master(), 1, Progress::none());
        // Both results carry the error and a count of 0, also the one of the injection machines,
        // since none of its changes were kept.
        for (const Result &r : both) {
            QVERIFY(!r.error.ok());
            QCOMPARE(r.count, 0);
        }
        QCOMPARE(machineTables(fx), before);
    }

    void cancelKeepsTransferredRecords_data()
    {
        QTest::addColumn<int>("cancelAfter");
        QTest::addColumn<int>("transferred");
        // A cancel before the first record still ends without an error and with a message that
        // names 0 records.
        QTest::newRow("before the first record") << 0 << 0;
        QTest::newRow("after two records") << 2 << 2;
        QTest::newRow("never") << -1 << 5;
    }
    void cancelKeepsTransferredRecords()
    {
        QFETCH(int, cancelAfter);
        QFETCH(int, transferred);
        FirmDbFixture fx;
        for (const QString &n : {u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s})
            fx.add(u"Maschinenkosten"_s, machine(n, true));
        ScriptedMessagePort port;
        ScriptedProgress progress(cancelAfter);
        {
            // The block ends the connection of the run before the target table is read again
            // below.
            auto db = fx.master();
            const Result r = transfer_SPR(*db, Mode::All, list(fx), 0, 0, texts(), port, progress);
            QVERIFY(r.error.ok());
            QCOMPARE(r.count, transferred);
            // done stops where the run stopped, while total keeps the full 5, so the caller can
            // say "2 of 5".
            QCOMPARE(r.done, qint64(transferred));
            QCOMPARE(r.total, qint64(5));
            QCOMPARE(r.cancelled, cancelAfter >= 0);
        }
        const QList<TableRecord> target = fx.all(u"SpritzgiessMaschinen1"_s, u"Masch_NR"_s);
        QCOMPARE(target.size(), transferred);
        // Guards last(), which needs a list that is not empty. Records go in the order of their
        // numbers, so after two of them the highest number is A2.
        if (transferred > 0)
            QCOMPARE(target.last().text(u"Masch_NR"_s), u"A"_s + QString::number(transferred));
        QCOMPARE(progress.steps.size(), transferred);
        QString text =
            QString::number(transferred) + u" Datensätze in 'Spritzgiessmaschinen1' übertragen"_s;
        // A cancelled run adds one line to the usual message, with the number transferred and the
        // total as its two arguments, for example 2 and 5.
        if (cancelAfter >= 0)
            text += u"\n"_s + MessageTexts::builtIn(MessageTexts::RecordsCancelled, u".GER"_s)
                                  .arg(transferred)
                                  .arg(5);
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.first().text, text);
    }

    void duplicatesUpdateFirstOnly()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"M1"_s}, {u"K_VOLL_S1"_s, u"99"_s}});
        fx.add(u"SpritzgiessMaschinen1"_s, {{u"Masch_NR"_s, u"M1"_s}, {u"K_VOLL_S1"_s, u"99"_s}});
        auto db = fx.master();
        // The count is that of cost records transferred, not of target records that carry the
        // number.
        QCOMPARE(
            transfer(*db, Target::InjectionMachines, Mode::Single, list(fx), 0, 0, Progress::none())
                .count,
            1);
        const QList<TableRecord> target = fx.all(u"SpritzgiessMaschinen1"_s);
        // The first record in storage order receives the new rate; the second with the same number
        // keeps its 99.
        QCOMPARE(target.at(0).single(u"K_VOLL_S1"_s), 7.0f);
        QCOMPARE(target.at(1).single(u"K_VOLL_S1"_s), 99.0f);
    }

    void apostropheMatchesLiterally()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"O'Neil 5"_s, false));
        // Two target records that differ in the apostrophe alone. The first has to be found, so
        // the character may neither break the statement nor be dropped from the comparison.
        fx.add(u"Fertigung_Maschinen"_s, {{u"FT_MASCHINE_ID"_s, u"O'Neil 5"_s}});
        fx.add(u"Fertigung_Maschinen"_s, {{u"FT_MASCHINE_ID"_s, u"ONeil 5"_s}});
        auto db = fx.master();
        QCOMPARE(
            transfer(*db, Target::ProductionMachines, Mode::All, list(fx), 0, 0, Progress::none())
                .count,
            1);
        const QList<TableRecord> ft = fx.all(u"Fertigung_Maschinen"_s);
        QCOMPARE(ft.size(), 2);
        QCOMPARE(ft.at(0).single(u"FT_Maschine_Voll_S1"_s), 7.0f);
        // A null here shows that the similar number was not taken for the same machine.
        QVERIFY(ft.at(1).isNull(u"FT_Maschine_Voll_S1"_s));
    }

    // The flag decides the target however the database holds it: the
    // database run reads only the records it cannot rule out, and must come
    // to what the list decides. A SQLite file may hold any form in the
    // column; the server's column takes whole numbers only.
    void flagHeldInAnyFormDecidesAlike()
    {
        FirmDbFixture fromList, fromDatabase;
        const bool server = TestBackend::onServer();
        // The second text of each pair is an SQL literal, put into the UPDATE as it stands, so it
        // decides the stored form too: 'ja' is a text, and x'31' and x'30' are blobs with the
        // digits 1 and 0.
        const QList<std::pair<QString, QString>> flags =
            server
                ? QList<std::pair<QString, QString>>{{u"N1"_s, u"-1"_s},
                                                     {u"N2"_s, u"2"_s},
                                                     {u"N3"_s, u"0"_s},
                                                     {u"N4"_s, u"1000"_s},
                                                     {u"N5"_s, u"0"_s}}
                : QList<std::pair<QString, QString>>{{u"N2"_s, u"-1"_s},    {u"N3"_s, u"2.5"_s},
                                                     {u"N4"_s, u"0.0"_s},   {u"N5"_s, u"'ja'"_s},
                                                     {u"N6"_s, u"x'31'"_s}, {u"N7"_s, u"x'30'"_s},
                                                     {u"N8"_s, u"'1e3'"_s}, {u"N9"_s, u"0"_s}};
        for (FirmDbFixture *fx : {&fromList, &fromDatabase})
            for (const auto &[number, flag] : flags) {
                // The record starts as a production machine with a plain 0; the UPDATE after it
                // puts the flag under test in its place.
                const qint64 id = fx->add(u"Maschinenkosten"_s, machine(number, false));
                const DbError set = fx->master()->exec(
                    u"UPDATE \"Maschinenkosten\" SET \"Spritzgiessmaschine\" = "_s + flag +
                    u" WHERE \"ID\" = "_s + QString::number(id));
                QVERIFY2(set.ok(), qPrintable(set.message));
            }
        for (Target target : {Target::InjectionMachines, Target::ProductionMachines}) {
            const Result a = transfer(*fromList.master(), target, Mode::All, list(fromList), 0, 0,
                                      Progress::none());
            const Result b = transferAll(*fromDatabase.master(), target, 0, Progress::none());
            QVERIFY(a.error.ok());
            QVERIFY2(b.error.ok(), qPrintable(b.error.message));
            QCOMPARE(b.count, a.count);
        }
        // Equal counts could hide two machines that went to each other's table, so the contents
        // are compared too.
        QCOMPARE(machineTables(fromDatabase), machineTables(fromList));
        // SQLite: -1, 2.5, x'31', 1e3; the server: -1, 2, 1000.
        QCOMPARE(fromList.all(u"SpritzgiessMaschinen1"_s).size(), server ? 3 : 4);
        // Whatever does not come to a number other than 0 belongs here: on SQLite 0.0, 'ja', x'30'
        // and 0, on the server the two zeros.
        QCOMPARE(fromList.all(u"Fertigung_Maschinen"_s).size(), server ? 2 : 4);
    }

    // A record without a machine number (a record just made by "new" sorts
    // first) is passed over and counted; the records after it are transferred.
    // An empty number that matches a target record still updates it.
    void emptyNumberIsSkipped_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("fromDatabase");
        QTest::newRow("null, list") << QString() << false;
        QTest::newRow("null, database") << QString() << true;
        QTest::newRow("blank, list") << u" "_s << false;
        QTest::newRow("blank, database") << u" "_s << true;
    }
    void emptyNumberIsSkipped()
    {
        QFETCH(QString, number);
        QFETCH(bool, fromDatabase);
        FirmDbFixture fx;
        // For the injection machines this gives A, C and one without a number, for the production
        // machines B and one without a number, so each run has its own record to skip.
        fx.add(u"Maschinenkosten"_s, machine(u"A"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(number, true));
        fx.add(u"Maschinenkosten"_s, machine(u"C"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(QString(), false));
        fx.add(u"Maschinenkosten"_s, machine(u"B"_s, false));
        auto db = fx.master();
        const QList<TableRecord> records = list(fx);
        // The records without a number stand at the front of the list, so a run that stopped at
        // the first of them would transfer nothing.
        QCOMPARE(records.first().text(u"Masch_Nr"_s).trimmed(), QString());
        const auto run = [&](Target target) {
            return fromDatabase ? transferAll(*db, target, 0, Progress::none())
                                : transfer(*db, target, Mode::All, records, 0, 0, Progress::none());
        };
        const Result spr = run(Target::InjectionMachines);
        QVERIFY(spr.error.ok());
        QCOMPARE(spr.count, 2);
        QCOMPARE(spr.withoutNumber, 1);
        // Skipped records count as done: 2 transferred and 1 skipped make 3, and the two
        // production records do not enter.
        QCOMPARE(spr.done, qint64(3)); // the records of its own target
        QStringList numbers;
        for (const TableRecord &r : fx.all(u"SpritzgiessMaschinen1"_s, u"Masch_NR"_s))
            numbers.append(r.text(u"Masch_NR"_s));
        QCOMPARE(numbers, (QStringList{u"A"_s, u"C"_s}));
        const Result ft = run(Target::ProductionMachines);
        QCOMPARE(ft.count, 1);
        QCOMPARE(ft.withoutNumber, 1);

        // The closing message says how many were skipped.
        DialogTexts t = texts();
        MessageTexts::read(QString(), u".GER"_s, t);
        // Checks the message text straight from the Result, without a message port: one line for
        // the count and one for the skipped record.
        QCOMPARE(closingText(spr, Target::InjectionMachines, t),
                 u"2 Datensätze in 'Spritzgiessmaschinen1' übertragen\n"_s +
                     MessageTexts::builtIn(MessageTexts::RecordsWithoutNumber, u".GER"_s).arg(1));
    }

    void emptyNumberMatchesTarget()
    {
        FirmDbFixture fx;
        // The target is searched before a record is skipped. Here a record with an empty number
        // exists, so the cost record updates it and withoutNumber stays 0.
        fx.add(u"Maschinenkosten"_s, machine(u""_s, false));
        fx.add(u"Fertigung_Maschinen"_s, {{u"FT_MASCHINE_ID"_s, u""_s}});
        auto db = fx.master();
        const Result r =
            transfer(*db, Target::ProductionMachines, Mode::All, list(fx), 0, 0, Progress::none());
        QCOMPARE(r.count, 1);
        QCOMPARE(r.withoutNumber, 0);
        QCOMPARE(fx.all(u"Fertigung_Maschinen"_s).first().single(u"FT_Maschine_Voll_S1"_s), 7.0f);
    }

    void singleBlankNumberAddsNothing()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u" "_s, false));
        auto db = fx.master();
        // With no record to match, a number of blanks only is skipped in mode "single" too, and no
        // target record is added for it.
        const Result r = transfer(*db, Target::ProductionMachines, Mode::Single, list(fx), 0, 0,
                                  Progress::none());
        QCOMPARE(r.count, 0);
        QCOMPARE(r.withoutNumber, 1);
        QVERIFY(fx.all(u"Fertigung_Maschinen"_s).isEmpty());
    }

    void targetLacksField()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, false));
        {
            // The table is replaced on a connection of its own, which ends with the block, so the
            // transfer starts on a new connection that meets the reduced table.
            auto db = fx.master();
            QVERIFY(db->exec(u"DROP TABLE \"Fertigung_Maschinen\""_s).ok());
            QVERIFY(db->exec(u"CREATE TABLE \"Fertigung_Maschinen\" ("_s +
                             TestBackend::rowIdColumnSql() +
                             u"\"FT_MASCHINE_ID\" VARCHAR(50), \"Bezeichnung\" VARCHAR(255), "
                             u"\"FT_Maschine_Voll_S1\" REAL)"_s)
                        .ok());
        }
        auto db = fx.master();
        const Result r =
            transfer(*db, Target::ProductionMachines, Mode::All, list(fx), 0, 0, Progress::none());
        QVERIFY(r.error.ok());
        QCOMPARE(r.count, 1); // the record counts although some fields were passed over
        // The missing field is named in the Result, not reported as an error, and the fields the
        // table does have are still written.
        QVERIFY(r.skippedFields.contains(u"FT_Maschine_Var_S1"_s));
        const QList<TableRecord> ft = fx.all(u"Fertigung_Maschinen"_s);
        QCOMPARE(ft.size(), 1);
        QCOMPARE(ft.first().single(u"FT_Maschine_Voll_S1"_s), 7.0f);
    }

    void missingTargetTable()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        {
            auto db = fx.master();
            QVERIFY(db->exec(u"DROP TABLE \"SpritzgiessMaschinen1\""_s).ok());
        }
        ScriptedMessagePort port;
        auto db = fx.master();
        const Result r =
            transfer_SPR(*db, Mode::All, list(fx), 0, 0, texts(), port, Progress::none());
        // A missing table, unlike a missing field, ends the run with an error. The log holds the
        // error message alone, with no closing message after it.
        QCOMPARE(r.error.code, DbError::Code::MissingTable);
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.first().title, u"VARENO-Error"_s);
    }
};

// Runs without a GUI application, which is enough because messages and progress are scripted. The
// include below is needed since the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMachineRateTransfer)
#include "tst_machine_rate_transfer.moc"
