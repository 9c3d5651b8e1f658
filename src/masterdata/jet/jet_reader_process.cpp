/*
 * Runs the Jet reader as a child process and hands its records to the caller's sink while it is
 * still running. run() feeds standard output into a JetRecordStream and takes whole records out of
 * it, until the reader ends, falls silent, breaks the format or the sink refuses. The sink may
 * have taken many records before a failure shows, so what it built is provisional until the
 * outcome is ok.
 */
#include "masterdata/jet/jet_reader_process.h"

#include "store/program_files.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace {

void stop(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

namespace JetReaderProcess {

QString defaultProgram()
{
    return ProgramFiles::helper(u"ftconfig-jetread"_s, QStringLiteral(FT_JETREAD_BUILD_PATH));
}

Outcome run(const JetReaderLaunch &launch, const QString &nativePath, const RecordSink &sink)
{
    Outcome outcome;
    QProcess process;
    process.setProgram(launch.program.isEmpty() ? defaultProgram() : launch.program);
    process.setArguments({nativePath});
    process.setStandardInputFile(QProcess::nullDevice());
    // The library's messages come as records on standard output, so standard error is not needed
    // here.
    process.setStandardErrorFile(QProcess::nullDevice());
    // The library's settings from the environment would change how text is read.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"MDBICONV"_s, u"MDB_JET3_CHARSET"_s, u"MDBOPTS"_s})
        environment.remove(name);
    process.setProcessEnvironment(environment);

    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(launch.idleLimitMs)) {
        outcome.problem = u"the Jet reader %1 cannot be started: %2"_s.arg(process.program(),
                                                                           process.errorString());
        stop(process);
        return outcome;
    }

    outcome.started = true;
    JetRecordStream stream;
    // Limits silence, not the whole run: each output restarts it, so with 60000 ms a ten-minute
    // read passes if no gap reaches a minute.
    QDeadlineTimer idle(launch.idleLimitMs);
    for (;;) {
        const QByteArray bytes = process.readAllStandardOutput();
        if (!bytes.isEmpty()) {
            idle.setRemainingTime(launch.idleLimitMs);
            stream.feed(bytes);
            JetRecordStream::Record record;
            while (stream.next(record)) {
                if (!sink(record)) {
                    outcome.stopped = true;
                    outcome.problem = u"stopped"_s;
                    stop(process);
                    return outcome;
                }
            }
            // next() returns false both for a partial record and for a broken stream; only this
            // check tells them apart.
            if (stream.malformed()) {
                outcome.malformed = true;
                outcome.problem = u"the Jet reader wrote malformed output"_s;
                stop(process);
                return outcome;
            }
        }
        // The reader can end with output still buffered, so the loop goes on until that is taken
        // too.
        if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
            break;
        if (idle.hasExpired()) {
            outcome.problem =
                u"the Jet reader wrote nothing for %1 seconds"_s.arg(launch.idleLimitMs / 1000);
            stop(process);
            return outcome;
        }
        // Returns early when output arrives or the reader ends; both are
        // taken up at the top of the loop.
        process.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(idle.remainingTime(), 1000))));
    }

    if (process.exitStatus() != QProcess::NormalExit) {
        outcome.problem = u"the Jet reader crashed"_s;
        return outcome;
    }
    // The reader exits with 0 even for a file it cannot read and says so in the End record, so ok
    // does not mean that the database was read.
    if (process.exitCode() != 0) {
        outcome.problem = u"the Jet reader ended with exit code %1"_s.arg(process.exitCode());
        return outcome;
    }
    // Bytes left over, such as "T5:Par", are a record cut short.
    if (stream.pending()) {
        outcome.malformed = true;
        outcome.problem = u"the Jet reader's output ends in the middle of a record"_s;
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace JetReaderProcess
