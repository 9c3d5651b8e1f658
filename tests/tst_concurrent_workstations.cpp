/*
 * Lets several processes work on one firm database at once and checks that no write is lost,
 * doubled or silently overwritten. main() runs either the tests or, with --workstation, the work
 * of one process. A test constructs Workstation objects, which start this program again; such a
 * process waits for the file go, does one job and prints its outcome, which result() hands back
 * for comparison. start() writes the go file, so it must come after the objects and before
 * result(). runWaitsThenIsRefused instead uses two connections inside the test process.
 */
#include "calcconfig/import_definition.h"
#include "import/import_options.h"
#include "import/import_record.h"
#include "import/import_run.h"
#include "masterdata/database_connection.h"
#include "masterdata/machine_rate_transfer.h"
#include "masterdata/master_table_model.h"
#include "masterdata/table_records.h"
#include "store/data_paths.h"
#include "store/message_port.h"
#include "store/progress.h"
#include "support/firm_db_fixture.h"
#include "support/scripted_message_port.h"
#include "support/scripted_progress.h"
#include "support/test_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

// Several workstations on one firm database on the server: each is a process
// of its own (this program started again with "--workstation"), as the
// workstations of a firm are.
namespace {

constexpr int Peripherals = 4; // slot of "Peripherie"

// dataRoot must end with its separator, because the firm folder is appended to it directly. The
// paths have to name the databases of the fixture that started the process.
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

// Waits until the file exists, so that the workstations start together.
void waitFor(const QString &file)
{
    QElapsedTimer t;
    t.start();
    // Looks every 5 ms and gives up after 20 seconds; the work then starts without the signal
    // instead of hanging.
    while (!QFile::exists(file) && t.elapsed() < 20000)
        QThread::msleep(5);
}

// The keys run K0, K1 and so on in each process, so two processes with the same count import the
// same keys.
QList<ImportRecord> plasticRows(int count)
{
    QList<ImportRecord> rows;
    for (int i = 0; i < count; ++i) {
        ImportRecord r;
        r.field[1] = u"K%1"_s.arg(i);
        r.field[2] = u"Kunststoff %1"_s.arg(i);
        r.field[3] = u"01.01.2026"_s;
        r.field[6] = u"2,5"_s;
        r.lineNumber = i + 1;
        r.source = r.field[1];
        rows.append(r);
    }
    return rows;
}

// One workstation's work: prints what came of it on standard output.
int workstation(const QStringList &args)
{
    // args holds the program name, --workstation, the mode, the data path, the go file and, from
    // index 5, what the mode needs. value() gives an empty string for an absent one, which toInt()
    // turns into 0.
    const QString mode = args.value(2);
    const DataPaths paths = folderOf(args.value(3));
    const QString go = args.value(4);
    QTextStream out(stdout);
    if (mode == u"write"_s) { // row column value: one cell of Peripherie
        MasterTableModel m;
        ScriptedMessagePort port;
        m.setMessagePort(&port);
        // The model is opened before the wait, so the write alone competes with the other
        // processes.
        if (DbError e = m.open(paths, Peripherals, {}, u','); !e.ok()) {
            out << "open failed: " << e.message << Qt::endl;
            return 2;
        }
        waitFor(go);
        const DbError e = m.writeValue(args.value(5).toInt(), args.value(6).toInt(), args.value(7));
        out << int(e.code) << Qt::endl;
        return 0;
    }
    if (mode == u"delete"_s) { // row
        MasterTableModel m;
        if (DbError e = m.open(paths, Peripherals, {}, u','); !e.ok())
            return 2;
        waitFor(go);
        out << int(m.removeRow(args.value(5).toInt()).code) << Qt::endl;
        return 0;
    }
    if (mode == u"import"_s) { // rows
        ImportDefinition d;
        // K stands at index 1 of the seven entries, and the keys of plasticRows() start with it,
        // so the rows are not skipped for want of a type.
        d.Zuordnung = {QString(), u"K"_s, QString(), QString(), QString(), QString(), QString()};
        ImportOptions options;
        ImportRunResult result;
        DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        waitFor(go);
        ImportRun::importRows(db, plasticRows(args.value(5).toInt()), d, options, u',', result,
                              Progress::none());
        // Without an error the line ends in a space that result() trims: 3000 added rows give 3000
        // 0 0.
        out << result.added << " " << result.updated << " " << result.skipped.size() << " "
            << result.databaseError << Qt::endl;
        return result.databaseFailed() ? 1 : 0;
    }
    if (mode == u"transfer"_s) {
        DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        waitFor(go);
        const MachineRateTransfer::Result r = MachineRateTransfer::transferAll(
            db, MachineRateTransfer::Target::InjectionMachines, 0, Progress::none());
        out << r.count << " " << r.error.message << Qt::endl;
        return r.error.ok() ? 0 : 1;
    }
    return 3;
}

// Runs one process for the length of the object's life: the constructor starts it, and a QProcess
// that is destroyed while still running kills it. The tests therefore ask for result() before the
// object goes.
class Workstation
{
public:
    Workstation(const FirmDbFixture &f, const QString &go, const QStringList &work)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        // The order must be the one workstation() reads. Work write, 0, 1, von A becomes
        // --workstation, write, data path, go file, 0, 1, von A: the mode moves ahead of the
        // paths.
        m_process.setArguments(QStringList{u"--workstation"_s} << work.first() << f.state.DataPath
                                                               << go << work.mid(1));
        m_process.start();
    }
    // What it printed; empty when it did not end well.
    QString result()
    {
        // A crash or two minutes without an end gives a text that equals no expected output. An
        // exit code other than 0 is still a normal end, and its output is returned.
        if (!m_process.waitForFinished(120000) || m_process.exitStatus() != QProcess::NormalExit)
            return u"(did not end)"_s;
        return QString::fromUtf8(m_process.readAllStandardOutput()).trimmed();
    }
    int exitCode() const { return m_process.exitCode(); }

private:
    QProcess m_process;
};

} // namespace

