#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"
#include "masterdata/table_record.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class DatabaseConnection;
class PreparedStatement;

// Record operations on one table through prepared statements with bound
// values. "First" always means first in storage order.
namespace TableRecords {

// The first record whose field equals the value (compared as the field
// stores it; a text key matches literally, apostrophes included).
DbError findFirst(DatabaseConnection &db, const TableSchema &table, const QString &field,
                  const QVariant &value, std::optional<qint64> &rowId);

// The first record of the table in storage order; empty when the table is empty.
DbError first(DatabaseConnection &db, const TableSchema &table, std::optional<qint64> &rowId);

DbError read(DatabaseConnection &db, const TableSchema &table, qint64 rowId, TableRecord &record);

// Every record, sorted by the field (storage order when orderBy is empty).
DbError readAll(DatabaseConnection &db, const TableSchema &table, const QString &orderBy,
                QList<TableRecord> &records, QChar decimalSeparator);

// Adds a new record or updates the changed fields of a read one. All fields
// are checked first, so a failure writes nothing.
DbError save(DatabaseConnection &db, TableRecord &record);

// Writes one field of a stored record, but only while the field still holds
// what the user was shown: a value another workstation wrote meanwhile is not
// overwritten unseen. Changed when it was, MissingRecord when the record is
// gone. column is the field as the table spells it.
DbError writeFieldIfUnchanged(DatabaseConnection &db, const TableSchema &table, qint64 rowId,
                              const QString &column, const QVariant &value, const QVariant &shown);

DbError remove(DatabaseConnection &db, const TableSchema &table, qint64 rowId);

// where: a condition in SQL on the table's own fields, or empty for all.
DbError count(DatabaseConnection &db, const TableSchema &table, qint64 &records,
              const QString &where = QString());

// Reads the records of a table one at a time, sorted as readAll() sorts
// them, so that a long table costs the memory of one record. The reader must
// go before its connection does.
class RecordReader
{
public:
    // where as for count(): the records read are those it holds for.
    RecordReader(DatabaseConnection &db, const TableSchema &table, const QString &orderBy,
                 const QString &where = QString());
    ~RecordReader();
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;

    const TableSchema &table() const { return m_table; }
    // Why the records could not be read (also after next() returned false).
    const DbError &error() const { return m_error; }
    // Steps to the next record; false at the end or on a failure.
    bool next();
    // The column of a field (-1 when the table has none), and the value of
    // the current record in that column as readAll() gives it (null for -1).
    int columnOf(const QString &field) const;
    QVariant value(int column) const;
    // The same values read without a QVariant where the engine's type
    // allows: the number as FieldValue::storedSingle() reads value(column),
    // and the text of value(column) (nullopt when it is null).
    std::optional<float> storedSingle(int column) const;
    std::optional<QString> text(int column) const;
    // The current record into record, a record of the table.
    void load(TableRecord &record) const;
    // Ends the read before the table is read to its end.
    void finish();

private:
    const TableSchema &m_table;
    std::unique_ptr<PreparedStatement> m_statement;
    std::shared_ptr<const RecordColumns> m_columns;
    DbError m_error;
    QString m_context; // what a failed step says it tried
    int m_count = 0;
};

} // namespace TableRecords
