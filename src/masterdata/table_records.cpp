/*
 * Builds the SQL for records of one table and runs it, reporting failures as DbError. Except for
 * save(), whose table and fields come from the record, the functions are told which table to use.
 * They ask the connection to confirm the table or field before any SQL is built, then pass the
 * text to run(), which prepares, binds and executes it and hands back the query. The caller takes
 * what it needs from that query and then calls finish(). RecordReader instead steps a
 * PreparedStatement of its own, and readAll() is a loop over such a reader. The reads put the row
 * id in result column 0, so a field's column is always one less than its place in the result.
 */
#include "masterdata/table_records.h"

#include "masterdata/database_connection.h"
#include "masterdata/field_value.h"
#include "masterdata/prepared_statement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString rowId()
{
    return DatabaseConnection::rowIdColumn();
}

// The row id, then every field. On the server the row id is a column of
// its own, which * would list a second time.
QString selectAllFrom(DatabaseConnection &db, const TableSchema &table)
{
    // Here the row id is not among the columns that * lists, so naming it in front gives it once,
    // in column 0.
    if (!db.isServer())
        return u"SELECT "_s + rowId() + u", * FROM "_s + quotedIdentifier(table.name);
    QSqlRecord record;
    db.tableRecord(table.name, record);
    // The row id comes first here as well, so that columnsOf() and currentValues() can skip column
    // 0 whichever way the list was made.
    QStringList columns{rowId()};
    for (int i = 0; i < record.count(); ++i)
        columns.append(quotedIdentifier(record.fieldName(i)));
    return u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + quotedIdentifier(table.name);
}

// Runs a prepared statement with its values bound in order. context says
// what was tried ("%1" the table); it is only put together on a failure.
DbError run(DatabaseConnection &db, const QString &sql, const QVariantList &values,
            QSqlQuery *&query, const char *context, const QString &table)
{
    DbError e;
    // The query is handed out as a plain pointer that neither run() nor its callers delete. They
    // only finish() it, so the prepared statement can serve again.
    query = db.prepared(sql, e);
    if (!query)
        return e;
    // Placeholders are filled by position: value 0 goes to the first question mark. The order of
    // the list must therefore match the order of the marks in the SQL.
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values.at(i));
    if (!query->exec()) {
        // The error is taken before finish(), which can clear it on the query.
        const DbError failed =
            db.errorFrom(query->lastError(), QString::fromLatin1(context).arg(table));
        query->finish();
        return failed;
    }
    // On success the query stays active, and the caller has to finish() it once the rows or counts
    // are read.
    return {};
}

// The columns of a result after the row id in column 0.
std::shared_ptr<const RecordColumns> columnsOf(const QSqlQuery &q)
{
    // A result of row id, A, B gives the names A, B, so A has index 0 here but result column 1.
    const QSqlRecord r = q.record();
    QStringList names;
    for (int i = 1; i < r.count(); ++i)
        names.append(r.fieldName(i));
    return std::make_shared<const RecordColumns>(names);
}

// The values of the current row after the row id.
QList<QVariant> currentValues(const QSqlQuery &q, qsizetype columns)
{
    QList<QVariant> values;
    values.reserve(columns);
    // Runs from 1 to columns inclusive, which keeps each value at the index columnsOf() gave its
    // name.
    for (qsizetype i = 1; i <= columns; ++i)
        values.append(q.value(int(i)));
    return values;
}

