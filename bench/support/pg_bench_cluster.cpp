/*
 * Gives a bench a PostgreSQL server, either a cluster started by a script or one that runs
 * already. The script leaves its results as small files in the cluster's folder, which the
 * constructor turns into a connection string or a reason for having none. SQL then goes through
 * psql as a measured child process, while databases are created through DatabaseSetup.
 */
#include "support/pg_bench_cluster.h"

#include "masterdata/database_setup.h"
#include "support/child_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// A missing file and an empty one both give an empty string, which the constructor takes as
// "nothing to report".
QString readTrimmed(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

bool cluster(const QString &action, const QString &folder, QString &output)
{
    QProcess p;
    // With both channels merged, the script's error messages land in output and can serve as the
    // reason shown by why().
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(FT_PG_TEST_CLUSTER), {action, folder});
    // Waits at most 180000 ms, three minutes; a script still running then counts as failed.
    const bool ended = p.waitForFinished(180000);
    output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString psqlProgram()
{
    QString found;
    // The folders come sorted by name and the last one holding psql wins: of 15 and 17, 17 is
    // taken.
    for (const QString &bin :
         QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(u"/usr/lib/postgresql/%1/bin/psql"_s.arg(bin)))
            found = u"/usr/lib/postgresql/%1/bin/psql"_s.arg(bin);
    return found;
}

} // namespace

std::unique_ptr<PgBenchCluster> PgBenchCluster::existing(const QString &connection)
{
    // m_started stays false here, so the destructor leaves the foreign server running.
    std::unique_ptr<PgBenchCluster> c(new PgBenchCluster);
    c->m_connection = connection;
    c->m_psql = psqlProgram();
    if (c->m_psql.isEmpty())
        c->m_why = u"psql is not installed (Debian package postgresql-client)"_s;
    return c;
}

PgBenchCluster::PgBenchCluster(const QString &folder)
    : m_folder(folder)
{
    m_psql = psqlProgram();
    // Run as root, the server runs as an unprivileged user, who must reach
    // the cluster's folder through the bench's own.
    QFile::setPermissions(QFileInfo(m_folder).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::ExeOther);
    QString output;
    m_started = cluster(u"start"_s, m_folder, output);
    // The script's own reason for skipping goes before its exit status, so it is reported even
    // when the script ended with success.
    if (const QString skipped = readTrimmed(m_folder + u"/skipped"_s); !skipped.isEmpty())
        m_why = skipped;
    else if (!m_started)
        m_why = output;
    else if (m_psql.isEmpty())
        m_why = u"psql is not installed (Debian package postgresql-client)"_s;
    if (!m_why.isEmpty())
        return;
    m_connection = readTrimmed(m_folder + u"/connection"_s);
    // Must be set before any child starts, since children inherit the environment and libpq looks
    // there for the password file.
    qputenv("PGPASSFILE", QFile::encodeName(m_folder + u"/pgpass"_s));
}

PgBenchCluster::~PgBenchCluster()
{
    // Depends on the start alone: a cluster that started but lacks psql has a reason in m_why and
    // is still stopped.
    if (!m_started)
        return;
    QString output;
    cluster(u"stop"_s, m_folder, output);
}

DatabaseServer PgBenchCluster::server(const QString &name) const
{
    QString error;
    DatabaseServer server =
        DatabaseServer::fromConnectionString(m_connection, error).value_or(DatabaseServer{});
    server.schema = name;
    return server;
}

bool PgBenchCluster::run(const QString &sql, QString &error) const
{
    // -X keeps a user's psqlrc from changing the run, and -q leaves out informational output.
    const ChildRun r = runChild(
        m_psql, {u"-q"_s, u"-X"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, m_connection, u"-c"_s, sql});
    error = r.errors;
    return r.ok;
}

bool PgBenchCluster::freshMaster(const QString &name, QString &error) const
{
    // IF EXISTS lets the first call for a name succeed, and the raised message level silences the
    // notices about a missing schema or cascaded objects.
    const DatabaseServer s = server(name);
    if (!run(u"SET client_min_messages = warning; DROP SCHEMA IF EXISTS "_s +
                 quotedIdentifier(s.schemaOf(DatabaseKind::Master)) + u" CASCADE"_s,
             error))
        return false;
    const DbError e = DatabaseSetup::createDatabase(s, DatabaseKind::Master);
    error = e.message;
    return e.ok();
}
