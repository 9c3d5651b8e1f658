/*
 * Changes master data by cell edits, grid writes, imports, transfers, bulk updates and file saves,
 * and checks that data and journal agree, also when the journal refuses or the process is killed.
 * Each test builds a FirmDbFixture, changes it mostly through a MasterTableModel or a run, and
 * reads values and entries back through separate connections, so only committed data counts. The
 * journal user is process-wide: initTestCase sets it and a test that changes it sets it back.
 * Started with --write-and-stop, the program is instead the child process of the kill test.
 */
#include "calcconfig/import_definition.h"
#include "import/import_options.h"
#include "import/import_record.h"
#include "import/import_run.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/edit_stack.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_rate_transfer.h"
#include "masterdata/master_table_model.h"
#include "masterdata/table_records.h"
#include "store/file_set_writer.h"
#include "store/progress.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"
#include "support/test_backend.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The journal of changes: a change and its entry are kept together or not at
// all; undo and redo of a window's edits; undo of a whole run; pruning.
namespace {

constexpr int Peripherals = 4; // slot of "Peripherie"

// Rebuilds the fixture's paths in the child process, which is given only the data root. The root
// must end with a separator, because the folder name is appended directly. The names must match
// those of the fixture, or the child would work on another database.
DataPaths folderOf(const QString &dataRoot)
{
    DataPaths p;
    p.DataPath = dataRoot;
    p.FirmFolder = dataRoot + u"VQ_FIRM01"_s;
    p.MasterDatabasePath = p.FirmFolder + u"\\ZUNTARFT_FIRM01.MDB"_s;
    p.ProjectDatabasePath = p.FirmFolder + u"\\VQ_PROJECTS_FIRM01.MDB"_s;
    p.DocumentDatabasePath = p.FirmFolder + u"\\VARENO_FIRM01_DMS.mdb"_s;
    return p;
}

// Reads one field over a new connection, so uncommitted changes of a model do not show. A missing
// record gives the text "(no record)", which the tests compare with to prove a deletion. A
// statement that fails gives the same text, so a wrong field name looks like a missing record.
QVariant valueOf(const FirmDbFixture &f, const QString &table, qint64 id, const QString &field)
{
    auto db = f.master();
    QSqlQuery q(db->database());
    // Names of fields and tables cannot be bound as parameters, so they are quoted into the text;
    // the row id is bound.
    q.prepare(u"SELECT "_s + quotedIdentifier(field) + u" FROM "_s + quotedIdentifier(table) +
              u" WHERE "_s + DatabaseConnection::rowIdColumn() + u" = ?"_s);
    q.bindValue(0, id);
    if (!q.exec() || !q.next())
        return u"(no record)"_s;
    return q.value(0);
}

// Plays the other workstation: it updates the record by plain SQL, so the change gets no journal
// entry and the open model does not learn of it.
void setValue(const FirmDbFixture &f, const QString &table, qint64 id, const QString &field,
              const QVariant &value)
{
    auto db = f.master();
    QSqlQuery q(db->database());
    q.prepare(u"UPDATE "_s + quotedIdentifier(table) + u" SET "_s + quotedIdentifier(field) +
              u" = ? WHERE "_s + DatabaseConnection::rowIdColumn() + u" = ?"_s);
    q.bindValue(0, value);
    q.bindValue(1, id);
    // QVERIFY2 in a helper leaves only the helper. The test is marked as failed but runs on.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Entries come newest first, so first() is the last change made and a higher index is an older
// one.
QList<JournalEntry> entriesOf(const FirmDbFixture &f, const JournalFilter &filter = {})
{
    auto db = f.master();
    ChangeJournal journal(*db);
    QList<JournalEntry> out;
    journal.entries(filter, out);
    return out;
}

// Gives the position of a field in the open model, or -1 if the model has no such column. Tests
// use it so that they do not depend on the column order.
int columnOf(const MasterTableModel &m, const QString &field)
{
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.columns().at(c).field == field)
            return c;
    return -1;
}

// Makes the journal refuse every entry, as a full or damaged journal would.
void refuseEntries(const FirmDbFixture &f)
{
    auto db = f.master();
    ChangeJournal journal(*db);
    // The journal has to exist first, since the trigger is attached to its entries table. The
    // trigger is stored with that table, so it also stops connections opened later.
    QVERIFY(journal.open(true).ok());
    if (db->isServer()) {
        // On a server the journal lives in a schema of its own, named after the fixture's schema
        // with "_journal" added.
        const QString schema = quotedIdentifier(f.server->schema + u"_journal"_s);
        QVERIFY(db->exec(u"CREATE FUNCTION "_s + schema +
                         u".refuse() RETURNS trigger LANGUAGE plpgsql AS "
                         u"$$BEGIN RAISE EXCEPTION 'journal refuses'; END$$"_s)
                    .ok());
        QVERIFY(db->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON "_s + schema +
                         u".entries FOR EACH ROW EXECUTE FUNCTION "_s + schema + u".refuse()"_s)
                    .ok());
    } else {
        // ftjournal is the name under which the journal is reached on this connection.
        // RAISE(ABORT) makes the insert of the entry fail, and the change it belongs to must then
        // fail as well.
        QVERIFY(db->exec(u"CREATE TRIGGER ftjournal.refuse BEFORE INSERT ON entries BEGIN "
                         u"SELECT RAISE(ABORT, 'journal refuses'); END"_s)
                    .ok());
    }
}

