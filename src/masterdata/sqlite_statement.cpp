/*
 * Runs one SQL statement on the SQLite connection held by the Qt driver, through the engine's C
 * interface. prepare() fetches the raw handle and compiles the text, and the bind methods fill the
 * parameters, counted from 1. Then either run() executes to the end, or next() is called row by
 * row while the getters read the current row by column, counted from 0. Both reset the statement
 * when it ends or fails; the bindings stay, so it can be repeated without a new prepare().
 */
#include "masterdata/sqlite_statement.h"

#include "masterdata/database_connection.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Finalizing a null statement does nothing, so an unprepared object needs no check.
SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

// The former statement is dropped first, so isPrepared() is false after a failure. SQL that holds
// no statement, such as a lone comment, compiles without error to a null m_stmt; run() and next()
// then report it as not prepared.
DbError SqliteStatement::prepare(const QString &sql, bool longRead)
{
    // The engine steps through a result while other statements run.
    Q_UNUSED(longRead);
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    DatabaseConnection &db = *m_db;
    if (!db.isOpen())
        return db.error();
    // The driver wraps its handle in a variant of type sqlite3*. The type name is compared before
    // the cast, since another driver's variant would hold something else.
    const QVariant handle = db.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 ||
        !*static_cast<sqlite3 *const *>(handle.constData()))
        return DbError::make(DbError::Code::Failed, u"the database connection has no handle"_s);
    m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    // The length is in bytes, two per UTF-16 unit: 40 characters give 80. The persistent flag
    // tells the engine that the statement will be kept and reused. SQL after the first statement
    // is ignored.
    const int code = sqlite3_prepare16_v3(m_handle, sql.utf16(), int(sql.size() * 2),
                                          SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        // Said the way the driver says it, so that messages stay as they were.
        return db.errorFrom(QSqlError(u"Unable to execute statement"_s,
                                      QString::fromUtf8(sqlite3_errmsg(m_handle)),
                                      QSqlError::StatementError,
                                      QString::number(sqlite3_extended_errcode(m_handle))),
                            u"cannot prepare statement"_s);
    }
    // One slot per parameter, parameter 1 in slot 0.
    m_texts.assign(size_t(sqlite3_bind_parameter_count(m_stmt)), QByteArray());
    return {};
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

void SqliteStatement::bindText(int index, const QString &text)
{
    // Bound in the database's own encoding, which spares the engine a
    // conversion per value; the bytes live here until the next bind.
    if (index < 1 || index > int(m_texts.size()))
        return;
    QByteArray &bytes = m_texts[index - 1];
    // The engine points at the former bytes until the bind below replaces the pointer, so no step
    // may come between these two lines.
    bytes = text.toUtf8();
    sqlite3_bind_text(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
}

void SqliteStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

void SqliteStatement::bindInt(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

// Null and the types as the Qt driver binds them, so that a value stores the
// same whichever way it is written.
void SqliteStatement::bind(int index, const QVariant &value)
{
    // In Qt 6 a variant holding a null text, byte array or date is not itself null, so the cases
    // below test the content again.
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        // A null text is stored as no value.
        if (const QString &text = *static_cast<const QString *>(value.constData()); text.isNull())
            bindNull(index);
        else
            bindText(index, text);
        break;
    case QMetaType::QByteArray:
        if (const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
            bytes.isNull())
            bindNull(index);
        else
            sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        break;
    case QMetaType::Int:
    case QMetaType::Bool:
        sqlite3_bind_int(m_stmt, index, value.toInt());
        break;
    case QMetaType::Double:
        bindDouble(index, value.toDouble());
        break;
    // An unsigned int can exceed the signed 32 bits of sqlite3_bind_int, for instance
    // 3,000,000,000, so it goes in as 64 bits.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        bindInt(index, value.toLongLong());
        break;
    default: {
        if ((value.typeId() == QMetaType::QDate && value.toDate().isNull()) ||
            (value.typeId() == QMetaType::QTime && value.toTime().isNull()) ||
            (value.typeId() == QMetaType::QDateTime && value.toDateTime().isNull())) {
            bindNull(index);
            break;
        }
        // The text is local to this block, so SQLITE_TRANSIENT makes the engine copy it.
        const QString text = value.toString();
        sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The message and code belong to the connection's latest call, so this has to come before any
// further call on it.
DbError SqliteStatement::failure(const QString &context) const
{
    // Said the way the driver says it, so that messages stay as they were.
    return m_db->errorFrom(
        QSqlError(u"Unable to fetch row"_s, QString::fromUtf8(sqlite3_errmsg(m_handle)),
                  QSqlError::ConnectionError, QString::number(sqlite3_extended_errcode(m_handle))),
        context.isEmpty() ? u"statement failed"_s : context);
}

DbError SqliteStatement::run(qint64 *changed, const QString &context)
{
    if (!m_stmt)
        return DbError::make(DbError::Code::Failed, u"statement not prepared"_s);
    // Rows that the statement returns are stepped over and dropped, so that it runs to its end.
    int code = sqlite3_step(m_stmt);
    while (code == SQLITE_ROW)
        code = sqlite3_step(m_stmt);
    if (code != SQLITE_DONE) {
        const DbError e = failure(context);
        sqlite3_reset(m_stmt);
        return e;
    }
    // The engine keeps the count of the latest INSERT, UPDATE or DELETE; another kind of statement
    // leaves the earlier count standing.
    if (changed)
        *changed = sqlite3_changes64(m_handle);
    sqlite3_reset(m_stmt);
    return {};
}

// False means the end or a failure, and only error tells them apart. The statement is reset in
// both cases, so a further call starts the query again from its first row.
bool SqliteStatement::next(DbError &error, const QString &context)
{
    error = {};
    if (!m_stmt) {
        error = DbError::make(DbError::Code::Failed, u"statement not prepared"_s);
        return false;
    }
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        error = failure(context);
    sqlite3_reset(m_stmt);
    return false;
}

// The engine converts as needed: NULL reads as 0, and the text "12a" as 12.
qint64 SqliteStatement::intValue(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::doubleValue(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

// Ask this before another getter reads the column, since a conversion leaves the reported type
// undefined.
bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

int SqliteStatement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqliteStatement::columnName(int column) const
{
    // Double quotes in the reported name are taken out, so "Name" with its quotes becomes plain
    // Name.
    const void *name = sqlite3_column_name16(m_stmt, column);
    return name ? QString(static_cast<const QChar *>(name)).remove(u'"') : QString();
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    default:
        return textValue(column);
    }
}

// The type of the value in the current row; in SQLite it may differ between rows of one column.
SqliteStatement::Kind SqliteStatement::kind(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Float;
    case SQLITE_NULL:
        return Kind::Null;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Text;
    }
}

QString SqliteStatement::textValue(int column) const
{
    const void *text = sqlite3_column_text16(m_stmt, column);
    // Asked after the text, as the conversion to UTF-16 settles the byte count: 10 bytes are 5
    // characters. The QString copies them because the engine's buffer does not outlast the next
    // step.
    const int bytes = sqlite3_column_bytes16(m_stmt, column);
    return text ? QString(reinterpret_cast<const QChar *>(text), bytes / 2) : QString();
}

// Needed to leave a result before next() has returned false, since the engine refuses new bindings
// until then. The present bindings are kept.
void SqliteStatement::reset()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
}
