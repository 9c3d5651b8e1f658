#include "masterdata/table_record.h"

#include "masterdata/field_value.h"

using namespace Qt::StringLiterals;

TableRecord::TableRecord(const TableSchema &table, QChar decimalSeparator)
    : m_table(&table)
    , m_decimalSeparator(decimalSeparator)
{
}

QVariant TableRecord::value(const QString &field) const
{
    // Most look-ups spell the field as the database does: no lower-casing then.
    if (m_pending.isEmpty()) {
        const auto exact = m_exact.constFind(field);
        if (exact != m_exact.constEnd())
            return *exact;
    }
    const QString key = field.toLower();
    const auto it = m_pending.constFind(key);
    return it != m_pending.constEnd() ? *it : m_stored.value(key);
}

float TableRecord::single(const QString &field) const
{
    return FieldValue::toSingle(value(field));
}

const Field *TableRecord::schemaField(const QString &field, DbError &error) const
{
    const Field *f = m_table ? m_table->field(field) : nullptr;
    if (!f)
        error = DbError::make(
            DbError::Code::MissingField,
            u"field %1 not found in table %2"_s.arg(field, m_table ? m_table->name : u"(none)"_s));
    return f;
}

DbError TableRecord::setText(const QString &field, const QString &text)
{
    DbError error;
    const Field *f = schemaField(field, error);
    if (!f)
        return error;
    const FieldValue::Conversion c = FieldValue::fromText(*f, text, m_decimalSeparator);
    if (!c.ok())
        return DbError::make(DbError::Code::Refused, c.error);
    return setValue(f->name, c.value);
}

DbError TableRecord::setValue(const QString &field, const QVariant &stored)
{
    DbError error;
    const Field *f = schemaField(field, error);
    if (!f)
        return error;
    if (f->type == FieldType::Counter)
        return DbError::make(DbError::Code::Refused,
                             u"field %1 is assigned by the database"_s.arg(f->name));
    const QString key = f->name.toLower();
    if (!m_pending.contains(key))
        m_changedOrder.append(f->name);
    m_pending.insert(key, stored);
    return {};
}

void TableRecord::setSingle(const QString &field, float value)
{
    setValue(field, FieldValue::fromSingle(value));
}

void TableRecord::discardChanges()
{
    m_pending.clear();
    m_changedOrder.clear();
}

void TableRecord::loadStored(qint64 rowId, const QHash<QString, QVariant> &values)
{
    m_rowId = rowId;
    m_stored.clear();
    m_exact = values;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_stored.insert(it.key().toLower(), it.value());
    m_pending.clear();
    m_changedOrder.clear();
}

void TableRecord::markSaved(qint64 rowId)
{
    m_rowId = rowId;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m_stored.insert(it.key(), it.value());
    m_exact.clear(); // the saved values are known by their lower-case names only
    m_pending.clear();
    m_changedOrder.clear();
}
