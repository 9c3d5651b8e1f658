#pragma once

#include "masterdata/db_error.h"

#include <QString>
#include <QVariant>

class DatabaseConnection;
struct sqlite3;
struct sqlite3_stmt;

// A statement prepared once on an open connection and run many times with
// values bound by position, straight on the engine: no names built per bind
// and no result copied that is not asked for. For the long row-by-row runs
// (import, transfer); everything else goes through DatabaseConnection.
// The statement must go before its connection does.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    DbError prepare(DatabaseConnection &db, const QString &sql);
    bool isPrepared() const { return m_stmt != nullptr; }

    // Parameters count from 1, as in the SQL text. A text bound (or the text
    // or bytes a bound value holds) is not copied: it must stay as it is
    // until the statement has run.
    void bindNull(int index);
    void bindText(int index, const QString &text);
    void bindDouble(int index, double value);
    void bindInt(int index, qint64 value);
    // A value in stored form: null (a null text too), text, a number of either kind.
    void bind(int index, const QVariant &value);

    // Runs a statement that returns no rows; the records it changed.
    DbError run(qint64 *changed = nullptr);
    // Steps to the next row of a query: true with a row, false at the end or
    // on a failure (error set). reset() ends a query read only in part.
    bool next(DbError &error);
    qint64 intValue(int column) const;
    double doubleValue(int column) const;
    bool isNull(int column) const;
    QString textValue(int column) const;
    void reset();

private:
    DbError failure() const;

    DatabaseConnection *m_db = nullptr;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
