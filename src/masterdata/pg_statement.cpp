/*
 * Runs SQL on the libpq connection that Qt's driver holds, with parameters sent as text. prepare
 * rewrites the placeholders, has the server parse the statement and keeps its column description;
 * the bind methods then fill m_values and m_null, which every execution reads. run is for changes
 * and goes behind a savepoint when a transaction is open, while next steps through rows, either
 * from one complete result or, for a long read, from a cursor fetched in portions. The value
 * getters read the row m_row of m_result, and Batch sends many bound runs in one pipeline.
 */
#include "masterdata/pg_statement.h"

#include "masterdata/database_connection.h"
#include "masterdata/pq_library.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Type numbers of the server's built-in types (pg_type.oid).
constexpr Oid boolOid = 16;
constexpr Oid byteaOid = 17;
constexpr Oid int8Oid = 20;
constexpr Oid int2Oid = 21;
constexpr Oid int4Oid = 23;
constexpr Oid float4Oid = 700;
constexpr Oid float8Oid = 701;
constexpr Oid numericOid = 1700;

// Rows a cursor hands over at a time.
constexpr int fetchRows = 1000;

QByteArray doubleText(double value)
{
    QByteArray out;
    PgStatement::appendDoubleText(out, value);
    return out;
}

// The name serves for the prepared statement and for the cursor of a long read. The counter is
// shared by all objects, so two statements living on one connection do not collide.
QByteArray uniqueName()
{
    static std::atomic<quint64> counter{0};
    return "ft_stmt_" + QByteArray::number(++counter);
}

} // namespace

PgStatement::PgStatement(DatabaseConnection &db)
    : m_db(db)
    , m_name(uniqueName())
{
}

PgStatement::~PgStatement()
{
    clearResult();
    if (m_description)
        pq::fn().PQclear(m_description);
    // On a lost connection there is nothing left to close on the server. A long read was prepared
    // without a name, so it has no DEALLOCATE to send.
    if (m_conn && pq::fn().PQstatus(m_conn) == CONNECTION_OK) {
        closeCursor();
        // In a failed transaction this is refused; the connection drops
        // the statement when it closes.
        if (m_prepared && !m_longRead)
            pq::fn().PQclear(
                pq::fn().PQexec(m_conn, QByteArray("DEALLOCATE " + m_name).constData()));
    }
}

// Turns ? into $1, $2 … and ?3 into $3: "a = ? AND b = ?" becomes "a = $1 AND b = $2" with
// parameters set to 2. What is reported is the highest number and not the count of marks, so a
// number used twice needs one value.
QString PgStatement::serverSql(const QString &sql, int *parameters)
{
    QString out;
    out.reserve(sql.size() + 16);
    int next = 0;
    int highest = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quotes everything is copied, a question mark too. A doubled quote as in 'it''s'
        // closes and at once reopens the text, which comes to the same.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
            continue;
        }
        if (c != u'?') {
            out += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && sql.at(end).isDigit())
            ++end;
        const int number = end > i + 1 ? sql.mid(i + 1, end - i - 1).toInt() : ++next;
        highest = std::max(highest, number);
        out += u'$' + QString::number(number);
        // The loop's own ++i then lands on the first character after the digits.
        i = end - 1;
    }
    if (parameters)
        *parameters = highest;
    return out;
}

DbError PgStatement::failure(pg_result *result, const QString &context) const
{
    // Without a result there is no SQLSTATE, and the message comes from the connection. The
    // connection's status decides whether the error counts as a lost connection or as a failed
    // statement.
    const char *state = result ? pq::fn().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message = QString::fromUtf8(result ? pq::fn().PQresultErrorMessage(result)
                                                     : pq::fn().PQerrorMessage(m_conn))
                                .trimmed();
    const bool lost = pq::fn().PQstatus(m_conn) != CONNECTION_OK;
    return m_db.errorFrom(QSqlError(u"Unable to execute statement"_s, message,
                                    lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                                    QString::fromLatin1(state ? state : "")),
                          context.isEmpty() ? u"statement failed"_s : context);
}

