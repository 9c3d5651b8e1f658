#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"
#include "masterdata/table_record.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DatabaseConnection;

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

DbError remove(DatabaseConnection &db, const TableSchema &table, qint64 rowId);

DbError count(DatabaseConnection &db, const TableSchema &table, qint64 &records);

} // namespace TableRecords
