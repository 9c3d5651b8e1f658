#include "support/cli_run.h"

#include <QProcess>

CliRun runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(FT_CLI_PATH), args);
    CliRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
