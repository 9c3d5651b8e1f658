#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>

class DatabaseConnection;

// The columns of one read, by the name the database gave and by its lower-case
// form. Every record of a read shares one, so a long list costs one value list
// per record and no name table.
class RecordColumns
{
public:
    explicit RecordColumns(const QStringList &names);

    qsizetype size() const { return m_size; }
    // The column of the field, compared case-insensitively; -1 when absent.
    int indexOf(const QString &field) const;

private:
    qsizetype m_size = 0;
    QHash<QString, int> m_exact;
    QHash<QString, int> m_lower;
};

// One record of a table: the values read from the database plus the fields
// changed since. Nothing reaches the database until TableRecords::save().
class TableRecord
{
public:
    TableRecord() = default;
    // A new record of the table; decimalSeparator is the configured one.
    TableRecord(const TableSchema &table, QChar decimalSeparator);

    const TableSchema *table() const { return m_table; }
    std::optional<qint64> rowId() const { return m_rowId; }
    bool isNew() const { return !m_rowId.has_value(); }
    QChar decimalSeparator() const { return m_decimalSeparator; }

    // The stored value (null when the field holds none or was not read).
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const { return value(field).isNull(); }
    QString text(const QString &field) const { return value(field).toString(); }
    float single(const QString &field) const;

    // Converts the text to the field's type; a refused text changes nothing.
    DbError setText(const QString &field, const QString &text);
    // A value already in stored form (QVariant() for null).
    DbError setValue(const QString &field, const QVariant &stored);
    void setSingle(const QString &field, float value);

    bool hasChanges() const { return !m_pending.isEmpty(); }
    const QList<QString> &changedFields() const { return m_changedOrder; }
    void discardChanges();

    // Used by TableRecords when reading and saving.
    void loadStored(qint64 rowId, const QHash<QString, QVariant> &values);
    // values holds one value per column, in column order.
    void loadRow(qint64 rowId, std::shared_ptr<const RecordColumns> columns,
                 QList<QVariant> values);
    void markSaved(qint64 rowId);

private:
    const Field *schemaField(const QString &field, DbError &error) const;

    const TableSchema *m_table = nullptr;
    QChar m_decimalSeparator = QLatin1Char(',');
    std::optional<qint64> m_rowId;
    std::shared_ptr<const RecordColumns> m_columns; // as read
    QList<QVariant> m_values;                       // as read, by column
    // Saved since and not among the columns; changed since. Both by schema field index.
    QList<std::pair<int, QVariant>> m_saved;
    QList<std::pair<int, QVariant>> m_pending;
    QList<QString> m_changedOrder; // field names as the schema spells them
};