class TestConcurrentWorkstations : public QObject
{
    Q_OBJECT

private:
    QString m_go;

    void start(const FirmDbFixture &f) { f.root.writeBytes(u"go"_s, "1"); }

private Q_SLOTS:
    void initTestCase() { FT_REQUIRE_TEST_BACKEND(); }

// A macro and not a function because QSKIP returns from the function it stands in, which has to be
// the test itself.
#define REQUIRE_SERVER()                                                                           \
    do {                                                                                           \
        if (!TestBackend::onServer())                                                              \
            QSKIP("several workstations share a firm database on the server (the *_postgres "      \
                  "variant)");                                                                     \
    } while (false)

    // Each workstation writes a cell of its own (two of one record): every
    // write arrives.
    void cellWriteEach()
    {
        REQUIRE_SERVER();
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P2"_s}});
        const QString go = f.root.file(u"go"_s);
        // a and b write row 0, P1, in columns 1 and 3, Bezeichnung and Anschaffungspreis; c writes
        // row 1, P2. The text 12,5 is read with the decimal comma and stored as 12.5.
        Workstation a(f, go, {u"write"_s, u"0"_s, u"1"_s, u"von A"_s});
        Workstation b(f, go, {u"write"_s, u"0"_s, u"3"_s, u"12,5"_s});
        Workstation c(f, go, {u"write"_s, u"1"_s, u"1"_s, u"von C"_s});
        start(f);
        for (Workstation *w : {&a, &b, &c})
            QCOMPARE(w->result(), QString::number(int(DbError::Code::None)));
        const QList<TableRecord> all = f.all(u"Peripherie"_s, u"Per_NR"_s);
        QCOMPARE(all.at(0).text(u"Bezeichnung"_s), u"von A"_s);
        QCOMPARE(all.at(0).single(u"Anschaffungspreis"_s), 12.5f);
        QCOMPARE(all.at(1).text(u"Bezeichnung"_s), u"von C"_s);
    }