// Makes the keys K0, K1 and so on up to count - 1. A second import with a higher count therefore
// updates the records of the first and adds the rest: 10 rows and then 12 give 10 updates and 2
// new records.
QList<ImportRecord> plasticRows(int count, const QString &price)
{
    QList<ImportRecord> rows;
    for (int i = 0; i < count; ++i) {
        ImportRecord r;
        r.field[1] = u"K%1"_s.arg(i);
        r.field[2] = u"Kunststoff %1"_s.arg(i);
        r.field[3] = u"01.01.2026"_s;
        // The price is text with a decimal comma, as in "2,5", and matches the separator that
        // importPlastics passes on.
        r.field[6] = price;
        r.lineNumber = i + 1;
        r.source = r.field[1];
        rows.append(r);
    }
    return rows;
}

// Runs one import over its own connection, which is closed on return. Errors are not checked here;
// the caller sees them in databaseFailed() and in the counts of the result.
ImportRunResult importPlastics(const FirmDbFixture &f, int count, const QString &price)
{
    ImportDefinition d;
    d.Zuordnung = {QString(), u"K"_s, QString(), QString(), QString(), QString(), QString()};
    ImportOptions options;
    ImportRunResult result;
    auto db = f.master();
    ImportRun::importRows(*db, plasticRows(count, price), d, options, u',', result,
                          Progress::none());
    return result;
}

// A complete machine record given as text. The tests rely on two of its values: Zinsen starts at
// 8, and Kalk_Abschr_2S_J starts at 10, which the bulk update changes.
QHash<QString, QString> machine(const QString &number, bool injection)
{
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
            {u"Wartung"_s, u"0"_s}};
}

