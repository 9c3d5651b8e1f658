// Bulk update of 14 fields in 10,000 machine cost records, against the same
// change done set-based by the sqlite3 command line tool: one UPDATE
// statement in one transaction. Program and reference each run in a child
// process of their own on a fresh copy of the records, interleaved, --runs
// times (default 7).
//
//   bench_bulk_update [--runs K]
#include "masterdata/database_connection.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "store/progress.h"
#include "support/child_run.h"
#include "support/machine_cost_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 10000;
constexpr int MaintenanceMode = 0; // 14 rows: every row but the maintenance percentage

// The child passes the whole array to apply; the parent puts the first rowCount(MaintenanceMode)
// entries into its UPDATE. Both sides must write the same numbers for the comparison to hold.
const std::array<float, MachineCostBulkUpdate::MaxRows> values{
    5, 6, 7, 8, 9, 1800, 3600, 5400, 6300, 7200, 7.5f, 4.25f, 2.5f, 0.09f, 3};

// The child's part: every row marked, applied to every record.
int runBulkUpdate(const QString &path)
{
    using namespace MachineCostBulkUpdate;
    std::array<bool, MaxRows> marked{};
    marked.fill(true);
    QElapsedTimer t;
    t.start();
    qint64 count = 0;
    {
        // The inner block destroys the connection before the clock is read below, so the cost of
        // closing the database counts in the measured time.
        DatabaseConnection db(path, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        count = apply(db, marked, values, MaintenanceMode, Progress::none()).count;
    }
    // The parent splits this line at the blank and expects exactly two parts, seconds and count;
    // any further output on stdout would make it reject the run.
    QTextStream(stdout) << double(t.nsecsElapsed()) / 1e9 << ' ' << count << Qt::endl;
    return count == Records ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Has to come before the options are parsed: the program starts itself with this argument, and
    // the loop below would answer it with the usage text.
    if (args.size() == 3 && args.at(1) == u"--child-bulk-update"_s)
        return runBulkUpdate(args.at(2));

    QTextStream out(stdout);
    int runs = 7;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--runs"_s && i + 1 < args.size()) {
            // A value that is not a number gives 0 from toInt and is raised to 1, so the medians
            // have at least one run. A trailing --runs without a value ends in the usage text.
            runs = std::max(1, args.at(++i).toInt());
        } else {
            out << "usage: bench_bulk_update [--runs K]\n";
            return 2;
        }
    }
    const QString sqlite3 = QStandardPaths::findExecutable(u"sqlite3"_s);
    QTemporaryDir dir;
    BenchDatabases files;
    if (sqlite3.isEmpty() || !makeMachineCostDatabases(dir, Records, files)) {
        out << "bench_bulk_update: cannot prepare the databases (sqlite3 needed)\n";
        return 1;
    }
    using namespace MachineCostBulkUpdate;
    QStringList sets;
    // Nine significant digits are enough to give back each float exactly: 0.09f is written as
    // 0.0900000036, the number the program holds, and not as 0.09.
    for (int i = 0; i < rowCount(MaintenanceMode); ++i)
        sets << u"\""_s + rows()[std::size_t(i)].field + u"\" = "_s +
                    QString::number(values[std::size_t(i)], 'g', 9);
    const QString script = dir.filePath(u"update.sql"_s);
    const QString start = dir.filePath(u"start.db"_s);
    {
        // The untouched records are set aside before the first round, since each run changes its
        // database. Both sides start from this one copy, so neither updates records that already
        // hold the new values.
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write((u"BEGIN;\nUPDATE \"Maschinenkosten\" SET "_s + sets.join(u", "_s) +
                     u";\nCOMMIT;\n"_s)
                        .toUtf8()) < 0 ||
            !f.flush() || !QFile::copy(files.ours, start))
            return 1;
    }

    const QString self = QCoreApplication::applicationFilePath();
    const QString loadBefore = loadAverage();
    Series ours, reference;
    for (int round = 0; round < runs; ++round) {
        const auto program = [&] {
            if (!freshCopy(start, files.ours))
                return false;
            const ChildRun run = runChild(self, {u"--child-bulk-update"_s, files.ours});
            const QStringList parts = run.output.simplified().split(u' ');
            if (!run.ok || parts.size() != 2) {
                out << "bench_bulk_update: the update failed: " << run.output << run.errors << '\n';
                return false;
            }
            // The wall time is the one the child printed, which leaves out the start of its
            // process; CPU time and peak memory come from runChild.
            ours.add(parts.at(0).toDouble(), run.cpuSeconds, run.peakKb);
            return true;
        };
        const auto tool = [&] {
            if (!freshCopy(start, files.plain))
                return false;
            const ChildRun run = runChild(sqlite3, {files.plain}, script);
            // Any error text fails the round, even when the process itself is reported as ok.
            if (!run.ok || !run.errors.isEmpty()) {
                out << "bench_bulk_update: sqlite3 failed: " << run.errors << '\n';
                return false;
            }
            reference.add(run.wallSeconds, run.cpuSeconds, run.peakKb);
            return true;
        };
        // Round 0 runs the program first, round 1 the tool, and so on. The && stops at the first
        // failure, which ends the benchmark without printing medians.
        if (!(round % 2 == 0 ? program() && tool() : tool() && program()))
            return 1;
    }

    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    const auto line = [&out](const char *label, const Series &s) {
        // The field width stays set on the stream, so it goes back to 0 before the newline, which
        // would otherwise be padded too.
        out << label << qSetFieldWidth(9) << s.wallMedian() << s.cpuMedian() << s.peakMb()
            << qSetFieldWidth(0) << '\n';
    };
    out << "records: " << Records << ", fields: " << rowCount(MaintenanceMode) << ", runs: " << runs
        << " (medians), load average before " << loadBefore << ", after " << loadAverage() << '\n'
        << "                                  wall s    cpu s  peak MB\n";
    line("FT Config bulk update:          ", ours);
    line("sqlite3 set-based UPDATE:       ", reference);
    // Above 1 the program is slower: 0.06 s against 0.04 s gives 1.5.
    out << "ratio bulk update / set-based: "
        << ratioText(ours.wallMedian() / reference.wallMedian(), 1.5) << '\n';
    return 0;
}
