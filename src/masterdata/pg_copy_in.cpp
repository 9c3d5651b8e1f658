/*
 * Streams rows to the server as lines of COPY text. start opens the copy on the driver's own libpq
 * connection, add turns each row into one tab-separated line in m_buffer, and send hands the
 * buffer over once it reaches sendBytes. finish sends the rest, ends the copy and reads the
 * server's verdict, so a refused row usually comes to light there and not in the add that wrote
 * it. m_open says whether a copy is running; add and finish refuse to work without it, and the
 * destructor ends a copy left open.
 */
#include "masterdata/pg_copy_in.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/pg_statement.h"
#include "masterdata/pq_library.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>

using namespace Qt::StringLiterals;

namespace {

// What is handed to libpq at a time.
constexpr qsizetype sendBytes = 1 << 20;

// Appends bytes with COPY's escapes for backslash, tab, newline and
// carriage return; most texts have none and go in one piece.
void appendEscaped(QByteArray &out, const char *bytes, qsizetype length)
{
    // from marks the start of the stretch not yet written. For a, tab, b the tab makes it write
    // "a", then a backslash and "t", and from moves on to b, which the last append writes. An
    // empty input appends nothing.
    const char *end = bytes + length;
    const char *from = bytes;
    for (const char *p = bytes; p != end; ++p) {
        const char c = *p;
        if (c != '\\' && c != '\t' && c != '\n' && c != '\r')
            continue;
        out.append(from, p - from);
        out += '\\';
        out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        from = p + 1;
    }
    out.append(from, end - from);
}

// A value in COPY's text format, a null as \N; numbers and texts are
// written straight into the line, the rest as PgStatement binds it.
void appendField(QByteArray &out, const QVariant &value)
{
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt: {
        // A 64-bit integer needs at most 20 characters, the sign included, so to_chars cannot run
        // out of room here.
        char buffer[24];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.toLongLong());
        out.append(buffer, end - buffer);
        return;
    }
    case QMetaType::Double:
        PgStatement::appendDoubleText(out, value.toDouble());
        return;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        // Encoded into the room after the line, then escaped into place.
        const qsizetype head = out.size();
        // One UTF-16 unit becomes at most three bytes of UTF-8, and a surrogate pair takes four
        // bytes for two units, so three per unit is enough. The resize to the real length below
        // cuts off what was not used.
        out.resize(head + text.size() * 3);
        QStringEncoder utf8(QStringEncoder::Utf8);
        char *start = out.data() + head;
        const qsizetype length = utf8.appendToBuffer(start, text) - start;
        if (std::none_of(start, start + length,
                         [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; })) {
            out.resize(head + length);
            return;
        }
        // The encoded bytes lie in out itself, so they are copied away before out is cut back to
        // head and the escaped form is appended over them.
        const QByteArray bytes(start, length);
        out.resize(head);
        appendEscaped(out, bytes.constData(), bytes.size());
        return;
    }
    default: {
        QByteArray text;
        if (!PgStatement::storedText(value, text)) {
            out += "\\N";
            return;
        }
        // Binary values arrive as \x and hex digits; escaping doubles that backslash, so COPY
        // reads back \x and not an escape of its own.
        appendEscaped(out, text.constData(), text.size());
        return;
    }
    }
}

} // namespace

PgCopyIn::PgCopyIn(DatabaseConnection &db, const QString &table, const QStringList &columns)
    : m_db(db)
    , m_table(table)
    , m_columns(columns)
{
}

PgCopyIn::~PgCopyIn()
{
    // Left open by a failure of the caller: the copy is ended as failed, so
    // the connection can take statements again (the transaction is aborted).
    if (m_open && m_conn) {
        pq::fn().PQputCopyEnd(m_conn, "the copy was broken off");
        // libpq takes no new command until PQgetResult has returned null, so the results are
        // drained even though nobody looks at them.
        while (PGresult *r = pq::fn().PQgetResult(m_conn))
            pq::fn().PQclear(r);
    }
}

