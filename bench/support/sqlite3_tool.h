#pragma once

#include <QString>

// Runs the SQL text through the sqlite3 command line tool on the database, the
// reference the benches measure against. Nanoseconds from the start of the
// tool to its end; -1 when it could not start or failed.
qint64 runSqlite3(const QString &databasePath, const QString &sql);
