/*
 * Declares a statement that owns its compiled form and borrows the connection it runs on. The
 * order of use is prepare(), the binds, then run() or next() with the getters; a new prepare()
 * replaces the statement. The engine's types are only forward-declared, so including this header
 * does not pull in sqlite3.h.
 */
#pragma once

#include "masterdata/db_error.h"
#include "masterdata/prepared_statement.h"

#include <QString>
#include <QVariant>

#include <vector>

class DatabaseConnection;
struct sqlite3;
struct sqlite3_stmt;

// The SQLite statement of PreparedStatement, on the engine's own interface.
class SqliteStatement final : public PreparedStatement
{
public:
    // Only the pointer is kept, so the connection has to outlive this object.
    explicit SqliteStatement(DatabaseConnection &db)
        : m_db(&db)
    {
    }
    ~SqliteStatement() override;
    // A copy would finalize the same m_stmt a second time.
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    DbError prepare(const QString &sql, bool longRead = false) override;
    bool isPrepared() const override { return m_stmt != nullptr; }

    void bindNull(int index) override;
    void bindText(int index, const QString &text) override;
    void bindDouble(int index, double value) override;
    void bindInt(int index, qint64 value) override;
    void bind(int index, const QVariant &value) override;

    DbError run(qint64 *changed = nullptr, const QString &context = QString()) override;
    bool next(DbError &error, const QString &context = QString()) override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int column) const override;
    qint64 intValue(int column) const override;
    double doubleValue(int column) const override;
    Kind kind(int column) const override;
    bool isNull(int column) const override;
    QString textValue(int column) const override;
    void reset() override;

private:
    DbError failure(const QString &context) const;

    DatabaseConnection *m_db = nullptr;
    // Belongs to the Qt driver; prepare() fetches it anew and nothing here closes it.
    sqlite3 *m_handle = nullptr;
    // Owned; null before the first prepare() and after one that failed.
    sqlite3_stmt *m_stmt = nullptr;
    std::vector<QByteArray> m_texts; // the bound texts, by parameter
};