DbError PgStatement::prepare(const QString &sql, bool longRead)
{
    // What still belongs to the old connection is released before m_conn is fetched anew.
    clearResult();
    closeCursor();
    if (m_description)
        pq::fn().PQclear(m_description);
    m_description = nullptr;
    m_prepared = false;
    DbError noHandle;
    m_conn = connectionOf(m_db, noHandle);
    if (!m_conn)
        return noHandle;

    const QByteArray text = serverSql(sql, &m_parameters).toUtf8();
    m_values.assign(std::size_t(m_parameters), QByteArray());
    // Parameters start as null, so one that is never bound is sent as null.
    m_null.assign(std::size_t(m_parameters), 1);
    m_longRead = longRead;
    // A cursor runs the query's own text; the prepared form tells its columns.
    const QByteArray name = longRead ? QByteArray() : m_name;
    // No parameter types are given: the server infers them from the statement and reads the texts
    // accordingly.
    PGresult *made = pq::fn().PQprepare(m_conn, name.constData(), text.constData(), 0, nullptr);
    const bool ok = made && pq::fn().PQresultStatus(made) == PGRES_COMMAND_OK;
    if (!ok) {
        const DbError e = failure(made, u"cannot prepare statement"_s);
        pq::fn().PQclear(made);
        return e;
    }
    pq::fn().PQclear(made);
    // The description gives column count and names before any row is read, and also when the query
    // returns none.
    m_description = pq::fn().PQdescribePrepared(m_conn, name.constData());
    if (!m_description || pq::fn().PQresultStatus(m_description) != PGRES_COMMAND_OK) {
        const DbError e = failure(m_description, u"cannot prepare statement"_s);
        pq::fn().PQclear(m_description);
        m_description = nullptr;
        return e;
    }
    m_select = text;
    m_prepared = true;
    return {};
}

// Marks the parameter as not null as well as returning its place, so a value bound after bindNull
// counts again. An index outside 1 … m_parameters gets a scratch array, and what is written there
// goes nowhere.
QByteArray &PgStatement::slot(int index)
{
    static QByteArray unused;
    if (index < 1 || index > m_parameters)
        return unused;
    m_null[std::size_t(index - 1)] = 0;
    return m_values[std::size_t(index - 1)];
}

void PgStatement::bindNull(int index)
{
    if (index >= 1 && index <= m_parameters)
        m_null[std::size_t(index - 1)] = 1;
}

void PgStatement::bindText(int index, const QString &text)
{
    // A null QString becomes a null in the database; an empty one that is not null stays an empty
    // text.
    if (text.isNull()) {
        bindNull(index);
        return;
    }
    QByteArray &out = slot(index);
    out = text.toUtf8();
}

void PgStatement::bindUtf8(int index, const QByteArray &text)
{
    slot(index) = text;
}

// Appends one element of an array literal; braces and commas are not added here. The null goes in
// bare, because a quoted "NULL" would be the four-letter text. A text a"b is written as "a\"b",
// and the backslash of a binary \x is doubled in the same way.
void PgStatement::appendArrayElement(QByteArray &literal, const QVariant &value)
{
    if (value.isNull()) {
        literal += "NULL";
        return;
    }
    // Every element quoted, as the text it is bound as on its own.
    QByteArray text;
    switch (value.typeId()) {
    case QMetaType::QString:
        text = static_cast<const QString *>(value.constData())->toUtf8();
        break;
    case QMetaType::Double:
        text = doubleText(value.toDouble());
        break;
    case QMetaType::Bool:
        text = value.toBool() ? "1" : "0";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        text = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::QByteArray:
        text = "\\x" + static_cast<const QByteArray *>(value.constData())->toHex();
        break;
    default:
        text = value.toString().toUtf8();
        break;
    }
    literal += '"';
    for (const char c : std::as_const(text)) {
        if (c == '"' || c == '\\')
            literal += '\\';
        literal += c;
    }
    literal += '"';
}