DbError PgCopyIn::failure(const QString &message, const char *state) const
{
    const bool lost = m_conn && pq::fn().PQstatus(m_conn) != CONNECTION_OK;
    return m_db.errorFrom(QSqlError(u"Unable to copy rows"_s, message,
                                    lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                                    QString::fromLatin1(state ? state : "")),
                          u"cannot write to the table %1"_s.arg(m_table));
}

DbError PgCopyIn::start()
{
    DbError noHandle;
    m_conn = PgStatement::connectionOf(m_db, noHandle);
    if (!m_conn)
        return noHandle;
    QStringList quoted;
    // The row id column goes in as rowIdColumn() gives it, without quoting; the other names are
    // quoted as identifiers.
    for (const QString &c : std::as_const(m_columns))
        quoted.append(c == DatabaseConnection::rowIdColumn() ? c : quotedIdentifier(c));
    const QByteArray sql = (u"COPY "_s + quotedIdentifier(m_table) + u" ("_s +
                            quoted.join(u", "_s) + u") FROM STDIN"_s)
                               .toUtf8();
    PGresult *r = pq::fn().PQexec(m_conn, sql.constData());
    const bool ok = r && pq::fn().PQresultStatus(r) == PGRES_COPY_IN;
    DbError e;
    if (!ok)
        e = failure(QString::fromUtf8(r ? pq::fn().PQresultErrorMessage(r)
                                        : pq::fn().PQerrorMessage(m_conn))
                        .trimmed(),
                    r ? pq::fn().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
    pq::fn().PQclear(r);
    m_open = ok;
    m_buffer.reserve(sendBytes + 64 * 1024);
    return e;
}

DbError PgCopyIn::add(const QVariantList &values)
{
    if (!m_open)
        return failure(u"the copy is not open"_s);
    // One entry for each line, in the order of the lines: finish looks up a line number here.
    // Newlines inside values are escaped, so a row never takes more than one line.
    m_rowIds.push_back(values.isEmpty() ? 0 : values.first().toLongLong());
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_buffer += '\t';
        appendField(m_buffer, values.at(i));
    }
    m_buffer += '\n';
    return m_buffer.size() >= sendBytes ? send() : DbError{};
}

DbError PgCopyIn::send()
{
    if (!m_buffer.isEmpty() &&
        pq::fn().PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1)
        return failure(QString::fromUtf8(pq::fn().PQerrorMessage(m_conn)).trimmed());
    m_buffer.clear();
    return {};
}

DbError PgCopyIn::finish()
{
    if (!m_open)
        return failure(u"the copy is not open"_s);
    // If this fails, m_open stays true and the destructor still ends the copy.
    if (DbError e = send(); !e.ok())
        return e;
    // Cleared before the end is sent, so the destructor does not try to end the same copy a second
    // time.
    m_open = false;
    if (pq::fn().PQputCopyEnd(m_conn, nullptr) != 1)
        return failure(QString::fromUtf8(pq::fn().PQerrorMessage(m_conn)).trimmed());
    DbError e;
    while (PGresult *r = pq::fn().PQgetResult(m_conn)) {
        if (pq::fn().PQresultStatus(r) != PGRES_COMMAND_OK && e.ok()) {
            QString message = QString::fromUtf8(pq::fn().PQresultErrorMessage(r)).trimmed();
            // The server names the line of the refused row: named here by its row id.
            const QString where =
                QString::fromUtf8(pq::fn().PQresultErrorField(r, PG_DIAG_CONTEXT));
            static const QRegularExpression line(u"line (\\d+)"_s);
            const QRegularExpressionMatch m = line.match(where);
            const std::size_t number = m.hasMatch() ? m.captured(1).toULongLong() : 0;
            if (number >= 1 && number <= m_rowIds.size())
                message =
                    u"the record with the row id %1: %2"_s.arg(m_rowIds[number - 1]).arg(message);
            e = failure(message, pq::fn().PQresultErrorField(r, PG_DIAG_SQLSTATE));
        }
        pq::fn().PQclear(r);
    }
    return e;
}
