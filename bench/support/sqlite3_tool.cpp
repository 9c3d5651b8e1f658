/*
 * Times one run of the sqlite3 command line tool, process start included, with the SQL fed through
 * its standard input.
 */
#include "support/sqlite3_tool.h"

#include <QElapsedTimer>
#include <QProcess>

qint64 runSqlite3(const QString &databasePath, const QString &sql)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {databasePath});
    if (!p.waitForStarted())
        return -1;
    p.write(sql.toUtf8());
    // The tool ends at end of input; without this the unlimited wait would never return.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const qint64 elapsed = t.nsecsElapsed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? elapsed : -1;
}