void PgStatement::bindDouble(int index, double value)
{
    slot(index) = doubleText(value);
}

void PgStatement::bindInt(int index, qint64 value)
{
    slot(index) = QByteArray::number(value);
}

void PgStatement::appendDoubleText(QByteArray &out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc())
        out.append(buffer, end - buffer);
    else
        out += QByteArray::number(value, 'g', 17);
}

// Returns false for a null and leaves text alone; bind then binds a null and PgCopyIn writes \N.
// Both go through here for most types, so a change of a text form reaches single inserts and
// copies alike.
bool PgStatement::storedText(const QVariant &value, QByteArray &text)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::QString:
        text = static_cast<const QString *>(value.constData())->toUtf8();
        return true;
    case QMetaType::QByteArray:
        text = "\\x" + static_cast<const QByteArray *>(value.constData())->toHex();
        return true;
    case QMetaType::Bool:
        // The server reads 1 and 0 for a boolean column as well as for an integer one; "true"
        // would fit only the first.
        text = value.toBool() ? "1" : "0";
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        text = QByteArray::number(value.toLongLong());
        return true;
    case QMetaType::Double:
        text = doubleText(value.toDouble());
        return true;
    default:
        // In Qt 6 a variant holding a null date or time is not itself null, so the contained value
        // is asked. Otherwise an empty text would go to a date column, which the server refuses.
        if ((value.typeId() == QMetaType::QDate && value.toDate().isNull()) ||
            (value.typeId() == QMetaType::QTime && value.toTime().isNull()) ||
            (value.typeId() == QMetaType::QDateTime && value.toDateTime().isNull()))
            return false;
        text = value.toString().toUtf8();
        return true;
    }
}

void PgStatement::bind(int index, const QVariant &value)
{
    QByteArray text;
    if (storedText(value, text))
        slot(index) = std::move(text);
    else
        bindNull(index);
}

// Returns the driver's connection, which stays the driver's: callers use it but do not close it.
// On null, error says why.
pg_conn *PgStatement::connectionOf(DatabaseConnection &db, DbError &error)
{
    if (!db.isOpen()) {
        error = db.error();
        return nullptr;
    }
    // The driver's connection has the client library open; this finds it.
    if (QString why; !pq::available(&why)) {
        error = DbError::make(DbError::Code::Failed, why);
        return nullptr;
    }
    const QVariant handle = db.database().driver()->handle();
    // The type name is checked before the cast, since constData is an untyped pointer. Both
    // spellings are accepted because PGconn is a typedef of pg_conn. Last, the pointer inside must
    // not be null.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 &&
         qstrcmp(handle.typeName(), "pg_conn*") != 0) ||
        !*static_cast<PGconn *const *>(handle.constData())) {
        error = DbError::make(DbError::Code::Failed, u"the database connection has no handle"_s);
        return nullptr;
    }
    return *static_cast<PGconn *const *>(handle.constData());
}

std::vector<const char *> PgStatement::parameterValues() const
{
    std::vector<const char *> values(static_cast<std::size_t>(m_parameters));
    // The flag decides, not the array: an empty array still yields a pointer to an empty string
    // and is sent as empty text. The pointers lead into m_values, so they hold only until the next
    // bind or prepare.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = m_null[i] ? nullptr : m_values[i].constData();
    return values;
}

