/*
 * Tests the list of Maschinenkosten records and its editing: keeping it from being empty, adding,
 * deleting, sorting and writing single fields. The column and row of a cell give an edit code, the
 * code gives a database field, and DatensatzSchreiben writes the typed text to that field. Records
 * are addressed by their ID as text, because their place in the list changes with the machine
 * number. The tests prepare records through the fixture, act on the master database and read the
 * table or the list again to see what was stored.
 */
#include "masterdata/machine_cost_records.h"
#include "store/dialog_texts.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestMachineCostRecords : public QObject
{
    Q_OBJECT

private:
    // RecordNew hands out the ID as text, so the ID of a list entry is read as text for the
    // comparison.
    static QString idOf(const TableRecord &r) { return r.text(u"ID"_s); }

private Q_SLOTS:
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

    // The first call adds a record and reports it through added. The second finds that record and
    // sets added back to false, so repeated calls do not pile up placeholders.
    void emptyTableGetsPlaceholder()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        auto db = fx.master();
        bool added = false;
        QVERIFY(MachineCostRecords::ensureNotEmpty(*db, &added).ok());
        QVERIFY(added);
        QVERIFY(MachineCostRecords::ensureNotEmpty(*db, &added).ok());
        QVERIFY(!added);
        QList<TableRecord> list;
        QVERIFY(MachineCostRecords::readList(*db, list, u',').ok());
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().text(u"Masch_Nr"_s), u"09999"_s);
    }

    // The new record has a null number and is expected ahead of "050". Databases differ here by
    // default: in ascending order SQLite puts nulls first and PostgreSQL puts them last.
    void newRecordSortsFirst()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"100"_s}});
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"050"_s}});
        auto db = fx.master();
        QString id;
        QVERIFY(MachineCostRecords::RecordNew(*db, &id).ok());
        QList<TableRecord> list;
        QVERIFY(MachineCostRecords::readList(*db, list, u',').ok());
        QCOMPARE(list.size(), 3);
        QCOMPARE(idOf(list.first()), id);
        QVERIFY(list.first().isNull(u"Masch_Nr"_s));
        // Added after "100" but listed before it: the number sets the order, not the insertion.
        QCOMPARE(list.at(1).text(u"Masch_Nr"_s), u"050"_s);
    }

    void deleteAsksFirst()
    {
        FirmDbFixture fx;
        const qint64 id = fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"1"_s}});
        DialogTexts texts;
        texts.setText(u"C301"_s, 52, u"Warnhinweis"_s);
        texts.setText(u"C301"_s, 54, u"Datensatz löschen?"_s);
        ScriptedMessagePort port;
        // One answer for each call: the first deletion is refused, the second confirmed.
        port.answers = {MessagePort::Answer::No, MessagePort::Answer::Yes};
        auto db = fx.master();
        // Starts as true, so the check after the refusal proves that the call itself sets it to
        // false.
        bool deleted = true;
        QVERIFY(
            MachineCostRecords::RecordDel(*db, QString::number(id), texts, port, &deleted).ok());
        QVERIFY(!deleted);
        QCOMPARE(port.log.first().title, u"VARENO-Warnhinweis"_s);
        QCOMPARE(port.log.first().text, u"Datensatz löschen?"_s);
        QCOMPARE(port.log.first().icon, MessagePort::Icon::Question);
        // No is the preset answer, so accepting the question as it stands deletes nothing.
        QCOMPARE(port.log.first().preset, MessagePort::Answer::No);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).size(), 1);
        QVERIFY(
            MachineCostRecords::RecordDel(*db, QString::number(id), texts, port, &deleted).ok());
        QVERIFY(deleted);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).size(), 0);
    }

    // An empty field means that the cell writes nothing, which is separate from recalculating: the
    // locked investment cell has no field but recalculates, while the name cells have a field and
    // do not.
    void editCodes_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("recalc");
        QTest::newRow("cost name 1") << 1 << 7 << u"Zusatz_01_Bez"_s << false;
        QTest::newRow("fix name 2") << 1 << 16 << u"Fix_Zusatzbezeichnung2"_s << false;
        QTest::newRow("var name 2") << 1 << 25 << u"Var_Zusatzbezeichnung2"_s << false;
        QTest::newRow("machine number") << 2 << 2 << u"Masch_Nr"_s << true;
        QTest::newRow("base price") << 2 << 5 << u"Grundpreis"_s << true;
        QTest::newRow("investment (locked)") << 2 << 11 << QString() << true;
        QTest::newRow("rent") << 2 << 14 << u"Miete_/_FE"_s << true;
        QTest::newRow("electricity price") << 2 << 20 << u"Strom_/_KWh"_s << true;
        QTest::newRow("water price") << 2 << 21 << u"Wasser_K/E"_s << true;
        QTest::newRow("water") << 2 << 22 << u"Wasser_m3"_s << true;
        QTest::newRow("maintenance") << 2 << 23 << u"Wartung"_s << true;
        QTest::newRow("period 3") << 6 << 5 << u"Kalk_Abschr_3S_J"_s << true;
        QTest::newRow("hours 5") << 8 << 12 << u"Stunden_5S"_s << true;
        QTest::newRow("label of hours") << 3 << 12 << QString() << true;
        QTest::newRow("result cell") << 5 << 13 << QString() << false;
    }

    // Chains the two lookups and compares only the field at the end, so codes may be renumbered as
    // long as both functions agree.
    void editCodes()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(bool, recalc);
        const int code = MachineCostRecords::editCodeOfCell(column, row);
        QCOMPARE(MachineCostRecords::fieldOfEditCode(code), field);
        QCOMPARE(MachineCostRecords::recalculatesAfterCell(column, row), recalc);
    }

    void singleFieldWrite_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("name") << 10 << u"Presse 1"_s << true << QVariant(u"Presse 1"_s);
        // Read with the comma as decimal separator; the point in the next row is accepted as well.
        // 125000.5 and 2.5 are exact in single precision, so the stored values equal these
        // doubles.
        QTest::newRow("german number") << 12 << u"125000,5"_s << true << QVariant(125000.5);
        QTest::newRow("invariant number") << 31 << u"2.5"_s << true << QVariant(2.5);
        QTest::newRow("refused number") << 17 << u"acht"_s << false << QVariant(8.0);
        // A valid double, but far beyond the largest single of about 3.4e38, so it is refused and
        // the 8 remains.
        QTest::newRow("beyond single precision") << 17 << u"1e300"_s << false << QVariant(8.0);
        // Code 40 leads to no field, so the stored value is not compared; the test checks the
        // refusal and that the record keeps its number and Zinsen.
        QTest::newRow("unknown code") << 40 << u"1"_s << false << QVariant();
    }

    // The record starts with number 7 and Zinsen 8. Code 17 is Zinsen, so a refused number shows
    // as the 8 still being there.
    void singleFieldWrite()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, written);
        QFETCH(QVariant, stored);
        FirmDbFixture fx;
        const qint64 id =
            fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"7"_s}, {u"Zinsen"_s, u"8"_s}});
        auto db = fx.master();
        const DbError e =
            MachineCostRecords::DatensatzSchreiben(*db, QString::number(id), code, text, u',');
        QCOMPARE(e.ok(), written);
        const TableRecord r = fx.all(u"Maschinenkosten"_s).first();
        QCOMPARE(r.text(u"Masch_Nr"_s), u"7"_s); // other fields stay
        QCOMPARE(r.single(u"Zinsen"_s), 8.0f);   // unchanged also by the refused write
        const QString field = MachineCostRecords::fieldOfEditCode(code);
        if (!field.isEmpty())
            QCOMPARE(r.value(field), stored);
    }

    // Number 100 stands before 200, at row 0. Once code 9 has written 300 the record stands at row
    // 1, so a row index is outdated after such a write and has to be looked up again by ID in a
    // newly read list.
    void writeMovesRecordInList()
    {
        FirmDbFixture fx;
        fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"200"_s}});
        const qint64 id = fx.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"100"_s}});
        auto db = fx.master();
        QList<TableRecord> list;
        QVERIFY(MachineCostRecords::readList(*db, list, u',').ok());
        QCOMPARE(MachineCostRecords::rowOfId(list, QString::number(id)), 0);
        QVERIFY(MachineCostRecords::DatensatzSchreiben(*db, QString::number(id), 9, u"300"_s, u',')
                    .ok());
        QVERIFY(MachineCostRecords::readList(*db, list, u',').ok());
        QCOMPARE(MachineCostRecords::rowOfId(list, QString::number(id)), 1);
    }

    // With the record as the window showed it, a field another workstation
    // changed meanwhile is reported and kept; an untouched one is written,
    // also after a number single precision cannot hold exactly.
    void writeOverWhatWasShown()
    {
        FirmDbFixture fx;
        const qint64 id =
            fx.add(u"Maschinenkosten"_s,
                   {{u"Masch_Nr"_s, u"7"_s}, {u"Bezeichnung"_s, u"alt"_s}, {u"Zinsen"_s, u"8"_s}});
        auto db = fx.master();
        const QString key = QString::number(id);
        // Reads the only record again. first() needs a record to be there, so after the DELETE the
        // table is checked by its size instead.
        const auto shown = [&] { return fx.all(u"Maschinenkosten"_s).first(); };
        TableRecord seen = shown();
        // 0,1 has no exact form in single precision. The record read back is handed to the next
        // write, which must not mistake the rounded value for a change made elsewhere.
        QVERIFY(MachineCostRecords::DatensatzSchreiben(*db, key, 17, u"0,1"_s, u',', &seen).ok());
        seen = shown();
        QVERIFY(MachineCostRecords::DatensatzSchreiben(*db, key, 17, u"7,3"_s, u',', &seen).ok());
        seen = shown();
        QCOMPARE(seen.single(u"Zinsen"_s), 7.3f);

        // Changes the name behind the window's back: seen still holds "alt", so the next write to
        // code 10 is refused and "dort" remains.
        fx.master()->exec(u"UPDATE \"Maschinenkosten\" SET \"Bezeichnung\" = 'dort'"_s);
        QCOMPARE(MachineCostRecords::DatensatzSchreiben(*db, key, 10, u"hier"_s, u',', &seen).code,
                 DbError::Code::Changed);
        QCOMPARE(shown().text(u"Bezeichnung"_s), u"dort"_s);
        // Only the field being written is compared, so the same outdated seen does not hold up
        // Zinsen.
        QVERIFY(MachineCostRecords::DatensatzSchreiben(*db, key, 17, u"9"_s, u',', &seen).ok());

        fx.master()->exec(u"DELETE FROM \"Maschinenkosten\""_s);
        // A record deleted meanwhile is reported as missing, not as changed, and the write does
        // not insert it again.
        QCOMPARE(MachineCostRecords::DatensatzSchreiben(*db, key, 17, u"1"_s, u',', &seen).code,
                 DbError::Code::MissingRecord);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).size(), 0);
    }

    // Without a shown record to compare, the ID still has to exist: writing to 42 in an empty
    // table fails and creates no row.
    void missingRecord()
    {
        FirmDbFixture fx;
        auto db = fx.master();
        QCOMPARE(MachineCostRecords::DatensatzSchreiben(*db, u"42"_s, 10, u"x"_s, u',').code,
                 DbError::Code::MissingRecord);
        QCOMPARE(fx.all(u"Maschinenkosten"_s).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMachineCostRecords)
#include "tst_machine_cost_records.moc"
