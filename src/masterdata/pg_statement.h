#pragma once

#include "masterdata/prepared_statement.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

class DatabaseConnection;
struct pg_conn;
struct pg_result;

// The PostgreSQL statement of PreparedStatement, on libpq under the Qt
// driver's connection: prepared on the server once, run with its values
// bound as text. A long read goes through a cursor, fetched in batches, so
// that other statements may run on the connection between two rows.
class PgStatement final : public PreparedStatement
{
public:
    explicit PgStatement(DatabaseConnection &db);
    ~PgStatement() override;
    PgStatement(const PgStatement &) = delete;
    PgStatement &operator=(const PgStatement &) = delete;

    // The SQL with its ? and ?N parameters written $N, as the server takes them.
    static QString serverSql(const QString &sql, int *parameters = nullptr);

    DbError prepare(const QString &sql, bool longRead = false) override;
    bool isPrepared() const override { return m_prepared; }

    void bindNull(int index) override;
    void bindText(int index, const QString &text) override;
    void bindDouble(int index, double value) override;
    void bindInt(int index, qint64 value) override;
    void bind(int index, const QVariant &value) override;
    // A text already in UTF-8 (an array literal made for the statement).
    void bindUtf8(int index, const QByteArray &text);
    // The shortest text that reads back as the same double, in the server's words.
    static void appendDoubleText(QByteArray &out, double value);
    // The text a value is bound as; false for a null value.
    static bool storedText(const QVariant &value, QByteArray &text);
    // The libpq connection under the Qt driver's; null with error set when none.
    static pg_conn *connectionOf(DatabaseConnection &db, DbError &error);
    // Appends a value in stored form to an array literal as one element.
    static void appendArrayElement(QByteArray &literal, const QVariant &value);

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

    // Runs of prepared statements sent to the server in one exchange inside
    // the open transaction, behind one savepoint: either every run takes
    // effect or none does. A run a row at a time waits for the server once
    // per row; a batch waits once.
    class Batch
    {
    public:
        // Queues a run of the statement with the values bound to it now.
        void add(const PgStatement &statement);
        qsizetype size() const { return qsizetype(m_runs.size()); }
        void clear() { m_runs.clear(); }
        // Runs the queued statements and empties the queue. first[i]: the
        // text of the first column of the first row run i gave (null when
        // none). On a failure nothing of the batch took effect and failedAt
        // is the run that failed (-1 when the exchange itself failed).
        DbError run(DatabaseConnection &db, std::vector<QByteArray> &first, qsizetype &failedAt,
                    const QString &context = QString());

    private:
        struct Run
        {
            const PgStatement *statement;
            std::vector<QByteArray> values;
            std::vector<char> null;
        };
        std::vector<Run> m_runs;
    };

private:
    QByteArray &slot(int index);
    DbError failure(pg_result *result, const QString &context) const;
    DbError execute(pg_result *&result, const QString &context);
    DbError runGuarded(qint64 *changed, const QString &context);
    std::vector<const char *> parameterValues() const;
    bool fetch(DbError &error, const QString &context);
    void closeCursor();
    void clearResult();

    DatabaseConnection &m_db;
    pg_conn *m_conn = nullptr;
    QByteArray m_name;   // of the prepared statement, and of the cursor
    QByteArray m_select; // the query a cursor reads
    bool m_prepared = false;
    bool m_longRead = false;
    bool m_cursorOpen = false;
    bool m_cursorDone = false;
    int m_parameters = 0;
    std::vector<QByteArray> m_values;
    std::vector<char> m_null;
    pg_result *m_description = nullptr; // the result columns
    pg_result *m_result = nullptr;      // the rows being read
    int m_row = -1;
};
