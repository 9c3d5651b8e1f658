/*
 * Runs the reader as a child process and gathers its standard output in memory, blocking the
 * caller until the process ends or a limit is hit. run() ends either with ok and the output or
 * with a problem text, never with part of an output.
 */
#include "import/workbook_reader_process.h"

#include "store/program_files.h"

#include <QDeadlineTimer>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// Waits after the kill so that the QProcess is not destroyed while its child still runs; this can
// add up to five seconds to the time limit.
QString failed(QProcess &process, const QString &problem)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    return problem;
}

} // namespace

namespace WorkbookReaderProcess {

QString defaultProgram()
{
    return ProgramFiles::helper(u"ftconfig-xlsread"_s, QStringLiteral(FT_XLSREAD_BUILD_PATH));
}

Outcome run(const WorkbookReaderLaunch &launch, const QStringList &arguments)
{
    Outcome outcome;
    QProcess process;
    process.setProgram(launch.program.isEmpty() ? defaultProgram() : launch.program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    // One deadline covers both start and run: if starting takes 300 of 20000 ms, 19700 remain for
    // the reading.
    const QDeadlineTimer deadline(launch.timeLimitMs);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime()))) {
        outcome.problem = failed(process, u"the workbook reader %1 cannot be started: %2"_s.arg(
                                              process.program(), process.errorString()));
        return outcome;
    }

    QByteArray output;
    for (;;) {
        // Read before the state is tested, so that what the reader wrote just before it ended is
        // still collected.
        output += process.readAllStandardOutput();
        if (output.size() > launch.outputLimit) {
            outcome.problem = failed(
                process, u"the workbook reader wrote more than %1 bytes"_s.arg(launch.outputLimit));
            return outcome;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        // Tested after the state, so a reader that has already ended counts as finished even if
        // the time is just up.
        if (deadline.hasExpired()) {
            outcome.problem = failed(
                process,
                u"the workbook reader did not finish within %1 ms"_s.arg(launch.timeLimitMs));
            return outcome;
        }
        // Returns early when output arrives or the reader ends; both are
        // taken up at the top of the loop.
        process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }

    // Comes before the exit code, which means something only after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit) {
        outcome.problem = u"the workbook reader crashed"_s;
        return outcome;
    }
    if (process.exitCode() != 0) {
        outcome.problem = u"the workbook reader ended with exit code %1"_s.arg(process.exitCode());
        return outcome;
    }
    outcome.ok = true;
    outcome.output = std::move(output);
    return outcome;
}

} // namespace WorkbookReaderProcess