// The child of the kill test: writes one cell of the first record and stops
// before the commit (FT_TEST_JOURNAL_STOP), where the test kills it.
int writeAndStop(const QStringList &args)
{
    // Argument 0 is the program and 1 the switch, so the data root is 2 and the kind of write is
    // 3. value() gives an empty string for a missing argument, and an unknown kind then ends in
    // exit code 3.
    const DataPaths paths = folderOf(args.value(2));
    const QString what = args.value(3);
    if (what == u"cell"_s) {
        MasterTableModel m;
        if (!m.open(paths, Peripherals, {}, u',').ok())
            return 2;
        // The result of the write is not passed on in the exit code. The parent looks into the
        // database instead and expects to find 99 there.
        m.writeValue(0, columnOf(m, u"Anschaffungspreis"_s), 99.0);
        return 0;
    }
    if (what == u"bulk"_s) {
        DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        // The braces set every element to false or 0, so only row 1 is marked and takes part in
        // the update.
        std::array<bool, MachineCostBulkUpdate::MaxRows> marked{};
        std::array<float, MachineCostBulkUpdate::MaxRows> values{};
        marked[1] = true;
        values[1] = 9.0f;
        MachineCostBulkUpdate::apply(db, marked, values, 0, Progress::none());
        return 0;
    }
    return 3;
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order of their declaration.
class TestChangeJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        FT_REQUIRE_TEST_BACKEND();
        // Entries take their user from this process-wide context, and the tests below expect
        // "anna" unless they set another one.
        JournalContext::setCurrent(JournalContext::fromSystem(u"anna"_s, u"test"_s));
    }

    void cellEditIsJournalled()
    {
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        MasterTableModel m;
        // Set before the write, because the source is recorded in the entry of that write.
        m.setJournalSource(u"C300"_s);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(m.writeValue(0, columnOf(m, u"Anschaffungspreis"_s), 12.5).ok());
        const QList<JournalEntry> all = entriesOf(f);
        QCOMPARE(all.size(), 1);
        const JournalEntry &e = all.first();
        QCOMPARE(e.kind, JournalEntry::Kind::Edit);
        QCOMPARE(e.table, u"Peripherie"_s);
        QCOMPARE(e.recordId, id);
        // The entry names its record twice: by row id and by the value of its key field, here
        // Per_NR.
        QCOMPARE(e.recordKey, u"P1"_s);
        QCOMPARE(e.field, u"Anschaffungspreis"_s);
        QCOMPARE(e.oldValue.toDouble(), 10.0);
        QCOMPARE(e.newValue.toDouble(), 12.5);
        QCOMPARE(e.user, u"anna"_s);
        QCOMPARE(e.source, u"C300"_s);
        // These two depend on the machine that runs the test, so only their presence can be
        // checked.
        QVERIFY(!e.osUser.isEmpty());
        QVERIFY(!e.host.isEmpty());
        // Times are in UTC. qAbs allows a minute in either direction.
        QVERIFY(qAbs(e.at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        // The folder's database keeps its own tables only.
        if (!f.server) {
            auto db = f.master();
            QVERIFY(!db->tableNames().contains(u"entries"_s));
            QVERIFY(QFileInfo::exists(ChangeJournal::journalPathFor(db->nativePath())));
        }
    }

    void newAndDeletedRecordsAreJournalled()
    {
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        qint64 added = 0;
        QVERIFY(m.addRecord(&added).ok());
        // The new record may stand anywhere in the sorted view, so its row is looked up by its id.
        const int row = m.rowOf(added);
        QVERIFY(row >= 0);
        // Row id 1 is the record added first. rowOf gives a negative number if it is not in the
        // view, and row 0 is used then.
        QVERIFY(m.removeRow(m.rowOf(1) >= 0 ? m.rowOf(1) : 0).ok());
        const QList<JournalEntry> all = entriesOf(f);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(1).kind, JournalEntry::Kind::NewRecord);
        QCOMPARE(all.at(1).recordId, added);
        QCOMPARE(all.at(0).kind, JournalEntry::Kind::DeletedRecord);
        // A deletion keeps the fields and values of the whole record in its old value. Undo needs
        // them to bring the record back.
        QVERIFY(all.at(0).oldValue.toString().contains(u"Anschaffungspreis"_s));
    }

    // Follows one price: 10 is written to 11 and 12, two undos lead back to 11 and 10, and a redo
    // gives 11 again.
    void undoAndRedoOfEdits()
    {
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        const int price = columnOf(m, u"Anschaffungspreis"_s);
        QVERIFY(m.writeValue(0, price, 11.0).ok());
        QVERIFY(m.writeValue(0, price, 12.0).ok());
        QVERIFY(m.canUndo());
        QCOMPARE(m.undo().status, UndoOutcome::Status::Done);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 11.0);
        QCOMPARE(m.undo().status, UndoOutcome::Status::Done);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 10.0);
        QVERIFY(!m.canUndo());
        // With an empty stack undo reports Nothing and writes no entry; the count of five below
        // would otherwise be wrong.
        QCOMPARE(m.undo().status, UndoOutcome::Status::Nothing);
        QVERIFY(m.canRedo());
        QCOMPARE(m.redo().status, UndoOutcome::Status::Done);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 11.0);
        // Each undo and redo has its own entry.
        const QList<JournalEntry> all = entriesOf(f);
        // Two edits, two undos and one redo. Entry 0 is the redo, and entry 1 is the second undo,
        // which set the price back to 10.
        QCOMPARE(all.size(), 5);
        QVERIFY(all.at(0).details.contains(u"redoOf"_s));
        QVERIFY(all.at(1).details.contains(u"undoOf"_s));
        QCOMPARE(all.at(1).newValue.toDouble(), 10.0);
        // A new edit drops what could be redone.
        QVERIFY(m.writeValue(0, price, 20.0).ok());
        QVERIFY(!m.canRedo());
    }

    void undoLeavesAChangeOfAnotherWorkstation()
    {
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        const int price = columnOf(m, u"Anschaffungspreis"_s);
        const int key = columnOf(m, u"Per_NR"_s);
        // Two edits of the same record, key first. The later one will be refused on undo, and the
        // earlier one must then still be within reach.
        QVERIFY(m.writeValue(0, key, u"P2"_s).ok());
        QVERIFY(m.writeValue(0, price, 11.0).ok());
        setValue(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s, 30.0); // another connection
        const UndoOutcome o = m.undo();
        // Undo restores a value only while the field still holds what the edit wrote. The edit
        // left 11 but 30 is found, so nothing is written and both values are reported.
        QCOMPARE(o.status, UndoOutcome::Status::ChangedElsewhere);
        QCOMPARE(o.field, u"Anschaffungspreis"_s);
        QCOMPARE(o.expected.toDouble(), 11.0);
        QCOMPARE(o.found.toDouble(), 30.0);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 30.0);
        // The next undo goes on with the edit before.
        QVERIFY(m.canUndo());
        // The refused edit has left the stack, so this undo takes the key from P2 back to P1,
        // although another field of the record was changed elsewhere.
        QCOMPARE(m.undo().status, UndoOutcome::Status::Done);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Per_NR"_s).toString(), u"P1"_s);
    }

    void undoOfAnEditOfARecordDeletedMeanwhile()
    {
        FirmDbFixture f;
        const qint64 id = f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(m.writeValue(0, columnOf(m, u"Anschaffungspreis"_s), 11.0).ok());
        auto other = f.master();
        // Removed over a second connection, so the model still has the edit on its stack and
        // believes the record is there.
        QVERIFY(TableRecords::remove(*other, *DatabaseSchema::table(u"Peripherie"_s), id).ok());
        QCOMPARE(m.undo().status, UndoOutcome::Status::RecordGone);
        // Undoing a field edit must not bring the deleted record back.
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Per_NR"_s).toString(), u"(no record)"_s);
    }

    // Takes a deletion and a new record through undo and redo. Undoing a deletion inserts the
    // record again under its old id, and undoing a new record deletes it.
    void undoOfNewAndDeletedRecords()
    {
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(m.removeRow(0).ok());
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Per_NR"_s).toString(), u"(no record)"_s);
        QCOMPARE(m.undo().status, UndoOutcome::Status::Done);
        // Back under its row id with its values.
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Per_NR"_s).toString(), u"P1"_s);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 10.0);
        qint64 added = 0;
        QVERIFY(m.addRecord(&added).ok());
        QCOMPARE(m.undo().status, UndoOutcome::Status::Done);
        QCOMPARE(valueOf(f, u"Peripherie"_s, added, u"Per_NR"_s).toString(), u"(no record)"_s);
        QCOMPARE(m.redo().status, UndoOutcome::Status::Done);
        // The redone record has the same row id as before and the starting key "-".
        QCOMPARE(valueOf(f, u"Peripherie"_s, added, u"Per_NR"_s).toString(), u"-"_s);
        // A new record another workstation filled in since is not removed.
        QVERIFY(m.undo().ok());
        QVERIFY(m.redo().ok());
        setValue(f, u"Peripherie"_s, added, u"Per_NR"_s, u"X9"_s);
        // Undoing here would delete the record together with what the other workstation entered.
        QCOMPARE(m.undo().status, UndoOutcome::Status::ChangedElsewhere);
        QCOMPARE(valueOf(f, u"Peripherie"_s, added, u"Per_NR"_s).toString(), u"X9"_s);
    }

    void calculationGridWritesAreJournalledAndUndone()
    {
        FirmDbFixture f;
        const qint64 id = f.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        // The grid names its fields by numeric edit codes. The loop searches codes 1 to 499 for
        // Zinsen, and code stays 0 if none fits, which the check after it catches.
        int code = 0;
        for (int c = 1; c < 500 && code == 0; ++c)
            if (MachineCostRecords::fieldOfEditCode(c) == u"Zinsen"_s)
                code = c;
        QVERIFY(code > 0);
        auto db = f.master();
        SessionEdit edit;
        // The value is passed as typed, with a decimal comma: "6,5" is stored as 6.5. The last
        // argument receives the edit in the form that the undo stack takes.
        QVERIFY(MachineCostRecords::DatensatzSchreiben(*db, QString::number(id), code, u"6,5"_s,
                                                       u',', nullptr, &edit)
                    .ok());
        const QList<JournalEntry> all = entriesOf(f);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().field, u"Zinsen"_s);
        QCOMPARE(all.first().recordKey, u"M1"_s);
        QCOMPARE(all.first().oldValue.toDouble(), 8.0);
        QCOMPARE(all.first().newValue.toDouble(), 6.5);
        MasterTableModel m;
        QVERIFY(m.open(f.state, MachineCostRecords::table(), {}, u',').ok());
        // The write went past the model, so its edit is handed over by hand. After that, undo
        // treats it like an edit of the model and sets 6.5 back to 8.
        m.pushEdit(edit);
        QCOMPARE(m.undo().status, UndoOutcome::Status::Done);
        QCOMPARE(valueOf(f, u"Maschinenkosten"_s, id, u"Zinsen"_s).toDouble(), 8.0);
    }

    // Tries each kind of change against a journal that refuses: cell edit, new record, deletion
    // and import. Each must fail and leave the data as it was.
    void aJournalThatRefusesStopsTheChange()
    {
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        refuseEntries(f);
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(!m.writeValue(0, columnOf(m, u"Anschaffungspreis"_s), 11.0).ok());
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 10.0);
        QVERIFY(!port.log.isEmpty());
        QVERIFY(port.log.last().text.contains(MasterTableTexts().journalFailed));
        // A change that was not made must not be offered for undo.
        QVERIFY(!m.canUndo());
        qint64 count = 0;
        QVERIFY(!m.addRecord().ok());
        {
            auto db = f.master();
            QVERIFY(TableRecords::count(*db, *DatabaseSchema::table(u"Peripherie"_s), count).ok());
        }
        // Only the record added by the fixture is left; the refused new record was taken back.
        QCOMPARE(count, 1);
        QVERIFY(!m.removeRow(0).ok());
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Per_NR"_s).toString(), u"P1"_s);
        // A run is refused as a whole.
        const ImportRunResult r = importPlastics(f, 5, u"2,5"_s);
        QVERIFY(r.databaseFailed());
        // None of the five rows may stay, although the import had valid rows to add.
        QCOMPARE(r.added, 0);
    }

    void aReadOnlyJournalStopsTheChange()
    {
        FT_SQLITE_FILE_ONLY();
        // File permissions do not stop root, so the write would succeed and the test would prove
        // nothing.
        if (geteuid() == 0)
            QSKIP("root writes a read-only file");
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        QString path;
        {
            auto db = f.master();
            ChangeJournal journal(*db);
            // Creates the journal file, since there must be a file whose rights can be taken away.
            // The block then closes this connection, and the model has to open the journal anew.
            QVERIFY(journal.open(true).ok());
            path = ChangeJournal::journalPathFor(db->nativePath());
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(!m.writeValue(0, columnOf(m, u"Anschaffungspreis"_s), 11.0).ok());
        // The master database itself is still writable. The price stays at 10 only because the
        // change depends on its entry.
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 10.0);
        QVERIFY(!port.log.isEmpty());
    }

    void aFullJournalStopsTheChange()
    {
        FT_SQLITE_FILE_ONLY();
        FirmDbFixture f;
        const qint64 id = f.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        int code = 0;
        for (int c = 1; c < 500 && code == 0; ++c)
            if (MachineCostRecords::fieldOfEditCode(c) == u"Zinsen"_s)
                code = c;
        // This one connection is used for the size limit and for all writes below, because SQLite
        // applies max_page_count to the connection that set it.
        auto db = f.master();
        ChangeJournal journal(*db);
        QVERIFY(journal.open(true).ok());
        // The journal file may grow no further than it is.
        QSqlQuery q(db->database());
        QVERIFY(q.exec(u"PRAGMA ftjournal.page_count"_s) && q.next());
        const int pages = q.value(0).toInt();
        // Ends the query, so that it does not stay open on the journal during the writes.
        q.finish();
        // The limit is the present size. Free space in the existing pages still takes some
        // entries, so the refusal comes only after a number of writes.
        QVERIFY(db->exec(u"PRAGMA ftjournal.max_page_count = %1"_s.arg(pages)).ok());
        bool refused = false;
        // Writes 0,5 then 1,5 then 2,5 and so on, so every write is a real change with its own
        // entry. The 1000 only ends the loop if no refusal comes.
        for (int i = 0; i < 1000 && !refused; ++i) {
            const DbError e = MachineCostRecords::DatensatzSchreiben(
                *db, QString::number(id), code, QString::number(i) + u",5"_s, u',');
            refused = !e.ok();
            // The text may name the journal, or be SQLite's own message that the database is full.
            if (refused)
                QVERIFY2(e.message.contains(u"journal"_s) || e.message.contains(u"full"_s),
                         qPrintable(e.message));
        }
        QVERIFY(refused);
        // The value is the last one journalled.
        const QList<JournalEntry> all = entriesOf(f);
        QVERIFY(!all.isEmpty());
        // If the write of 7,5 is the one refused, for example, the record and the newest entry
        // must both show 6.5.
        QCOMPARE(valueOf(f, u"Maschinenkosten"_s, id, u"Zinsen"_s).toDouble(),
                 all.first().newValue.toDouble());
    }

    void aJournalPathThatIsNoFileIsRefused()
    {
        FT_SQLITE_FILE_ONLY();
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        QString path;
        {
            auto db = f.master();
            // Only the path is asked for and no journal is opened, so the place is still free for
            // the link.
            path = ChangeJournal::journalPathFor(db->nativePath());
        }
        // Puts a symbolic link where the journal belongs, pointing to a file that does not exist.
        QVERIFY(QFile::link(path + u".elsewhere"_s, path));
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        QVERIFY(!m.writeValue(0, columnOf(m, u"Anschaffungspreis"_s), 11.0).ok());
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 10.0);
        // Opening the journal through the link would have created the target, so its absence shows
        // that the link was not followed.
        QVERIFY(!QFileInfo::exists(path + u".elsewhere"_s));
    }

    // A child process stopped between its change and the commit, and killed
    // there, leaves neither the change nor its entry.
    void killedBeforeTheCommitLeavesNeither_data()
    {
        // Qt Test calls the _data function first and then runs the test once for each row. The
        // text goes to the child as its last argument and selects the write.
        QTest::addColumn<QString>("what");
        QTest::newRow("cell edit") << u"cell"_s;
        QTest::newRow("bulk update") << u"bulk"_s;
    }
    void killedBeforeTheCommitLeavesNeither()
    {
        QFETCH(QString, what);
        FirmDbFixture f;
        const qint64 id =
            f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Anschaffungspreis"_s, u"10"_s}});
        const qint64 cost = f.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        // Read before any child runs; it serves both the check that nothing changed and the later
        // check that something did.
        const QVariant costBefore = valueOf(f, u"Maschinenkosten"_s, cost, u"Kalk_Abschr_2S_J"_s);
        {
            auto db = f.master();
            ChangeJournal journal(*db);
            // The journal is created in advance, so the child only adds an entry to it and does
            // not have to build it.
            QVERIFY(journal.open(true).ok());
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for the child only. It makes the write halt before its commit and print
        // "journal-stop".
        env.insert(u"FT_TEST_JOURNAL_STOP"_s, u"1"_s);
        child.setProcessEnvironment(env);
        // Starts this same program again; main sees the switch and calls writeAndStop instead of
        // running tests.
        child.start(QCoreApplication::applicationFilePath(),
                    {u"--write-and-stop"_s, f.state.DataPath, what});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        // Output can arrive in pieces, so it is collected until the marker is complete. The loop
        // also ends when nothing arrives for 20 seconds or the child has ended.
        while (!out.contains("journal-stop") && child.waitForReadyRead(20000))
            out += child.readAllStandardOutput();
        QVERIFY2(out.contains("journal-stop"), out.constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        // SIGKILL leaves the child no chance to commit or roll back. Waiting for its end makes
        // sure that it no longer holds the database when the checks read it.
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(entriesOf(f).size(), 0);
        QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 10.0);
        QCOMPARE(valueOf(f, u"Maschinenkosten"_s, cost, u"Kalk_Abschr_2S_J"_s), costBefore);

        // Without the stop both are there.
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // The same write without the stop. It proves that the first part found nothing because of
        // the kill, and not because the child never writes.
        child.start(QCoreApplication::applicationFilePath(),
                    {u"--write-and-stop"_s, f.state.DataPath, what});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), 0);
        // Either kind of write leaves one entry: the edit of the cell, or the run of the bulk
        // update.
        QCOMPARE(entriesOf(f).size(), 1);
        if (what == u"cell"_s)
            QCOMPARE(valueOf(f, u"Peripherie"_s, id, u"Anschaffungspreis"_s).toDouble(), 99.0);
        else
            QVERIFY(valueOf(f, u"Maschinenkosten"_s, cost, u"Kalk_Abschr_2S_J"_s) != costBefore);
    }

    // Imports K0 to K9 at 2.5, then K0 to K11 at 3.5, and undoes the second run. Two added records
    // go, nine return to 2.5, and the one changed in between keeps its 7.
    void undoOfAnImport()
    {
        FirmDbFixture f;
        QCOMPARE(importPlastics(f, 10, u"2,5"_s).added, 10);
        const ImportRunResult second = importPlastics(f, 12, u"3,5"_s);
        QCOMPARE(second.updated, 10);
        QCOMPARE(second.added, 2);
        QList<JournalEntry> runs;
        {
            auto db = f.master();
            ChangeJournal journal(*db);
            QVERIFY(journal.entries({}, runs).ok());
        }
        // A run has one entry, however many records it touched. The newest run comes first, so
        // runs.first() is the second import.
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.first().kind, JournalEntry::Kind::Run);
        QCOMPARE(runs.first().details.value(u"run"_s).toString(), u"import"_s);
        QCOMPARE(runs.first().details.value(u"counts"_s).toObject().value(u"added"_s).toInt(), 2);
        const qint64 runId = runs.first().id;

        // Another workstation changed one of the records since.
        const QList<TableRecord> before = f.all(u"Kunststoffstammdaten"_s);
        QCOMPARE(before.size(), 12);
        // Has to be one of the ten updated records. An added one would be a candidate for removal,
        // not for a restored value.
        const TableRecord &changed = before.at(3);
        // Staffel1 is the field that receives the imported price, 2.5 from the first run and 3.5
        // from the second.
        const QString density = u"Staffel1"_s;
        const QVariant changedDensity = changed.value(density);
        setValue(f, u"Kunststoffstammdaten"_s, *changed.rowId(), density, 7.0);

        auto db = f.master();
        ChangeJournal journal(*db);
        const RunUndoOutcome o = undoRun(journal, runId);
        QVERIFY2(o.ok, qPrintable(o.error.message));
        QCOMPARE(o.recordsRemoved, 2);
        // The record changed since is reported and left alone; it does not stop the undo of the
        // others.
        QCOMPARE(o.changedSince.size(), 1);
        QCOMPARE(o.changedSince.first().recordId, *changed.rowId());
        QCOMPARE(o.changedSince.first().found.toDouble(), 7.0);
        const QList<TableRecord> after = f.all(u"Kunststoffstammdaten"_s);
        QCOMPARE(after.size(), 10);
        for (const TableRecord &r : after) {
            if (r.rowId() == changed.rowId())
                QCOMPARE(r.value(density).toDouble(), 7.0);
            else
                QCOMPARE(r.value(density).toDouble(), 2.5);
        }
        Q_UNUSED(changedDensity);
        // The history of a record the run changed shows the run's value.
        JournalFilter ofRecord;
        ofRecord.table = u"Kunststoffstammdaten"_s;
        ofRecord.recordId = *before.at(0).rowId();
        QList<JournalEntry> history;
        QVERIFY(journal.entries(ofRecord, history).ok());
        // A run's values are listed in a record's history along with single entries, so count()
        // has to include them too for the same filter.
        qint64 historyCount = 0;
        QVERIFY(journal.count(ofRecord, historyCount).ok());
        QCOMPARE(historyCount, qint64(history.size()));
        QVERIFY(!history.isEmpty());
        bool fromTheImport = false;
        // One of the history entries must belong to the second import and show its step from 2.5
        // to 3.5.
        for (const JournalEntry &h : history)
            fromTheImport =
                fromTheImport || (h.runId == runId && h.field == density &&
                                  h.oldValue.toDouble() == 2.5 && h.newValue.toDouble() == 3.5);
        QVERIFY(fromTheImport);
        // The undo is a run of its own, and can be undone in turn.
        JournalEntry undoEntry;
        QVERIFY(journal.entry(o.undoRunId, undoEntry).ok());
        QCOMPARE(undoEntry.details.value(u"run"_s).toString(), u"undo-run"_s);
        const RunUndoOutcome again = undoRun(journal, o.undoRunId);
        QVERIFY(again.ok);
        // Ten records were updated and one was left alone, so the first undo restored nine fields,
        // and undoing that undo sets the same nine again.
        QCOMPARE(again.fieldsRestored, 9);
    }

    // Runs a transfer and then a bulk update, and undoes them in reverse order, the latest run
    // first.
    void undoOfATransferAndABulkUpdate()
    {
        FirmDbFixture f;
        f.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.add(u"Maschinenkosten"_s, machine(u"M2"_s, false));
        auto db = f.master();
        const auto results = MachineRateTransfer::transferAllTargets(*db, 0, Progress::none());
        QVERIFY(results[0].error.ok());
        // Only the sum is checked: the two machines give two target records, whichever target each
        // one goes to.
        QCOMPARE(results[0].count + results[1].count, 2);
        std::array<bool, MachineCostBulkUpdate::MaxRows> marked{};
        std::array<float, MachineCostBulkUpdate::MaxRows> values{};
        marked[1] = true;
        values[1] = 9.0f;
        // Taken after the transfer and directly before the bulk update, so any difference found
        // later comes from the update or its undo.
        const QList<TableRecord> costBefore = f.all(u"Maschinenkosten"_s);
        const auto bulk = MachineCostBulkUpdate::apply(*db, marked, values, 0, Progress::none());
        QVERIFY(bulk.error.ok());
        QCOMPARE(bulk.count, 2);

        ChangeJournal journal(*db);
        QList<JournalEntry> runs;
        QVERIFY(journal.entries({}, runs).ok());
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0).details.value(u"run"_s).toString(), u"bulk-update"_s);
        QCOMPARE(runs.at(1).details.value(u"run"_s).toString(), u"transfer"_s);

        const RunUndoOutcome b = undoRun(journal, runs.at(0).id);
        QVERIFY2(b.ok, qPrintable(b.error.message));
        // The update changed one field in each of the two machines.
        QCOMPARE(b.fieldsRestored, 2);
        const QList<TableRecord> costAfter = f.all(u"Maschinenkosten"_s);
        // Compares every field of every record, not just the updated one, so an undo that altered
        // anything else would show. Both lists are read in the same order and compared by
        // position.
        for (qsizetype i = 0; i < costAfter.size(); ++i)
            for (const Field &field : DatabaseSchema::table(u"Maschinenkosten"_s)->fields)
                QCOMPARE(costAfter.at(i).value(field.name), costBefore.at(i).value(field.name));

        const RunUndoOutcome t = undoRun(journal, runs.at(1).id);
        QVERIFY2(t.ok, qPrintable(t.error.message));
        QCOMPARE(t.recordsRemoved, 2);
        using MachineRateTransfer::Target;
        // The transfer had created both records, so undoing it must leave both target tables
        // empty.
        QVERIFY(f.all(MachineRateTransfer::targetTable(Target::InjectionMachines)).isEmpty());
        QVERIFY(f.all(MachineRateTransfer::targetTable(Target::ProductionMachines)).isEmpty());
        // An entry that is no run is refused.
        QVERIFY(!undoRun(journal, 999999).ok);
    }

    // Five edits of P1 by anna, priced 10 to 14, then three of P2 by bert, priced 20 to 22, give
    // known totals for each filter.
    void queryFiltersAndPages()
    {
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P2"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        const int price = columnOf(m, u"Anschaffungspreis"_s);
        for (int i = 0; i < 5; ++i)
            QVERIFY(m.writeValue(0, price, 10.0 + i).ok());
        // The model stays open while the user changes. The counts by user below show that each
        // write takes the user who is current at that moment.
        JournalContext::setCurrent(JournalContext::fromSystem(u"bert"_s, u"test"_s));
        for (int i = 0; i < 3; ++i)
            QVERIFY(m.writeValue(1, price, 20.0 + i).ok());
        // Set back because the context also holds for the tests that follow.
        JournalContext::setCurrent(JournalContext::fromSystem(u"anna"_s, u"test"_s));

        auto db = f.master();
        ChangeJournal journal(*db);
        qint64 n = 0;
        QVERIFY(journal.count({}, n).ok());
        // Five and three edits. The two records added by the fixture have no entries.
        QCOMPARE(n, 8);
        JournalFilter byKey;
        // Written in lower case on purpose of the check: the table filter must match "Peripherie"
        // all the same.
        byKey.table = u"peripherie"_s;
        byKey.key = u"P2"_s;
        QVERIFY(journal.count(byKey, n).ok());
        QCOMPARE(n, 3);
        JournalFilter byUser;
        byUser.user = u"anna"_s;
        QVERIFY(journal.count(byUser, n).ok());
        QCOMPARE(n, 5);
        JournalFilter page;
        page.offset = 2;
        page.limit = 3;
        QList<JournalEntry> out;
        QVERIFY(journal.entries(page, out).ok());
        QCOMPARE(out.size(), 3);
        // Newest first: 22 and 21 passed over, then 20, 14, 13.
        QCOMPARE(out.at(0).newValue.toDouble(), 20.0);
        QCOMPARE(out.at(2).newValue.toDouble(), 13.0);
        JournalFilter later;
        // A minute in the future, so no entry can be late enough.
        later.since = QDateTime::currentDateTimeUtc().addSecs(60);
        QVERIFY(journal.count(later, n).ok());
        QCOMPARE(n, 0);
    }

    // The entries get the ids 1 to 4 for the edits and 5 for the import. Their times are then set
    // back by hand, and entry 4 keeps its present time.
    void pruningRemovesOldEntries()
    {
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}});
        MasterTableModel m;
        QVERIFY(m.open(f.state, Peripherals, {}, u',').ok());
        const int price = columnOf(m, u"Anschaffungspreis"_s);
        for (int i = 0; i < 4; ++i)
            QVERIFY(m.writeValue(0, price, 10.0 + i).ok());
        QCOMPARE(importPlastics(f, 3, u"2,5"_s).added, 3);
        auto db = f.master();
        ChangeJournal journal(*db);
        QVERIFY(journal.open(true).ok());
        // Two edits and the import a thousand days old, one a year.
        QVERIFY(db->exec(u"UPDATE "_s + journal.tableName(u"entries"_s) +
                         u" SET at = '2020-01-01T00:00:00.000Z' WHERE id IN (1, 2, 5)"_s)
                    .ok());
        // Written in the same form as the stored times: UTC with milliseconds and a closing Z.
        const QString aYearAgo =
            QDateTime::currentDateTimeUtc().addDays(-365).toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
        QVERIFY(db->exec(u"UPDATE "_s + journal.tableName(u"entries"_s) + u" SET at = '"_s +
                         aYearAgo + u"' WHERE id = 3"_s)
                    .ok());
        qint64 removed = 0;
        QVERIFY(journal.prune(ChangeJournal::DefaultRetentionDays, &removed).ok());
        // Entries 1, 2 and 5 go. Entry 3 is 365 days old and stays, so the default retention must
        // be longer than a year.
        QCOMPARE(removed, 3);
        qint64 n = 0;
        QVERIFY(journal.count({}, n).ok());
        QCOMPARE(n, 2);
        QSqlQuery q(db->database());
        // The values of the import are kept in a table of their own and must go together with its
        // entry.
        QVERIFY(q.exec(u"SELECT count(*) FROM "_s + journal.tableName(u"journal_run_values"_s)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        q.finish();
        QVERIFY(journal.prune(300, &removed).ok());
        // Entry 3 is older than 300 days and goes now; entry 4 is from today and stays.
        QCOMPARE(removed, 1);
        QVERIFY(journal.prune(0, &removed).ok()); // 0 keeps everything
        QCOMPARE(removed, 0);
    }

    void fileSavesAreJournalledWithTheirChangedLines()
    {
        FirmDbFixture f;
        // Connects every FileSetWriter of the process with the journal of this folder, not just
        // the ones created here.
        ChangeJournal::journalFileSaves(f.state);
        // Disconnects the journal on leaving the function, also when a failed check returns early.
        // Later saves would otherwise still go to this fixture's journal.
        const auto reset = qScopeGuard([] { FileSetWriter::setJournal({}); });
        const QString file = f.state.FirmFolder + u"\\firmdata\\test.cfg"_s;
        f.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        // Each save uses a new set with a single file, so the three calls are independent writes.
        const auto save = [&](const QByteArray &bytes) {
            FileSetWriter set;
            set.add(file, bytes);
            return set.write();
        };
        QVERIFY(save("a\r\nb\r\nc\r\n").ok());
        QVERIFY(save("a\r\nB\r\nc\r\n").ok());
        QVERIFY(save("a\r\nB\r\nc\r\n").ok()); // unchanged: nothing to record
        QList<JournalEntry> all = entriesOf(f);
        QCOMPARE(all.size(), 2);
        const JournalEntry &e = all.first();
        QCOMPARE(e.kind, JournalEntry::Kind::FileSave);
        // The path is stored relative to the data folder and with forward slashes, whatever form
        // the writer was given.
        QCOMPARE(e.field, u"VQ_FIRM01/firmdata/test.cfg"_s);
        // A changed line is recorded as its number, counted from 1, and its text.
        QCOMPARE(e.oldValue.toString(), u"2: b"_s);
        QCOMPARE(e.newValue.toString(), u"2: B"_s);
        QCOMPARE(e.details.value(u"lines"_s).toArray().size(), 1);
        QVERIFY(all.at(1).details.value(u"newFile"_s).toBool());

        // A report is no store: saved, not journalled.
        f.root.mkdir(u"VQ_MATDAT"_s);
        FileSetWriter report;
        report.add(f.state.DataPath + u"VQ_MATDAT\\report.txt"_s, "r\r\n");
        QVERIFY(report.write().ok());
        QCOMPARE(entriesOf(f).size(), 2);

        // A set whose second file cannot be replaced after all: the journal
        // keeps the save of the first and shows none of the second.
        const QString second = f.state.FirmFolder + u"\\firmdata\\second.cfg"_s;
        FileSetWriter both;
        both.add(file, "a\r\nB\r\nC\r\n");
        both.add(second, "s\r\n");
        // The position counts from 0, so the first file is replaced and the second one fails.
        both.injectFault({FileSetWriter::Fault::Step::Replace, 1});
        const FileSetWriter::Result half = both.write();
        QCOMPARE(half.replacedCount, 1);
        all = entriesOf(f);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.first().newValue.toString(), u"3: C"_s);
        for (const JournalEntry &entry : std::as_const(all))
            QVERIFY2(!entry.field.endsWith(u"second.cfg"_s), qPrintable(entry.field));
        // Nothing replaced: nothing listed.
        FileSetWriter none;
        none.add(file, "n\r\n");
        none.injectFault({FileSetWriter::Fault::Step::Replace, 0});
        QCOMPARE(none.write().replacedCount, 0);
        QCOMPARE(entriesOf(f).size(), 3);
        // The file still holds what the half-finished set wrote, so the set that replaced nothing
        // left it untouched.
        QCOMPARE(f.root.readBytes(u"VQ_FIRM01/firmdata/test.cfg"_s), QByteArray("a\r\nB\r\nC\r\n"));

        // A journal that refuses keeps the old file.
        refuseEntries(f);
        const FileSetWriter::Result refused = save("x\r\n");
        QVERIFY(!refused.ok());
        // The reason stands with the file that was refused and names the journal.
        QVERIFY(refused.files.first().error.contains(u"journal"_s));
        QCOMPARE(f.root.readBytes(u"VQ_FIRM01/firmdata/test.cfg"_s), QByteArray("a\r\nB\r\nC\r\n"));
    }

    void readingAFolderWithoutJournal()
    {
        FirmDbFixture f;
        DatabaseConnection db(f.state, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        ChangeJournal journal(db);
        // open(false) succeeds without a journal and does not create one. Reading then gives an
        // empty list and no error, so a folder that never had a journal can still be shown.
        QVERIFY(journal.open(false).ok());
        QVERIFY(!journal.exists());
        QList<JournalEntry> out;
        QVERIFY(journal.entries({}, out).ok());
        QVERIFY(out.isEmpty());
    }
};

// A main of its own is needed because the child's switch has to be handled before Qt Test reads
// the arguments. The application object comes first, since both paths use Qt's database classes.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // argc is checked before argv[1] is read. With the switch no test runs, and the result of
    // writeAndStop becomes the exit code that the parent checks.
    if (argc > 1 && qstrcmp(argv[1], "--write-and-stop") == 0)
        return writeAndStop(app.arguments());
    TestChangeJournal test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_change_journal.moc"