    // One workstation deletes the record the other is editing: the edit is
    // reported and the record is not made anew.
    void deleteWhileEditing()
    {
        REQUIRE_SERVER();
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        MasterTableModel here;
        ScriptedMessagePort port;
        here.setMessagePort(&port);
        QVERIFY(here.open(f.state, Peripherals, {}, u',').ok());
        // The model has to have read the record before the other process deletes it, or there
        // would be no edit of a vanished record to report.
        QCOMPARE(here.data(here.index(0, 1)).toString(), u"alt"_s);

        Workstation other(f, f.root.file(u"go"_s), {u"delete"_s, u"0"_s});
        start(f);
        QCOMPARE(other.result(), QString::number(int(DbError::Code::None)));

        QCOMPARE(here.writeValue(0, 1, u"neu"_s).code, DbError::Code::MissingRecord);
        QCOMPARE(port.messages(), 1);
        QVERIFY(f.all(u"Peripherie"_s).isEmpty());
        // The model drops the row later, through the event loop, so the check repeats until the
        // count is 0 or its time runs out.
        QTRY_COMPARE(here.rowCount(), 0);
    }

    // The other workstation changed the cell meanwhile: this write is
    // reported, the other's value stays; a cell it did not touch is written.
    void changedMeanwhile()
    {
        REQUIRE_SERVER();
        FirmDbFixture f;
        f.add(u"Peripherie"_s, {{u"Per_NR"_s, u"P1"_s}, {u"Bezeichnung"_s, u"alt"_s}});
        MasterTableModel here;
        ScriptedMessagePort port;
        here.setMessagePort(&port);
        QVERIFY(here.open(f.state, Peripherals, {}, u',').ok());
        QCOMPARE(here.data(here.index(0, 1)).toString(), u"alt"_s);

        Workstation other(f, f.root.file(u"go"_s), {u"write"_s, u"0"_s, u"1"_s, u"von dort"_s});
        start(f);
        QCOMPARE(other.result(), QString::number(int(DbError::Code::None)));

        // Same record, other cell: the write goes through although the record has changed since it
        // was read, so the comparison with the stored value is made for the cell, not the record.
        QCOMPARE(here.writeValue(0, 3, u"7"_s).code, DbError::Code::None);
        QCOMPARE(here.writeValue(0, 1, u"von hier"_s).code, DbError::Code::Changed);
        QCOMPARE(port.messages(), 1);
        const TableRecord stored = f.all(u"Peripherie"_s).first();
        QCOMPARE(stored.text(u"Bezeichnung"_s), u"von dort"_s);
        QCOMPARE(stored.single(u"Anschaffungspreis"_s), 7.0f);
        QTRY_COMPARE(here.data(here.index(0, 1)).toString(), u"von dort"_s);
    }