// Inside a transaction a failed statement would fail the whole transaction on
// the server; as on SQLite, it is to take back only itself. So it runs
// behind a savepoint, sent with it in one exchange (libpq's pipeline).
DbError PgStatement::runGuarded(qint64 *changed, const QString &context)
{
    const std::vector<const char *> values = parameterValues();
    if (pq::fn().PQenterPipelineMode(m_conn) != 1)
        return failure(nullptr, context);
    // The statements are only queued here; the answers are read below. Each PQsend call copies its
    // parameters into libpq's output buffer.
    bool sent = pq::fn().PQsendQueryParams(m_conn, "SAVEPOINT ft_statement", 0, nullptr, nullptr,
                                           nullptr, nullptr, 0) == 1 &&
                pq::fn().PQsendQueryPrepared(m_conn, m_name.constData(), m_parameters,
                                             values.data(), nullptr, nullptr, 0) == 1 &&
                pq::fn().PQsendQueryParams(m_conn, "RELEASE SAVEPOINT ft_statement", 0, nullptr,
                                           nullptr, nullptr, nullptr, 0) == 1;
    // The sync is sent even when a send before it failed, which is why it stands before "&& sent".
    sent = pq::fn().PQpipelineSync(m_conn) == 1 && sent;
    // Three results, each followed by a null, then the sync.
    DbError error;
    bool failed = !sent;
    // Step 0 is the savepoint, step 1 the statement and step 2 the release, so the number of
    // changed rows is taken at step 1. When step 1 fails, step 2 comes back as aborted and the
    // first error is kept.
    for (int step = 0; step < 3 && sent; ++step) {
        PGresult *r = pq::fn().PQgetResult(m_conn);
        const ExecStatusType status = r ? pq::fn().PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_PIPELINE_ABORTED) {
            // skipped after the failure
        } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (!failed)
                error = failure(r, context);
            failed = true;
        } else if (step == 1 && changed) {
            *changed = QByteArray(pq::fn().PQcmdTuples(r)).toLongLong();
        }
        pq::fn().PQclear(r);
        while ((r = pq::fn().PQgetResult(m_conn)) != nullptr) // the null that ends each result
            pq::fn().PQclear(r);
    }
    // The sync result has to be read too, or libpq will not leave pipeline mode.
    for (PGresult *r = pq::fn().PQgetResult(m_conn); r; r = pq::fn().PQgetResult(m_conn)) {
        const bool sync = pq::fn().PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        pq::fn().PQclear(r);
        if (sync)
            break;
    }
    pq::fn().PQexitPipelineMode(m_conn);
    if (!failed)
        return {};
    // Fetched before the rollback, because the next PQexec would overwrite the connection's
    // message.
    if (error.ok())
        error = failure(nullptr, context);
    // PQexec is not allowed in pipeline mode, so this waits until the mode is left. The rollback
    // makes the transaction usable again but keeps the savepoint, hence the release after it.
    pq::fn().PQclear(pq::fn().PQexec(m_conn, "ROLLBACK TO SAVEPOINT ft_statement"));
    pq::fn().PQclear(pq::fn().PQexec(m_conn, "RELEASE SAVEPOINT ft_statement"));
    return error;
}

// Copies the bound values, so one statement can be bound anew and added again. The statement
// itself is kept as a pointer and must live until run.
void PgStatement::Batch::add(const PgStatement &statement)
{
    m_runs.push_back({&statement, statement.m_values, statement.m_null});
}