// The statement that saves these fields (in this order) of a record of the
// table. The text of the last one of each kind is kept: a run of saves of the
// same fields, as in a transfer or an import, builds it once.
QString saveStatement(const TableSchema &table, const QList<QString> &fields, bool insert)
{
    // What the kept text was built from, and the text itself. An empty sql marks a slot not filled
    // yet.
    struct Last
    {
        const TableSchema *table = nullptr;
        QString name;
        QList<QString> fields;
        QString sql;
    };
    // One pair for each thread, so no lock is needed. Updates use slot 0 and inserts slot 1, so a
    // run that mixes the two does not keep displacing its own text.
    thread_local Last last[2];
    Last &kept = last[insert ? 1 : 0];
    // The name is compared besides the address, because another schema object could later lie at
    // the same address. The field lists must agree in order too, since the values are bound by
    // position.
    if (kept.table == &table && kept.name == table.name && kept.fields == fields &&
        !kept.sql.isEmpty())
        return kept.sql;

    QString sql;
    // A new record without changed fields still becomes a row. An empty column list would not be
    // valid SQL, hence DEFAULT VALUES.
    if (insert && fields.isEmpty()) {
        sql = u"INSERT INTO "_s + quotedIdentifier(table.name) + u" DEFAULT VALUES"_s;
    } else if (insert) {
        QStringList names, marks;
        for (const QString &f : fields) {
            names.append(quotedIdentifier(f));
            marks.append(u"?"_s);
        }
        sql = u"INSERT INTO "_s + quotedIdentifier(table.name) + u" ("_s + names.join(u", "_s) +
              u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
    } else {
        QStringList sets;
        for (const QString &f : fields)
            sets.append(quotedIdentifier(f) + u" = ?"_s);
        // The row id takes the last mark. Two fields A and B give SET A = ?, B = ? and then the
        // row id = ?, so save() must bind three values with the id at the end.
        sql = u"UPDATE "_s + quotedIdentifier(table.name) + u" SET "_s + sets.join(u", "_s) +
              u" WHERE "_s + rowId() + u" = ?"_s;
    }
    kept = {&table, table.name, fields, sql};
    return sql;
}

} // namespace

namespace TableRecords {

// An empty found with an ok result means that no record matches; after a failure it is empty as
// well, so the DbError has to be looked at first.
DbError findFirst(DatabaseConnection &db, const TableSchema &table, const QString &field,
                  const QVariant &value, std::optional<qint64> &found)
{
    found.reset();
    if (DbError e = db.requireField(table.name, field); !e.ok())
        return e;
    // Sorting by row id makes the lowest id win when several records hold the value. A null value
    // finds nothing, because = is never true for null in SQL.
    const QString sql = u"SELECT "_s + rowId() + u" FROM "_s + quotedIdentifier(table.name) +
                        u" WHERE "_s + quotedIdentifier(db.columnName(table.name, field)) +
                        u" = ? ORDER BY "_s + rowId();
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {value}, q, "search in %1", table.name); !e.ok())
        return e;
    if (q->next())
        found = q->value(0).toLongLong();
    // Further matches may still be waiting; finish() drops them and releases the statement.
    q->finish();
    return {};
}

DbError first(DatabaseConnection &db, const TableSchema &table, std::optional<qint64> &found)
{
    found.reset();
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    const QString sql = u"SELECT "_s + rowId() + u" FROM "_s + quotedIdentifier(table.name) +
                        u" ORDER BY "_s + rowId() + u" LIMIT 1"_s;
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {}, q, "read %1", table.name); !e.ok())
        return e;
    if (q->next())
        found = q->value(0).toLongLong();
    q->finish();
    return {};
}

// The record is replaced only after a row was found, so a failure leaves the caller's record as it
// was.
DbError read(DatabaseConnection &db, const TableSchema &table, qint64 id, TableRecord &record)
{
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    const QString sql = selectAllFrom(db, table) + u" WHERE "_s + rowId() + u" = ?"_s;
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {id}, q, "read %1", table.name); !e.ok())
        return e;
    if (!q->next()) {
        q->finish();
        return DbError::make(DbError::Code::MissingRecord,
                             u"record not found in table %1"_s.arg(table.name));
    }
    // The separator is saved before the assignment below overwrites the record. A record without a
    // table has no configured one to hand on and gets the comma.
    const QChar sep = record.table() ? record.decimalSeparator() : QChar(u',');
    record = TableRecord(table, sep);
    const auto columns = columnsOf(*q);
    record.loadRow(id, columns, currentValues(*q, columns->size()));
    q->finish();
    return {};
}

// Gives all records or none: the list is emptied first, and again when the read breaks off.
DbError readAll(DatabaseConnection &db, const TableSchema &table, const QString &orderBy,
                QList<TableRecord> &records, QChar decimalSeparator)
{
    records.clear();
    RecordReader reader(db, table, orderBy);
    while (reader.next()) {
        TableRecord r(table, decimalSeparator);
        reader.load(r);
        records.append(std::move(r));
    }
    // next() returns false at the end and on a failure alike, so only the error tells whether the
    // list is complete.
    if (!reader.error().ok())
        records.clear();
    return reader.error();
}

