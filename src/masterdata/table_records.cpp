#include "masterdata/table_records.h"

#include "masterdata/database_connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

QString rowId()
{
    return DatabaseConnection::rowIdColumn();
}

QString selectAllFrom(const TableSchema &table)
{
    return u"SELECT "_s + rowId() + u", * FROM "_s + quotedIdentifier(table.name);
}

// Runs a prepared statement with its values bound in order.
DbError run(DatabaseConnection &db, const QString &sql, const QVariantList &values,
            QSqlQuery *&query, const QString &context)
{
    DbError e;
    query = db.prepared(sql, e);
    if (!query)
        return e;
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values.at(i));
    if (!query->exec()) {
        const DbError failed = db.errorFrom(query->lastError(), context);
        query->finish();
        return failed;
    }
    return {};
}

QStringList columnNames(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    QStringList names;
    for (int i = 0; i < r.count(); ++i)
        names.append(r.fieldName(i));
    return names;
}

// The values of the current row; column 0 is the row id.
QHash<QString, QVariant> currentValues(const QSqlQuery &q, const QStringList &names)
{
    QHash<QString, QVariant> values;
    values.reserve(names.size());
    for (qsizetype i = 1; i < names.size(); ++i)
        values.insert(names.at(i), q.value(int(i)));
    return values;
}

} // namespace

namespace TableRecords {

DbError findFirst(DatabaseConnection &db, const TableSchema &table, const QString &field,
                  const QVariant &value, std::optional<qint64> &found)
{
    found.reset();
    if (DbError e = db.requireField(table.name, field); !e.ok())
        return e;
    const QString sql = u"SELECT "_s + rowId() + u" FROM "_s + quotedIdentifier(table.name) +
                        u" WHERE "_s + quotedIdentifier(field) + u" = ? ORDER BY "_s + rowId();
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {value}, q, u"search in %1"_s.arg(table.name)); !e.ok())
        return e;
    if (q->next())
        found = q->value(0).toLongLong();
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
    if (DbError e = run(db, sql, {}, q, u"read %1"_s.arg(table.name)); !e.ok())
        return e;
    if (q->next())
        found = q->value(0).toLongLong();
    q->finish();
    return {};
}

DbError read(DatabaseConnection &db, const TableSchema &table, qint64 id, TableRecord &record)
{
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    const QString sql = selectAllFrom(table) + u" WHERE "_s + rowId() + u" = ?"_s;
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {id}, q, u"read %1"_s.arg(table.name)); !e.ok())
        return e;
    if (!q->next()) {
        q->finish();
        return DbError::make(DbError::Code::MissingRecord,
                             u"record not found in table %1"_s.arg(table.name));
    }
    const QChar sep = record.table() ? record.decimalSeparator() : QChar(u',');
    record = TableRecord(table, sep);
    record.loadStored(id, currentValues(*q, columnNames(*q)));
    q->finish();
    return {};
}

DbError readAll(DatabaseConnection &db, const TableSchema &table, const QString &orderBy,
                QList<TableRecord> &records, QChar decimalSeparator)
{
    records.clear();
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    QString sql = selectAllFrom(table) + u" ORDER BY "_s;
    if (!orderBy.isEmpty()) {
        if (DbError e = db.requireField(table.name, orderBy); !e.ok())
            return e;
        sql += quotedIdentifier(orderBy) + u", "_s;
    }
    sql += rowId();
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {}, q, u"read %1"_s.arg(table.name)); !e.ok())
        return e;
    const QStringList names = columnNames(*q); // once, not per row
    while (q->next()) {
        TableRecord r(table, decimalSeparator);
        r.loadStored(q->value(0).toLongLong(), currentValues(*q, names));
        records.append(r);
    }
    q->finish();
    return {};
}

DbError save(DatabaseConnection &db, TableRecord &record)
{
    const TableSchema *table = record.table();
    if (!table)
        return DbError::make(DbError::Code::Failed, u"record without table"_s);
    if (DbError e = db.requireTable(table->name); !e.ok())
        return e;
    const QList<QString> fields = record.changedFields();
    for (const QString &f : fields)
        if (DbError e = db.requireField(table->name, f); !e.ok())
            return e;

    QVariantList values;
    for (const QString &f : fields)
        values.append(record.value(f));

    QSqlQuery *q = nullptr;
    if (record.isNew()) {
        QString sql;
        if (fields.isEmpty()) {
            sql = u"INSERT INTO "_s + quotedIdentifier(table->name) + u" DEFAULT VALUES"_s;
        } else {
            QStringList names, marks;
            for (const QString &f : fields) {
                names.append(quotedIdentifier(f));
                marks.append(u"?"_s);
            }
            sql = u"INSERT INTO "_s + quotedIdentifier(table->name) + u" ("_s +
                  names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
        }
        if (DbError e = run(db, sql, values, q, u"add a record to %1"_s.arg(table->name)); !e.ok())
            return e;
        const qint64 id = q->lastInsertId().toLongLong();
        q->finish();
        record.markSaved(id);
        return {};
    }

    if (fields.isEmpty())
        return {};
    QStringList sets;
    for (const QString &f : fields)
        sets.append(quotedIdentifier(f) + u" = ?"_s);
    const QString sql = u"UPDATE "_s + quotedIdentifier(table->name) + u" SET "_s +
                        sets.join(u", "_s) + u" WHERE "_s + rowId() + u" = ?"_s;
    values.append(*record.rowId());
    if (DbError e = run(db, sql, values, q, u"update a record of %1"_s.arg(table->name)); !e.ok())
        return e;
    const int affected = q->numRowsAffected();
    q->finish();
    if (affected == 0)
        return DbError::make(DbError::Code::MissingRecord,
                             u"record not found in table %1"_s.arg(table->name));
    record.markSaved(*record.rowId());
    return {};
}

DbError remove(DatabaseConnection &db, const TableSchema &table, qint64 id)
{
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    const QString sql =
        u"DELETE FROM "_s + quotedIdentifier(table.name) + u" WHERE "_s + rowId() + u" = ?"_s;
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {id}, q, u"delete from %1"_s.arg(table.name)); !e.ok())
        return e;
    q->finish();
    return {};
}

DbError count(DatabaseConnection &db, const TableSchema &table, qint64 &records)
{
    records = 0;
    if (DbError e = db.requireTable(table.name); !e.ok())
        return e;
    const QString sql = u"SELECT count(*) FROM "_s + quotedIdentifier(table.name);
    QSqlQuery *q = nullptr;
    if (DbError e = run(db, sql, {}, q, u"count %1"_s.arg(table.name)); !e.ok())
        return e;
    if (q->next())
        records = q->value(0).toLongLong();
    q->finish();
    return {};
}

} // namespace TableRecords
