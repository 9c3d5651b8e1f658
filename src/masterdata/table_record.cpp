/*
 * Holds one table row in memory with its unsaved changes laid over it. Loaded values sit in
 * m_values, placed by a RecordColumns that several records can share; changes collect in m_pending
 * by schema field index, and saved values without a loaded column go to m_saved. value() searches
 * pending, loaded and saved in that order. markSaved() turns the changes into stored values,
 * discardChanges() drops them, and loading a row clears both lists.
 */
#include "masterdata/table_record.h"

#include "masterdata/field_value.h"

using namespace Qt::StringLiterals;

namespace {

// The value of the schema field in a short list of (field index, value).
template<typename List> auto findIn(List &values, int index) -> decltype(&values.first().second)
{
    for (auto &entry : values)
        if (entry.first == index)
            return &entry.second;
    return nullptr;
}

} // namespace

RecordColumns::RecordColumns(const QStringList &names)
    : m_size(names.size())
{
    m_exact.reserve(names.size());
    m_lower.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The first of two columns of the same name wins, as in a look-up by name.
        if (!m_exact.contains(names.at(i)))
            m_exact.insert(names.at(i), int(i));
        // With the columns "Name" and "NAME", each is found by its exact spelling, while "name"
        // leads to the first.
        if (const QString lower = names.at(i).toLower(); !m_lower.contains(lower))
            m_lower.insert(lower, int(i));
    }
}

int RecordColumns::indexOf(const QString &field) const
{
    // Most look-ups spell the field as the database does: no lower-casing then.
    const auto exact = m_exact.constFind(field);
    if (exact != m_exact.constEnd())
        return *exact;
    return m_lower.value(field.toLower(), -1);
}

TableRecord::TableRecord(const TableSchema &table, QChar decimalSeparator)
    : m_table(&table)
    , m_decimalSeparator(decimalSeparator)
{
}

QVariant TableRecord::value(const QString &field) const
{
    // The schema index serves only the two short lists, so a record without entries in them skips
    // this look-up.
    const int f =
        m_table && !(m_pending.isEmpty() && m_saved.isEmpty()) ? m_table->indexOf(field) : -1;
    if (const QVariant *changed = f >= 0 ? findIn(m_pending, f) : nullptr)
        return *changed;
    if (m_columns) {
        const int column = m_columns->indexOf(field);
        // A row may hold fewer values than there are columns; the search then goes on to the saved
        // values.
        if (column >= 0 && column < m_values.size())
            return m_values.at(column);
    }
    if (const QVariant *saved = f >= 0 ? findIn(m_saved, f) : nullptr)
        return *saved;
    return {};
}

float TableRecord::single(const QString &field) const
{
    return FieldValue::toSingle(value(field));
}

// Returns null and fills error when there is no table or no such field; on success error stays as
// it was.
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
    // The conversion comes before any change, so a refused text leaves the record as it was.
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
    // The field pointer lies within m_table->fields, so its distance from the start is the index:
    // 3 for the fourth field.
    const int index = int(f - m_table->fields.constData());
    // A second change to a field replaces the value but keeps the field's first place in
    // m_changedOrder, which thus names it once.
    if (QVariant *changed = findIn(m_pending, index)) {
        *changed = stored;
        return {};
    }
    m_pending.append({index, stored});
    m_changedOrder.append(f->name);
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
    QStringList names;
    QList<QVariant> list;
    names.reserve(values.size());
    list.reserve(values.size());
    // A QHash has no fixed order, but both lists are filled in the same pass, so a name and its
    // value share one position.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names.append(it.key());
        list.append(it.value());
    }
    loadRow(rowId, std::make_shared<const RecordColumns>(names), std::move(list));
}

// The value at position i belongs to column i. Unsaved changes to the previous row are dropped.
void TableRecord::loadRow(qint64 rowId, std::shared_ptr<const RecordColumns> columns,
                          QList<QVariant> values)
{
    m_rowId = rowId;
    m_columns = std::move(columns);
    m_values = std::move(values);
    m_saved.clear();
    m_pending.clear();
    m_changedOrder.clear();
}

// To be called once the changes are in the database; it does not write anything itself.
void TableRecord::markSaved(qint64 rowId)
{
    m_rowId = rowId;
    for (const auto &[index, value] : std::as_const(m_pending)) {
        const QString &name = m_table->fields.at(index).name;
        const int column = m_columns ? m_columns->indexOf(name) : -1;
        // A loaded column has to be updated in place, since value() would find its old content
        // before an entry in m_saved.
        if (column >= 0 && column < m_values.size()) {
            m_values[column] = value;
        } else if (QVariant *saved = findIn(m_saved, index)) {
            *saved = value;
        } else {
            // A record that was never loaded has no columns, so its saved values land here.
            m_saved.append({index, value});
        }
    }
    m_pending.clear();
    m_changedOrder.clear();
}