// A failure does not throw but stays in m_error, and next() then returns false from the first
// call. The reader keeps a reference to the table, so the schema has to outlive it.
RecordReader::RecordReader(DatabaseConnection &db, const TableSchema &table, const QString &orderBy,
                           const QString &where)
    : m_table(table)
    , m_context(u"read "_s + table.name)
{
    if (m_error = db.requireTable(table.name); !m_error.ok())
        return;
    QString sql = selectAllFrom(db, table);
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    sql += u" ORDER BY "_s;
    if (!orderBy.isEmpty()) {
        // Returning here leaves m_statement null, which next() and finish() both test for.
        if (m_error = db.requireField(table.name, orderBy); !m_error.ok())
            return;
        sql +=
            quotedIdentifier(db.columnName(table.name, orderBy)) + db.nullsOrder(false) + u", "_s;
    }
    // The row id is the last sort key: records with equal values come in storage order, and
    // without orderBy it is the only key.
    sql += rowId();
    // Straight from the engine, typed as the Qt driver types values: a long
    // list is copied once, not once into the driver's row and again out of it.
    m_statement = db.newStatement();
    if (m_error = m_statement->prepare(sql, true); !m_error.ok())
        return;
    // m_count includes the row id. For a table of 5 fields it is 6, and the loop collects the 5
    // names from columns 1 to 5.
    m_count = m_statement->columnCount();
    QStringList names;
    for (int i = 1; i < m_count; ++i)
        names.append(m_statement->columnName(i));
    m_columns = std::make_shared<const RecordColumns>(names); // shared by every record
}

// Defined here because the header only declares PreparedStatement, and unique_ptr needs the
// complete type to delete it.
RecordReader::~RecordReader() = default;

bool RecordReader::next()
{
    if (!m_error.ok() || !m_statement)
        return false;
    // A failed step puts its reason in m_error, so later calls stop at the check above instead of
    // stepping again.
    return m_statement->next(m_error, m_context);
}

int RecordReader::columnOf(const QString &field) const
{
    return m_columns ? m_columns->indexOf(field) : -1;
}

// Columns count the fields from 0 while the statement has the row id there, hence the + 1. A real
// column needs a current record, that is, a next() that returned true.
QVariant RecordReader::value(int column) const
{
    return column < 0 ? QVariant() : m_statement->value(column + 1);
}

// A missing column and a null both read as 0. An empty result can therefore only come from the
// FieldValue functions.
std::optional<float> RecordReader::storedSingle(int column) const
{
    if (column < 0)
        return 0.0f;
    switch (m_statement->kind(column + 1)) {
    case PreparedStatement::Kind::Null:
        return 0.0f;
    case PreparedStatement::Kind::Integer:
        return FieldValue::toSingleChecked(double(m_statement->intValue(column + 1)));
    case PreparedStatement::Kind::Float: {
        const double v = m_statement->doubleValue(column + 1);
        // NaN is sorted out before the checked conversion and reads as 0, as null does.
        return std::isnan(v) ? 0.0f : FieldValue::toSingleChecked(v);
    }
    default:
        // Text and other kinds take the slower way through a QVariant.
        return FieldValue::storedSingle(value(column));
    }
}

// An absent column and a null field both give nullopt, so a caller who must tell them apart has to
// look at columnOf().
std::optional<QString> RecordReader::text(int column) const
{
    if (column < 0)
        return std::nullopt;
    switch (m_statement->kind(column + 1)) {
    case PreparedStatement::Kind::Null:
        return std::nullopt;
    case PreparedStatement::Kind::Text:
        return m_statement->textValue(column + 1);
    default:
        return value(column).toString();
    }
}

// Needs a current record. The name table is shared with the other records of this read; only the
// values are new.
void RecordReader::load(TableRecord &record) const
{
    QList<QVariant> values;
    values.reserve(m_count - 1);
    for (int i = 1; i < m_count; ++i)
        values.append(m_statement->value(i));
    record.loadRow(m_statement->intValue(0), m_columns, std::move(values));
}

void RecordReader::finish()
{
    if (m_statement)
        m_statement->reset();
}