// first receives, for each run, the first column of its first row, such as an id from a RETURNING
// clause, and stays empty where there is no row or a null. The runs succeed or fail together:
// after a failure the whole batch is rolled back and first holds empty entries only. failedAt
// names the run at fault, or -1.
DbError PgStatement::Batch::run(DatabaseConnection &db, std::vector<QByteArray> &first,
                                qsizetype &failedAt, const QString &context)
{
    first.assign(m_runs.size(), QByteArray());
    failedAt = -1;
    std::vector<Run> runs;
    // The batch is emptied whatever the outcome, so it can be filled again, and a failed one is
    // not sent twice.
    runs.swap(m_runs);
    if (runs.empty())
        return {};
    // All runs go over the first statement's connection and by name, so the statements must be
    // prepared on that same connection and not as long reads.
    PGconn *conn = runs.front().statement->m_conn;
    const PgStatement &any = *runs.front().statement;
    if (!conn || !db.inTransaction())
        return DbError::make(DbError::Code::Failed, u"a batch runs inside a transaction"_s);
    if (pq::fn().PQenterPipelineMode(conn) != 1)
        return any.failure(nullptr, context);
    // The savepoint, every run, its release, then one sync: after a failure
    // the server skips the rest up to the sync.
    bool sent = pq::fn().PQsendQueryParams(conn, "SAVEPOINT ft_batch", 0, nullptr, nullptr, nullptr,
                                           nullptr, 0) == 1;
    std::vector<const char *> values;
    for (const Run &r : runs) {
        if (!sent)
            break;
        // The pointer array is reused from run to run; that works because libpq has copied the
        // parameters when the call returns.
        values.resize(r.values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = r.null[i] ? nullptr : r.values[i].constData();
        sent =
            pq::fn().PQsendQueryPrepared(conn, r.statement->m_name.constData(), int(values.size()),
                                         values.data(), nullptr, nullptr, 0) == 1;
    }
    sent = sent && pq::fn().PQsendQueryParams(conn, "RELEASE SAVEPOINT ft_batch", 0, nullptr,
                                              nullptr, nullptr, nullptr, 0) == 1;
    sent = pq::fn().PQpipelineSync(conn) == 1 && sent;

    DbError error;
    bool failed = !sent;
    // With three runs there are five results: step 0 is the savepoint, steps 1 to 3 are runs 0 to
    // 2, and step 4 is the release. For step 4 run equals 3, which is outside the runs, so a
    // failure there leaves failedAt at -1.
    const qsizetype results = sent ? qsizetype(runs.size()) + 2 : 0;
    for (qsizetype step = 0; step < results; ++step) {
        PGresult *r = pq::fn().PQgetResult(conn);
        const ExecStatusType status = r ? pq::fn().PQresultStatus(r) : PGRES_FATAL_ERROR;
        const qsizetype run = step - 1; // the savepoint comes first
        if (status == PGRES_PIPELINE_ABORTED) {
            // skipped after the failure
        } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (!failed) {
                error = any.failure(r, context);
                failedAt = run >= 0 && run < qsizetype(runs.size()) ? run : -1;
            }
            failed = true;
        } else if (run >= 0 && run < qsizetype(runs.size()) && pq::fn().PQntuples(r) > 0 &&
                   pq::fn().PQnfields(r) > 0 && !pq::fn().PQgetisnull(r, 0, 0)) {
            first[std::size_t(run)] =
                QByteArray(pq::fn().PQgetvalue(r, 0, 0), pq::fn().PQgetlength(r, 0, 0));
        }
        pq::fn().PQclear(r);
        if (!r)
            break;
        while ((r = pq::fn().PQgetResult(conn)) != nullptr) // the null that ends each result
            pq::fn().PQclear(r);
    }
    for (PGresult *r = pq::fn().PQgetResult(conn); r; r = pq::fn().PQgetResult(conn)) {
        const bool sync = pq::fn().PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        pq::fn().PQclear(r);
        if (sync)
            break;
    }
    pq::fn().PQexitPipelineMode(conn);
    if (!failed)
        return {};
    if (error.ok())
        error = any.failure(nullptr, context);
    pq::fn().PQclear(pq::fn().PQexec(conn, "ROLLBACK TO SAVEPOINT ft_batch"));
    pq::fn().PQclear(pq::fn().PQexec(conn, "RELEASE SAVEPOINT ft_batch"));
    // Values already collected belong to rows the rollback has taken back.
    first.assign(runs.size(), QByteArray());
    return error;
}

// On success the result belongs to the caller, who clears it; on failure it is cleared here and
// set to null.
DbError PgStatement::execute(pg_result *&result, const QString &context)
{
    const std::vector<const char *> values = parameterValues();
    result = pq::fn().PQexecPrepared(m_conn, m_name.constData(), m_parameters, values.data(),
                                     nullptr, nullptr, 0);
    const ExecStatusType status = result ? pq::fn().PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return {};
    const DbError e = failure(result, context);
    pq::fn().PQclear(result);
    result = nullptr;
    return e;
}

