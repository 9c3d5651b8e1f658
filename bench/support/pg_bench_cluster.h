#pragma once

#include "masterdata/database_server.h"

#include <QString>
#include <QStringList>

#include <memory>

// A throw-away PostgreSQL cluster for a bench, started by
// scripts/pg-test-cluster in a folder of the bench's own and stopped when
// this goes. Its password file is made the process's PGPASSFILE, so that the
// children (the program's side and psql) log in as the tests do.
class PgBenchCluster
{
public:
    explicit PgBenchCluster(const QString &folder);
    // A server that runs already (a libpq connection string; the password
    // from the user's password file): nothing is started or stopped.
    static std::unique_ptr<PgBenchCluster> existing(const QString &connection);
    ~PgBenchCluster();
    PgBenchCluster(const PgBenchCluster &) = delete;
    PgBenchCluster &operator=(const PgBenchCluster &) = delete;

    // Why no cluster runs; empty when one does.
    const QString &why() const { return m_why; }
    // The libpq connection string of the cluster's database.
    const QString &connection() const { return m_connection; }
    // The server with its databases in the schemas of name.
    DatabaseServer server(const QString &name) const;
    const QString &psql() const { return m_psql; }

    // Runs SQL with psql; false (with its errors in error) when it failed.
    bool run(const QString &sql, QString &error) const;
    // The master database of the schemas of name made anew, empty.
    bool freshMaster(const QString &name, QString &error) const;

private:
    PgBenchCluster() = default;

    QString m_folder;
    QString m_why;
    QString m_connection;
    QString m_psql;
    bool m_started = false;
};