    // A transfer runs while another workstation imports: both finish and
    // every record of each is there.
    void transferWhileImport()
    {
        REQUIRE_SERVER();
        FirmDbFixture f;
        // The import fills Kunststoffstammdaten and the transfer SpritzgiessMaschinen1 from these
        // 300 records, so the expected counts do not depend on who goes first.
        for (int i = 0; i < 300; ++i)
            f.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M%1"_s.arg(i)},
                                         {u"Spritzgiessmaschine"_s, u"1"_s},
                                         {u"Grundpreis"_s, u"100000"_s},
                                         {u"Kalk_Abschr_1S_J"_s, u"10"_s},
                                         {u"Stunden_1S"_s, u"2000"_s}});
        const QString go = f.root.file(u"go"_s);
        Workstation importing(f, go, {u"import"_s, u"3000"_s});
        Workstation transferring(f, go, {u"transfer"_s});
        start(f);
        QCOMPARE(importing.result(), u"3000 0 0"_s);
        QCOMPARE(transferring.result(), u"300"_s);
        QCOMPARE(f.all(u"Kunststoffstammdaten"_s).size(), 3000);
        QCOMPARE(f.all(u"SpritzgiessMaschinen1"_s).size(), 300);
    }

    // Two workstations import lists with the same keys at once: the runs take
    // turns, so every key is there once; one run adds them, the other updates.
    void twoImportsOfTheSameKeys()
    {
        REQUIRE_SERVER();
        FirmDbFixture f;
        const QString go = f.root.file(u"go"_s);
        Workstation a(f, go, {u"import"_s, u"3000"_s});
        Workstation b(f, go, {u"import"_s, u"3000"_s});
        start(f);
        // Which run comes first is open, so the results are sorted: 0 3000 0 comes before 3000 0 0
        // as text. Runs that mixed would split the counts between added and updated.
        QStringList results{a.result(), b.result()};
        results.sort();
        QCOMPARE(results, (QStringList{u"0 3000 0"_s, u"3000 0 0"_s}));
        const QList<TableRecord> all = f.all(u"Kunststoffstammdaten"_s, u"Mat_ID"_s);
        QCOMPARE(all.size(), 3000);
        QSet<QString> keys;
        for (const TableRecord &r : all)
            keys.insert(r.text(u"Mat_ID"_s));
        QCOMPARE(keys.size(), 3000);
    }

    // While one run holds a folder's tables, another one waits telling its
    // progress and is refused after the time with a message; once the first
    // has ended, the next run gets them.
    void runWaitsThenIsRefused()
    {
        FirmDbFixture f;
        QVERIFY(f.created);
        auto holder = f.master();
        // Optional so that the lock can be let go by reset() in the middle of the test. On the
        // files a write transaction takes its part.
        std::optional<RunLock> held;
        if (TestBackend::onServer()) {
            held.emplace(*holder, Progress::none());
            QVERIFY(held->error().ok());
        } else {
            QVERIFY(holder->beginWrite(Progress::none()).ok());
        }
        auto other = f.master();
        ScriptedProgress progress;
        QElapsedTimer t;
        t.start();
        DbError e;
        if (TestBackend::onServer()) {
            // The constructor waits up to the 1 second given and keeps the failure, which is
            // copied out because the lock object ends with the block.
            const RunLock waiting(*other, progress, 1);
            e = waiting.error();
        } else {
            e = other->beginWrite(progress, 1);
        }
        QCOMPARE(e.code, DbError::Code::Locked);
        QVERIFY(t.elapsed() >= 1000);
        QVERIFY2(e.message.contains(u"for 1 seconds; nothing was changed"_s),
                 qPrintable(e.message));
        QVERIFY(!progress.steps.isEmpty());
        // The progress total is the waiting time in milliseconds: 1 second gives 1000.
        QCOMPARE(progress.steps.last().total, 1000);

        if (held)
            held.reset();
        else
            QVERIFY(holder->rollback().ok());
        if (TestBackend::onServer()) {
            const RunLock next(*other, progress, 1);
            QVERIFY(next.error().ok());
        } else {
            QVERIFY(other->beginWrite(progress, 1).ok());
            QVERIFY(other->rollback().ok());
        }
    }

    // On the database files a transfer that starts while an import writes
    // waits for it instead of failing at once as locked: both end and every
    // record of each is there.
    void transferWaitsForImportOnFiles()
    {
        if (TestBackend::onServer())
            QSKIP("the file variant");
        FirmDbFixture f;
        for (int i = 0; i < 300; ++i)
            f.add(u"Maschinenkosten"_s, {{u"Masch_Nr"_s, u"M%1"_s.arg(i)},
                                         {u"Spritzgiessmaschine"_s, u"1"_s},
                                         {u"Grundpreis"_s, u"100000"_s},
                                         {u"Kalk_Abschr_1S_J"_s, u"10"_s},
                                         {u"Stunden_1S"_s, u"2000"_s}});
        const QString go = f.root.file(u"go"_s);
        // With 30000 rows the import is likely to be still writing when the transfer begins. The
        // results are the same if it is not.
        Workstation importing(f, go, {u"import"_s, u"30000"_s});
        Workstation transferring(f, go, {u"transfer"_s});
        start(f);
        QCOMPARE(importing.result(), u"30000 0 0"_s);
        QCOMPARE(transferring.result(), u"300"_s);
        QCOMPARE(f.all(u"Kunststoffstammdaten"_s).size(), 30000);
        QCOMPARE(f.all(u"SpritzgiessMaschinen1"_s).size(), 300);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This comes before the test object, as Qt Test would not know the argument. The application
    // object has to exist already, for arguments() reads from it.
    if (argc > 1 && qstrcmp(argv[1], "--workstation") == 0)
        return workstation(app.arguments());
    TestConcurrentWorkstations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrent_workstations.moc"