DbError PgStatement::run(qint64 *changed, const QString &context)
{
    if (!m_prepared)
        return DbError::make(DbError::Code::Failed, u"statement not prepared"_s);
    clearResult();
    // Outside a transaction the statement stands alone and a failure undoes itself, so no
    // savepoint is needed.
    if (m_db.inTransaction())
        return runGuarded(changed, context);
    PGresult *result = nullptr;
    if (DbError e = execute(result, context); !e.ok())
        return e;
    if (changed)
        *changed = QByteArray(pq::fn().PQcmdTuples(result)).toLongLong();
    pq::fn().PQclear(result);
    return {};
}

// The next batch of a cursor, declared at the first; false when none is left.
bool PgStatement::fetch(DbError &error, const QString &context)
{
    // The previous portion is freed first, so no more than one portion is held in memory.
    clearResult();
    if (m_cursorDone)
        return false;
    if (!m_cursorOpen) {
        // Outside a transaction the cursor must outlive each statement's own.
        const QByteArray declare = "DECLARE " + m_name + " NO SCROLL CURSOR " +
                                   (m_db.inTransaction() ? "" : "WITH HOLD ") + "FOR " + m_select;
        const std::vector<const char *> values = parameterValues();
        PGresult *declared = pq::fn().PQexecParams(m_conn, declare.constData(), m_parameters,
                                                   nullptr, values.data(), nullptr, nullptr, 0);
        if (!declared || pq::fn().PQresultStatus(declared) != PGRES_COMMAND_OK) {
            error = failure(declared, context);
            pq::fn().PQclear(declared);
            m_cursorDone = true;
            return false;
        }
        pq::fn().PQclear(declared);
        m_cursorOpen = true;
    }
    const QByteArray sql = "FETCH " + QByteArray::number(fetchRows) + " FROM " + m_name;
    PGresult *rows = pq::fn().PQexec(m_conn, sql.constData());
    if (!rows || pq::fn().PQresultStatus(rows) != PGRES_TUPLES_OK) {
        error = failure(rows, context);
        pq::fn().PQclear(rows);
        m_cursorDone = true;
        closeCursor();
        return false;
    }
    // A short portion is the last: 2500 rows come as 1000, 1000 and 500, with no further round
    // trip. With 2000 rows a third fetch is needed, and it brings none.
    if (pq::fn().PQntuples(rows) < fetchRows)
        m_cursorDone = true;
    if (pq::fn().PQntuples(rows) == 0) {
        pq::fn().PQclear(rows);
        closeCursor();
        return false;
    }
    m_result = rows;
    m_row = -1;
    return true;
}

// Moves to the next row and runs the query on the first call. False means the end or a failure,
// and error tells which. After a false the next call starts the query again with the values then
// bound.
bool PgStatement::next(DbError &error, const QString &context)
{
    error = {};
    if (!m_prepared) {
        error = DbError::make(DbError::Code::Failed, u"statement not prepared"_s);
        return false;
    }
    // As long as the held result has rows left, nothing is sent to the server.
    if (m_result && m_row + 1 < pq::fn().PQntuples(m_result)) {
        ++m_row;
        return true;
    }
    if (m_longRead) {
        if (fetch(error, context)) {
            m_row = 0;
            return true;
        }
        closeCursor();
        m_cursorDone = false; // the next read starts over
        return false;
    }
    // The result is dropped here rather than run anew at once, so the caller's loop ends.
    if (m_result) { // read to the end
        clearResult();
        return false;
    }
    PGresult *result = nullptr;
    if (error = execute(result, context); !error.ok())
        return false;
    if (pq::fn().PQntuples(result) == 0) {
        pq::fn().PQclear(result);
        return false;
    }
    m_result = result;
    m_row = 0;
    return true;
}

int PgStatement::columnCount() const
{
    return m_description ? pq::fn().PQnfields(m_description) : 0;
}

QString PgStatement::columnName(int column) const
{
    return m_description ? QString::fromUtf8(pq::fn().PQfname(m_description, column)) : QString();
}

