#pragma once

#include "masterdata/db_error.h"

#include <QString>
#include <QVariant>

#include <vector>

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

    // Parameters count from 1, as in the SQL text. A text is copied; the
    // bytes a bound value holds are not: they must stay as they are until
    // the statement has run.
    void bindNull(int index);
    void bindText(int index, const QString &text);
    void bindDouble(int index, double value);
    void bindInt(int index, qint64 value);
    // A value in stored form: null (a null text too), text, a number of either kind.
    void bind(int index, const QVariant &value);

    // Runs a statement that returns no rows; the records it changed. context
    // says what was tried, in the message of a failure.
    DbError run(qint64 *changed = nullptr, const QString &context = QString());
    // Steps to the next row of a query: true with a row, false at the end or
    // on a failure (error set). reset() ends a query read only in part.
    bool next(DbError &error, const QString &context = QString());
    int columnCount() const;
    // The name of a result column as the Qt driver gives it.
    QString columnName(int column) const;
    // A value of the current row typed as the Qt driver types it: whole
    // numbers as qint64, other numbers as double, texts, bytes, and null.
    QVariant value(int column) const;
    qint64 intValue(int column) const;
    double doubleValue(int column) const;
    // How the engine holds a value of the current row.
    enum class Kind { Null, Integer, Float, Text, Blob };
    Kind kind(int column) const;
    bool isNull(int column) const;
    QString textValue(int column) const;
    void reset();

private:
    DbError failure(const QString &context) const;

    DatabaseConnection *m_db = nullptr;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::vector<QByteArray> m_texts; // the bound texts, by parameter
};
