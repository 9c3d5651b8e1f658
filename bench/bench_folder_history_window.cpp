// The folder history window on the journal of a busy year: opening until
// the first screen of entries is shown (construction, the first page, the
// first paint), the count of all entries that follows it, a filter by table
// and the jump to the last entries. The first screen is read in pages, so
// it costs the same for a journal of any length.
//
//   bench_folder_history_window [--entries N] [--runs K]
#include "calcconfig/config_state.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/folder_databases.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/user_store.h"
#include "windows/folderhistory/folder_history_model.h"
#include "windows/folderhistory/ui/folder_history_window.h"
#include "windows/window_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Writes a synthetic journal into a temporary master database, then opens the history window on it
// once per run and times four actions in a fixed order: first screen, count, jump to the end,
// filter. Each action starts from the state the one before it left, so their order is part of what
// is measured. Checks between them end the program with 1 when the window shows, counts or reads
// less than it should, so that a fast but empty result is not taken for a good one.
constexpr double FirstScreenGoalMs = 100;

// Refuses to open or print and does nothing on the other calls, so the figures hold the window's
// own work and none of a main window's.
class QuietHost : public WindowHost
{
public:
    bool canOpen(const QString &) const override { return false; }
    void openWindow(const QString &, int) override {}
    void closeWindow(const QString &) override {}
    void lockMenus(bool) override {}
    void setMenuCaptions() override {}
    void refreshCaption() override {}
    void activateFolder() override {}
    bool canPrint() const override { return false; }
    void print(const PrintSource &) override {}
    void closeProgram() override {}
    void showHelp(const QString &) override {}
    void endProgram() override {}
};

// Counts processor time over all threads of the process, so it can exceed the wall time when
// several threads work at once.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Works on a copy, so the caller's series stays in run order; for an even count it gives the upper
// middle value, and 0 for an empty list.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// databases and context are initialised from members above them, so the declaration order must
// stay. The area comes last and is destroyed first, ahead of the context its windows were given.
struct Program
{
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    SilentMessagePort port;
    QuietHost host;
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;

    explicit Program(const QString &database)
    {
        program.MasterDatabasePath = QDir::toNativeSeparators(database);
        config.calc.Dezimaltrennung = u","_s;
        area.resize(1600, 1000);
        area.show();
    }
};

// A year of edits by twenty users on five thousand records of four tables.
bool fillJournal(const QString &database, int entries, QTextStream &out)
{
    DatabaseConnection db(QDir::toNativeSeparators(database),
                          DatabaseConnection::Access::ReadWrite);
    ChangeJournal journal(db);
    if (!db.isOpen() || !journal.open(true).ok())
        return false;
    const QString tables[] = {u"Peripherie"_s, u"Kunststoffstammdaten"_s, u"Maschinenkosten"_s,
                              u"Verpackungskosten"_s};
    // The twenty contexts are made once here, so the loop only picks one by i % 20.
    QList<JournalContext> users;
    for (int u = 0; u < 20; ++u)
        users.append(JournalContext::fromSystem(u"Benutzer %1"_s.arg(u), u"C300"_s));
    QElapsedTimer t;
    t.start();
    constexpr int Batch = 50000;
    for (int i = 0; i < entries; ++i) {
        // Entries go in transactions of 50000, which spares a commit per entry. With 120000
        // entries a transaction begins at i = 0, 50000 and 100000, and the commits follow i =
        // 49999, 99999 and 119999; the test for the last entry closes the shorter final batch.
        if (i % Batch == 0 && !db.begin().ok())
            return false;
        JournalEntry e;
        e.kind = JournalEntry::Kind::Edit;
        // Since 4 and 20 both divide 5000, a record keeps the same table and user each time it
        // comes round. For i = 5003 that is Verpackungskosten, record 4 with key K00004, Benutzer
        // 3, and a change from Wert 5003 to Wert 5004.
        e.table = tables[i % 4];
        e.recordId = i % 5000 + 1;
        e.recordKey = u"K%1"_s.arg(i % 5000 + 1, 5, 10, QChar(u'0'));
        e.field = u"Bezeichnung"_s;
        e.oldValue = u"Wert %1"_s.arg(i);
        e.newValue = u"Wert %1"_s.arg(i + 1);
        if (const DbError added = journal.add(e, users.at(i % 20)); !added.ok()) {
            out << "add: " << added.message << '\n';
            return false;
        }
        if ((i + 1) % Batch == 0 || i + 1 == entries) {
            if (!db.commit().ok())
                return false;
        }
    }
    out << entries << " entries written in " << t.elapsed() << " ms\n";
    return true;
}

