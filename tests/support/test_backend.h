#pragma once

#include "masterdata/database_server.h"

#include <QString>

#include <optional>

class TempRoot;

// The engine tests run on SQLite files, and a second time (the CTest
// variants named *_postgres) on a throw-away PostgreSQL cluster that
// scripts/pg-test-cluster starts: FT_TEST_POSTGRES names its folder, which
// holds the libpq connection string and the password file.
namespace TestBackend {

// Whether this run is the server variant.
bool onServer();
// Why the server variant cannot run here (no cluster could be started);
// empty when it can, or when this is no server run.
QString unavailable();
// The test cluster with a schema of its own for this caller (unique in the
// cluster); empty when this is no server run or the cluster is unavailable.
std::optional<DatabaseServer> freshServer();
// Makes the firm folder (legacy path below the root, e.g. "VQ_FIRM01") use a
// fresh schema of the test cluster when this is the server run; its
// databases are then made by DatabaseSetup as the files would be. Returns
// the server used.
std::optional<DatabaseServer> useServerFor(const TempRoot &root, const QString &folder);
// The column definition that a table made by hand in a test starts with, so
// that the server can name its records (SQLite has its rowid anyway).
QString rowIdColumnSql();
// Removes the three schemas of a test server.
void dropSchemas(const DatabaseServer &server);

} // namespace TestBackend

// Skips the whole test (in initTestCase) when the server variant cannot run.
#define FT_REQUIRE_TEST_BACKEND()                                                                  \
    do {                                                                                           \
        if (const QString why = TestBackend::unavailable(); !why.isEmpty())                        \
            QSKIP(qPrintable(why));                                                                \
    } while (false)

// Skips a test of what only a database file has (permissions, journal, locks
// of the file) on the server variant.
#define FT_SQLITE_FILE_ONLY()                                                                      \
    do {                                                                                           \
        if (TestBackend::onServer())                                                               \
            QSKIP("a property of the SQLite file");                                                \
    } while (false)
