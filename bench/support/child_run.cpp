/*
 * Starts a program through the ft_bench_peak_run helper and gathers what the benches report. The
 * helper writes peak memory and CPU time to a temporary file, two more take the child's output and
 * errors, and wall time is taken here around the spawn and the wait. Series collects such figures,
 * and the text helpers turn medians and ratios into report lines.
 */
#include "support/child_run.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

QString readBack(QTemporaryFile &file)
{
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so
    // reading must first go back to the start.
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace

ChildRun runChild(const QString &program, const QStringList &args, const QString &stdinPath)
{
    ChildRun run;
    QTemporaryFile out, err;
    if (!out.open() || !err.open())
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray input =
        QFile::encodeName(stdinPath.isEmpty() ? QStringLiteral("/dev/null") : stdinPath);
    posix_spawn_file_actions_addopen(&actions, 0, input.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.handle(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.handle(), 2);

    // The helper opens this file by name and truncates it in place, so the handle here still
    // stands at offset 0 when the figures are read.
    QTemporaryFile measured;
    if (!measured.open())
        return run;
    QList<QByteArray> argBytes{QByteArrayLiteral(FT_BENCH_PEAK_RUN),
                               QFile::encodeName(measured.fileName()), QFile::encodeName(program)};
    for (const QString &a : args)
        argBytes.append(a.toLocal8Bit());
    // The pointers lead into the buffers of argBytes, so that list must be complete before this
    // loop and stay unchanged until the spawn.
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only EINTR repeats it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.wallSeconds = double(timer.nsecsElapsed()) / 1e9;
    // Peak memory and CPU time of the program itself, as the starter measured them.
    const QStringList figures = QString::fromLatin1(measured.readAll()).simplified().split(u' ');
    // The helper passes on the program's exit code. An empty result file splits into one empty
    // string, not three figures, and so counts as failure.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && figures.size() == 3;
    if (figures.size() == 3) {
        run.peakKb = figures.at(0).toLong();
        // User plus system time: "20480 1.250000 0.050000" gives 20480 KB and 1.3 seconds.
        run.cpuSeconds = figures.at(1).toDouble() + figures.at(2).toDouble();
    }
    run.output = readBack(out);
    run.errors = readBack(err);
    return run;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Four values give index 1, the second smallest; five give index 2.
    return values.at((values.size() - 1) / 2);
}

QString ratioText(double ratio, double goal)
{
    // The verdict uses the unrounded ratio: 1.504 against 1.5 reads "1.50 (goal <= 1.5: not met)".
    return QString::number(ratio, 'f', 2) + QStringLiteral(" (goal <= ") +
           QString::number(goal, 'g', 3) +
           (ratio <= goal ? QStringLiteral(": met)") : QStringLiteral(": not met)"));
}

void Series::add(double wallSeconds, double cpuSeconds, long kb)
{
    wall.append(wallSeconds);
    cpu.append(cpuSeconds);
    peakKb = std::max(peakKb, kb);
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("unknown");
}

bool freshCopy(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite an existing file, so the old one has to go first.
    QFile::remove(to);
    return QFile::copy(from, to);
}