// An empty goal leaves out both the goal and the verdict, so ok has no effect for figures that are
// only reported.
void line(QTextStream &out, const QString &what, double value, const QString &goal, bool ok)
{
    out << qSetFieldWidth(48) << Qt::left << what << qSetFieldWidth(0)
        << QString::number(value, 'f', 2) << " ms";
    if (!goal.isEmpty())
        out << "  (goal " << goal << ") " << (ok ? "met" : "MISSED");
    out << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    int entries = 1000000;
    int runs = 7;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == u"--entries")
            entries = qMax(1000, args.at(i + 1).toInt());
        else if (args.at(i) == u"--runs")
            runs = qMax(1, args.at(i + 1).toInt());
    }

    QTemporaryDir dir;
    const QString database = dir.filePath(u"master.db"_s);
    if (!DatabaseSetup::createDatabase(database, DatabaseKind::Master).ok() ||
        !fillJournal(database, entries, out)) {
        out << "bench_folder_history_window: cannot prepare the journal\n";
        return 1;
    }
    out << runs << " runs\n";
    if (QFile loadavg(u"/proc/loadavg"_s); loadavg.open(QIODevice::ReadOnly))
        out << "load average: " << loadavg.readAll().trimmed() << '\n';

    QList<double> first, firstCpu, counting, filtering, last;
    for (int run = 0; run < runs; ++run) {
        Program p(database);
        QElapsedTimer t;
        const double cpu = cpuMs();
        t.start();
        // The window as the menu opens it; the count waits for the next turn
        // of the event loop, after the first screen.
        auto *window =
            qobject_cast<FolderHistoryWindow *>(FolderHistoryWindow::open(&p.area, p.context));
        if (!window || window->model()->rowCount() == 0) {
            out << "bench_folder_history_window: no entries shown\n";
            return 1;
        }
        // Paints at once instead of waiting for the event loop; running the loop here would let
        // the pending count into the first screen's time.
        window->grid()->viewport()->repaint();
        first.append(double(t.nsecsElapsed()) / 1e6);
        firstCpu.append(cpuMs() - cpu);

        t.restart();
        // Asked for directly, before the event loop turns again, so the count falls inside this
        // measurement. It must equal the number of entries written.
        const qint64 count = window->model()->entryCount();
        counting.append(double(t.nsecsElapsed()) / 1e6);
        if (count != entries) {
            out << "bench_folder_history_window: " << count << " entries counted\n";
            return 1;
        }

        QCoreApplication::processEvents(); // the rows the count added are laid out
        // The jump has to bring new pages into the cache; if this number does not grow, the end of
        // the journal was never read and the time means nothing.
        const int pagesBefore = window->model()->cachedPages();
        t.restart();
        window->grid()->scrollToBottom();
        QCoreApplication::processEvents();
        window->grid()->viewport()->repaint();
        last.append(double(t.nsecsElapsed()) / 1e6);
        if (window->model()->cachedPages() <= pagesBefore) {
            out << "bench_folder_history_window: the last entries were not read\n";
            return 1;
        }

        t.restart();
        // The table has to be one that fillJournal writes; this one holds the entries with i % 4
        // == 2, a quarter of the journal.
        window->tableFilter()->setCurrentIndex(
            window->tableFilter()->findData(u"Maschinenkosten"_s));
        window->applyFilters();
        window->grid()->viewport()->repaint();
        filtering.append(double(t.nsecsElapsed()) / 1e6);

        // The frame around the window is closed, and its events are handled, before p and the
        // state the window uses are destroyed at the end of the run.
        if (QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            frame->close();
        QCoreApplication::processEvents();
    }
    const double open = median(first);
    line(out, u"first screen shown (median)"_s, open, u"< 100 ms"_s, open < FirstScreenGoalMs);
    line(out, u"first screen, CPU time (median)"_s, median(firstCpu), u"< 100 ms"_s,
         median(firstCpu) < FirstScreenGoalMs);
    line(out, u"count of all entries (median)"_s, median(counting), {}, true);
    line(out, u"jump to the last entries (median)"_s, median(last), {}, true);
    line(out, u"filter by table, first screen (median)"_s, median(filtering), {}, true);
    // Only the median wall time of the first screen decides between 0 and 2; 1 is kept for a
    // failed preparation or check.
    return open < FirstScreenGoalMs ? 0 : 2;
}
