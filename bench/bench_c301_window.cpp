// The machine cost window on a long table: opening until the first record's
// calculation is shown, the step to the next record with its recalculation,
// and the memory after walking all records against walking a tenth of them
// (what the list keeps is its page cache, not the table).
//
//   bench_c301_window [--records N] [--runs K]
#include "calcconfig/config_state.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "masterdata/database_setup.h"
#include "masterdata/folder_databases.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/user_store.h"
#include "support/machine_cost_fixture.h"
#include "windows/c301/ui/c301_maschinenkosten.h"
#include "windows/window_list.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Times one window in three stages on a generated master database and prints each figure beside
// its goal. Each opening gets a fresh Program, which holds the state a window is given; one
// further Program then keeps a single window open for both the record steps and the memory walks.
// A missed goal shows in the printed text alone: the exit code is 1 just when the database cannot
// be prepared or no record appears.
constexpr double OpenGoalMs = 200;
constexpr double NextGoalMs = 20;
// The list keeps at most 24 pages of 200 rows; walking ten times as many
// records may cost little more than that.
constexpr double MemoryGrowthGoalKb = 8 * 1024;

// Opens nothing, prints nothing: the window alone is measured.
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

// CPU time of this process in ms: on a shared machine wall times carry the
// waits for the processor, CPU times do not.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// From a line such as "VmRSS:   51200 kB" this drops the six characters of the label, trims the
// rest and takes the part before the space, 51200. The result is -1 when the file cannot be opened
// or holds no such line.
qint64 residentKb()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Sorts its own copy, so the caller's series keeps its order. With an even count the upper middle
// value is taken: 4, 1, 3, 2 gives 3. An empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// The order of the members matters: databases and context are initialised from members declared
// above them, and area, declared last, is destroyed first, so a window still inside it goes while
// the context exists.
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
        config.calc.TableFieldLabelCount[14] = 40;
        for (int i = 1; i <= 40; ++i)
            config.calc.TableFieldLabels[14][i] = u"Feld %1"_s.arg(i);
        area.resize(1600, 1000);
        area.show();
    }
};

// The goal text and the verdict come separately from the caller, so a changed goal constant needs
// its text changed too. The field width goes back to 0 after the label because it stays in force
// on the stream and would pad the later items.
void line(QTextStream &out, const QString &what, double value, const QString &unit,
          const QString &goal, bool ok)
{
    out << qSetFieldWidth(48) << Qt::left << what << qSetFieldWidth(0)
        << QString::number(value, 'f', 2) << ' ' << unit << "  (goal " << goal << ") "
        << (ok ? "met" : "MISSED") << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform while the application object is made, so this has to come first; a
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    int records = 10000;
    int runs = 7;
    // Stopping one short of the end means args.at(i + 1) exists, and a last option without a value
    // is ignored. Text that is no number becomes 0 and is raised to the minimum.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == u"--records")
            records = qMax(100, args.at(i + 1).toInt());
        else if (args.at(i) == u"--runs")
            runs = qMax(1, args.at(i + 1).toInt());
    }

    QTemporaryDir dir;
    const QString database = dir.filePath(u"master.db"_s);
    if (!DatabaseSetup::createDatabase(database, DatabaseKind::Master).ok() ||
        !fillMachineCosts(database, records)) {
        out << "bench_c301_window: cannot prepare the database\n";
        return 1;
    }
    out << records << " machine cost records, " << runs << " runs\n";
    if (QFile loadavg(u"/proc/loadavg"_s); loadavg.open(QIODevice::ReadOnly))
        out << "load average: " << loadavg.readAll().trimmed() << '\n';
    bool allMet = true;

    // Opening: construction to the first record calculated and shown.
    QList<double> opening, openingCpu;
    for (int run = 0; run < runs; ++run) {
        Program p(database);
        QElapsedTimer t;
        const double cpu = cpuMs();
        t.start();
        auto *window = new C301_Maschinenkosten(p.context);
        QMdiSubWindow *sub = window->openIn(&p.area);
        // Work the window has put off to the event loop has to fall inside the measured time.
        QCoreApplication::processEvents();
        opening.append(double(t.nsecsElapsed()) / 1e6);
        openingCpu.append(cpuMs() - cpu);
        if (!window->sheet().hasRecord) {
            out << "bench_c301_window: no record shown\n";
            return 1;
        }
        sub->close();
        QCoreApplication::processEvents();
    }
    const double open = median(opening);
    allMet &= open < OpenGoalMs;
    line(out, u"open, first record calculated (median)"_s, open, u"ms"_s, u"< 200 ms"_s,
         open < OpenGoalMs);
    line(out, u"open, CPU time (median)"_s, median(openingCpu), u"ms"_s, u"< 200 ms"_s,
         median(openingCpu) < OpenGoalMs);

    // The next record, 500 steps from the start and from the middle.
    Program p(database);
    auto *window = new C301_Maschinenkosten(p.context);
    window->openIn(&p.area);
    QCoreApplication::processEvents();
    QList<double> steps, stepsCpu;
    // Jumps to one record, then steps on until count steps are done or the last record is reached.
    // With the minimum of 100 records the walk from 0 gives 99 samples and the one from 50 gives
    // 49, so the median and the maximum below have values to work on.
    const auto walk = [&](int from, int count, bool timed) {
        window->makeCurrent(from);
        for (int i = 1; i <= count && from + i < records; ++i) {
            QElapsedTimer t;
            const double cpu = cpuMs();
            t.start();
            window->makeCurrent(from + i);
            QCoreApplication::processEvents();
            if (timed) {
                steps.append(double(t.nsecsElapsed()) / 1e6);
                stepsCpu.append(cpuMs() - cpu);
            }
        }
    };
    walk(0, 500, true);
    walk(records / 2, 500, true);
    const double next = median(steps);
    const double worst = *std::max_element(steps.cbegin(), steps.cend());
    // The overall verdict follows the median wall time; the CPU and slowest figures print their
    // own result without touching allMet.
    allMet &= next < NextGoalMs;
    line(out, u"next record, recalculated (median)"_s, next, u"ms"_s, u"< 20 ms"_s,
         next < NextGoalMs);
    line(out, u"next record, CPU time (median)"_s, median(stepsCpu), u"ms"_s, u"< 20 ms"_s,
         median(stepsCpu) < NextGoalMs);
    line(out, u"next record, recalculated (slowest)"_s, worst, u"ms"_s, u"< 20 ms"_s,
         worst < NextGoalMs);

    // Memory: a tenth of the records walked, then all of them.
    window->makeCurrent(0);
    // The short walk has to come first, as memory once taken may stay resident and would hide the
    // growth. Neither memory walk adds to the step samples.
    walk(0, records / 10, false);
    const qint64 tenth = residentKb();
    walk(0, records, false);
    const qint64 all = residentKb();
    const double growth = double(all - tenth);
    allMet &= growth < MemoryGrowthGoalKb;
    out << "resident memory after a tenth: " << tenth << " kB, after all: " << all << " kB\n";
    line(out, u"memory growth walking all records"_s, growth, u"kB"_s, u"< 8192 kB"_s,
         growth < MemoryGrowthGoalKb);
    out << (allMet ? "all goals met\n" : "some goals MISSED\n");
    return 0;
}