bool PgStatement::isNull(int column) const
{
    // Without a current result everything counts as null, so the getters give 0, an empty text or
    // a null before the first row and after the end.
    return !m_result || pq::fn().PQgetisnull(m_result, m_row, column);
}

qint64 PgStatement::intValue(int column) const
{
    if (isNull(column))
        return 0;
    const char *text = pq::fn().PQgetvalue(m_result, m_row, column);
    qint64 v = 0;
    // Reading stops at the first character that is no digit: a numeric 12.5 gives 12, and a text
    // without leading digits leaves v at 0.
    std::from_chars(text, text + pq::fn().PQgetlength(m_result, m_row, column), v);
    return v;
}

double PgStatement::doubleValue(int column) const
{
    if (isNull(column))
        return 0.0;
    const char *text = pq::fn().PQgetvalue(m_result, m_row, column);
    const char *end = text + pq::fn().PQgetlength(m_result, m_row, column);
    double value = 0.0;
    // The number counts only if the text was read to its end, so "12abc" does not pass as 12.
    if (const auto [at, ec] = std::from_chars(text, end, value); ec == std::errc() && at == end)
        return value;
    // The server writes the values beyond the numbers as words.
    const QByteArrayView word(text, end - text);
    if (word == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (word == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (word == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    return 0.0;
}

PreparedStatement::Kind PgStatement::kind(int column) const
{
    if (isNull(column))
        return Kind::Null;
    // Goes by the column's type and not by the value. It must stay in step with value below:
    // booleans and integers come as qint64, floats and numeric as double.
    switch (pq::fn().PQftype(m_result, column)) {
    case boolOid:
    case int2Oid:
    case int4Oid:
    case int8Oid:
        return Kind::Integer;
    case float4Oid:
    case float8Oid:
    case numericOid:
        return Kind::Float;
    case byteaOid:
        return Kind::Blob;
    default:
        return Kind::Text;
    }
}

QString PgStatement::textValue(int column) const
{
    if (isNull(column))
        return {};
    return QString::fromUtf8(pq::fn().PQgetvalue(m_result, m_row, column),
                             pq::fn().PQgetlength(m_result, m_row, column));
}

QVariant PgStatement::value(int column) const
{
    // A variant typed as text but null, so isNull holds for it whatever the column's type.
    if (isNull(column))
        return QVariant(QMetaType::fromType<QString>());
    switch (pq::fn().PQftype(m_result, column)) {
    case int2Oid:
    case int4Oid:
    case int8Oid:
        return QVariant(intValue(column));
    // The server writes a boolean as t or f; it is handed out as 1 or 0, matching Kind::Integer.
    case boolOid:
        return QVariant(qint64(pq::fn().PQgetvalue(m_result, m_row, column)[0] == 't' ? 1 : 0));
    case float4Oid:
    case float8Oid:
    case numericOid:
        return QVariant(doubleValue(column));
    case byteaOid: {
        size_t length = 0;
        // libpq allocates the decoded bytes, so they are copied into the QByteArray and then given
        // back with PQfreemem, not with free or delete.
        unsigned char *bytes = pq::fn().PQunescapeBytea(
            reinterpret_cast<const unsigned char *>(pq::fn().PQgetvalue(m_result, m_row, column)),
            &length);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(length));
        pq::fn().PQfreemem(bytes);
        return out;
    }
    default:
        return textValue(column);
    }
}

void PgStatement::clearResult()
{
    if (m_result)
        pq::fn().PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
}

void PgStatement::closeCursor()
{
    if (!m_cursorOpen)
        return;
    // Cleared before the command and whatever its answer: in a failed transaction the CLOSE is
    // refused, and it should not be tried again.
    m_cursorOpen = false;
    pq::fn().PQclear(pq::fn().PQexec(m_conn, QByteArray("CLOSE " + m_name).constData()));
}

// Ends a read before its last row. The prepared form and the bound values stay, so next can start
// over without a new prepare.
void PgStatement::reset()
{
    clearResult();
    closeCursor();
    m_cursorDone = false;
}