DbError save(DatabaseConnection &db, TableRecord &record)
{
    const TableSchema *table = record.table();
    // A default-constructed TableRecord has no table and ends here.
    if (!table)
        return DbError::make(DbError::Code::Failed, u"record without table"_s);
    if (DbError e = db.requireTable(table->name); !e.ok())
        return e;
    const QList<QString> fields = record.changedFields();
    for (const QString &f : fields)
        if (DbError e = db.requireField(table->name, f); !e.ok())
            return e;

    // Both lists are filled in one pass, so the value at each position belongs to the column at
    // that position.
    QVariantList values;
    QList<QString> columns; // as the table spells them
    for (const QString &f : fields) {
        values.append(record.value(f));
        columns.append(db.columnName(table->name, f));
    }

    QSqlQuery *q = nullptr;
    if (record.isNew()) {
        const QString sql = saveStatement(*table, columns, true) + db.returningRowId();
        if (DbError e = run(db, sql, values, q, "add a record to %1", table->name); !e.ok())
            return e;
        // The new id is asked for while the query is still active, before finish() lets go of the
        // result.
        const qint64 id = db.insertedRowId(*q);
        q->finish();
        record.markSaved(id);
        return {};
    }

    // A stored record without changes is a success and runs no statement, as an UPDATE with an
    // empty SET would be invalid. A new one was already inserted above.
    if (fields.isEmpty())
        return {};
    const QString sql = saveStatement(*table, columns, false);
    values.append(*record.rowId());
    if (DbError e = run(db, sql, values, q, "update a record of %1", table->name); !e.ok())
        return e;
    // No row touched means the id no longer exists, and markSaved() is skipped so the changes stay
    // pending in the record.
    const int affected = q->numRowsAffected();
    q->finish();
    if (affected == 0)
        return DbError::make(DbError::Code::MissingRecord,
                             u"record not found in table %1"_s.arg(table->name));
    record.markSaved(*record.rowId());
    return {};
}

DbError writeFieldIfUnchanged(DatabaseConnection &db, const TableSchema &table, qint64 id,
                              const QString &column, const QVariant &value, const QVariant &shown)
{
    if (DbError e = db.requireField(table.name, column); !e.ok())
        return e;
    // Comparison and write are one statement, so no other writer can come between them. The marks
    // take the new value, the row id and the shown value, in that order.
    const QString sql = u"UPDATE "_s + quotedIdentifier(table.name) + u" SET "_s +
                        quotedIdentifier(column) + u" = ? WHERE "_s + rowId() + u" = ? AND "_s +
                        db.sameValue(quotedIdentifier(column));
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {value, id, shown}, q, "write a field of %1", table.name); !e.ok())
        return e;
    const int affected = q->numRowsAffected();
    q->finish();
    if (affected > 0)
        return {};
    // Deleted, or the field changed, by another workstation meanwhile.
    const QString there =
        u"SELECT 1 FROM "_s + quotedIdentifier(table.name) + u" WHERE "_s + rowId() + u" = ?"_s;
    if (DbError e = run(db, there, {id}, q, "read %1", table.name); !e.ok())
        return e;
    // If the user was shown 3 and the field now holds 5, the update touches no row. The row itself
    // is still found here, so the answer is Changed and not MissingRecord.
    const bool exists = q->next();
    q->finish();
    return exists ? DbError::make(DbError::Code::Changed,
                                  u"a field of table %1 was changed meanwhile"_s.arg(table.name))
                  : DbError::make(DbError::Code::MissingRecord,
                                  u"record not found in table %1"_s.arg(table.name));
}

// An id that has no record deletes nothing and still counts as success.
DbError remove(DatabaseConnection &db, const TableSchema &table, qint64 id)
{
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    const QString sql =
        u"DELETE FROM "_s + quotedIdentifier(table.name) + u" WHERE "_s + rowId() + u" = ?"_s;
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {id}, q, "delete from %1", table.name); !e.ok())
        return e;
    q->finish();
    return {};
}

DbError count(DatabaseConnection &db, const TableSchema &table, qint64 &records,
              const QString &where)
{
    // Set before the first check, so the caller reads 0 after a failure.
    records = 0;
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    QString sql = u"SELECT count(*) FROM "_s + quotedIdentifier(table.name);
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {}, q, "count %1", table.name); !e.ok())
        return e;
    if (q->next())
        records = q->value(0).toLongLong();
    q->finish();
    return {};
}

} // namespace TableRecords
