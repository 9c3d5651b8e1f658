/*
 * Shows one database table as an editable grid that holds only a few pages of rows in memory.
 * Opening a table matches its real fields to the schema. After that, cell reads go through rowAt()
 * to loadPage(), which queries a page in the current sort order and filter and remembers its last
 * row as the anchor for the next page. The row total stays unknown until it is asked for or the
 * first page proves to be the whole table. Writes run the other way: checks first, then one
 * transaction holding the change and its journal entry, and after the commit an entry on the undo
 * stack. Since a page load may evict another page, row pointers are short-lived.
 */
#include "masterdata/master_table_model.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_table_labels.h"
#include "calcconfig/config_state.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/field_value.h"
#include "masterdata/spreadsheet/spreadsheet_roles.h"
#include "masterdata/table_records.h"
#include "store/data_paths.h"
#include "store/legacy_number.h"
#include "store/message_port.h"
#include "store/number_text.h"
#include "store/progress.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The switch has no default branch, so a compiler can warn when a new field type is added without
// a kind. The return after it serves a value outside the enumeration. Counters become ReadOnly
// because the database assigns them; flags() and writeValue() both refuse to edit that kind.
MasterColumn::Kind kindOf(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return MasterColumn::Kind::Text;
    case FieldType::Memo:
        return MasterColumn::Kind::MultiLineText;
    case FieldType::Single:
        return MasterColumn::Kind::Number;
    case FieldType::Integer:
        return MasterColumn::Kind::Integer;
    case FieldType::YesNo:
        return MasterColumn::Kind::YesNo;
    case FieldType::Date:
        return MasterColumn::Kind::Date;
    case FieldType::Counter:
        return MasterColumn::Kind::ReadOnly;
    }
    return MasterColumn::Kind::Text;
}

// A field the schema does not know (an older or newer table): its kind by
// what the database declares.
MasterColumn unknownColumn(const QSqlField &field)
{
    MasterColumn c;
    c.field = field.name();
    c.heading = field.name();
    switch (field.metaType().id()) {
    case QMetaType::Double:
        c.kind = MasterColumn::Kind::Number;
        c.type = FieldType::Single;
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        c.kind = MasterColumn::Kind::Integer;
        c.type = FieldType::Integer;
        break;
    // Whatever is neither a floating point nor an integer field is handled as long text, so its
    // content is shown as the database gives it and no number rule is applied to it.
    default:
        c.kind = MasterColumn::Kind::MultiLineText;
        c.type = FieldType::Memo;
        break;
    }
    return c;
}

// Turns the typed text into a "contains" pattern in which the user's own % and _ count as plain
// characters. The backslash has to be doubled first; done last, it would double the backslashes
// just put before % and _. Example: 5%_a becomes %5\%\_a%.
QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s);
    escaped.replace(u"%"_s, u"\\%"_s);
    escaped.replace(u"_"_s, u"\\_"_s);
    return u"%"_s + escaped + u"%"_s;
}

} // namespace

MasterTableModel::MasterTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

MasterTableModel::~MasterTableModel() = default;

// Labels are stored from index 1, the returned list counts from 0, so label i lands at position i
// - 1. The stored count is clamped to 0..MaxLabels before it is used as an array bound. A label
// table number out of range gives an empty list, and columnsFor() then falls back to field names.
QStringList MasterTableModel::labelsFor(const CalcConfig &calc, int labelTable)
{
    QStringList labels;
    if (labelTable < 1 || labelTable > CalcLabels::MasterTableCount)
        return labels;
    const int count = qBound(0, int(calc.TableFieldLabelCount[labelTable]), CalcLabels::MaxLabels);
    for (int i = 1; i <= count; ++i)
        labels.append(calc.TableFieldLabels[labelTable][i]);
    return labels;
}

// Same numbering and limits as the overload above, but each text comes from TableLabelShown()
// instead of straight from the label array.
QStringList MasterTableModel::labelsFor(const ConfigState &config, int labelTable)
{
    QStringList labels;
    if (labelTable < 1 || labelTable > CalcLabels::MasterTableCount)
        return labels;
    const int count =
        qBound(0, int(config.calc.TableFieldLabelCount[labelTable]), CalcLabels::MaxLabels);
    for (int i = 1; i <= count; ++i)
        labels.append(TableLabelShown(config, labelTable, i));
    return labels;
}

// Builds the columns the schema expects, in schema order, before the database has been looked at.
// Labels are matched by position: label i belongs to field i, so a list that is too short or has a
// blank entry leaves the field name as heading.
QList<MasterColumn> MasterTableModel::columnsFor(const TableSchema &table,
                                                 const QStringList &labels)
{
    QList<MasterColumn> columns;
    for (qsizetype i = 0; i < table.fields.size(); ++i) {
        const Field &f = table.fields.at(i);
        MasterColumn c;
        c.field = f.name;
        c.type = f.type;
        c.kind = kindOf(f.type);
        // Field names are compared without regard to case here and in open(), since the database
        // may spell a name differently from the schema.
        c.key = f.name.compare(table.keyField, Qt::CaseInsensitive) == 0;
        if (f.type == FieldType::Text)
            c.maxLength = f.size;
        const QString label = i < labels.size() ? labels.at(i).trimmed() : QString();
        c.heading = label.isEmpty() ? f.name : labels.at(i);
        // The field's own display format changes how it is shown, never what it may hold.
        if (f.decimals && (f.type == FieldType::Single || f.type == FieldType::Integer)) {
            // Only the kind changes, the type stays. An integer field with decimals is therefore
            // displayed, aligned and filtered as a number, while storedValue(), which switches on
            // the type, still converts it to a 32-bit integer.
            c.kind = MasterColumn::Kind::Number;
            c.decimals = *f.decimals;
        } else if (f.multiLine && (f.type == FieldType::Text || f.type == FieldType::Memo)) {
            c.kind = MasterColumn::Kind::MultiLineText;
        }
        columns.append(c);
    }
    return columns;
}

// An unknown slot closes whatever table was open, so the grid does not go on showing the previous
// table next to an error.
DbError MasterTableModel::open(const DataPaths &paths, int slot, const QStringList &labels,
                               QChar decimalSeparator)
{
    if (const TableSchema *table = DatabaseSchema::tableBySlot(slot))
        return open(paths, *table, labels, decimalSeparator);
    close();
    return DbError::make(DbError::Code::MissingTable, u"no master table in slot %1"_s.arg(slot));
}

// Everything belonging to the previous table is dropped before the new one is tried, so a failure
// leaves an empty model and not a mixture of two tables. Each return path has to call
// endResetModel(), because views wait for it after beginResetModel(). The address of schema is
// kept in m_table and in the undo entries, so the schema must outlive them.
DbError MasterTableModel::open(const DataPaths &paths, const TableSchema &schema,
                               const QStringList &labels, QChar decimalSeparator)
{
    beginResetModel();
    m_db.reset();
    m_table = nullptr;
    m_columns.clear();
    m_notes.clear();
    m_keyColumn = -1;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_filterText.clear();
    m_filterColumn = -1;
    m_decimal = decimalSeparator.isNull() ? QLatin1Char(',') : decimalSeparator;
    m_pages.clear();
    m_anchors.clear();
    m_rows = 0;
    m_countKnown = false;
    m_count = 0;

    const TableSchema *table = &schema;
    auto db = std::make_unique<DatabaseConnection>(paths, table->database,
                                                   DatabaseConnection::Access::ReadWrite);
    m_readOnly = false;
    // Only a refusal for want of write permission leads to a second attempt, this time for
    // reading. Any other error, such as a missing database, is returned to the caller. m_readOnly
    // then blocks editing in flags() and in each of the write methods.
    if (!db->isOpen() && db->error().code == DbError::Code::ReadOnly) {
        db = std::make_unique<DatabaseConnection>(paths, table->database,
                                                  DatabaseConnection::Access::ReadOnly);
        m_readOnly = true;
    }
    if (!db->isOpen()) {
        const DbError e = db->error();
        endResetModel();
        return e;
    }
    QSqlRecord record;
    if (DbError e = db->tableRecord(table->name, record); !e.ok()) {
        endResetModel();
        return e;
    }

    // The fields the table has, in table order; those of the schema take its kinds.
    const QList<MasterColumn> declared = columnsFor(*table, labels);
    QStringList missing;
    for (const MasterColumn &c : declared) {
        if (record.indexOf(c.field) < 0)
            missing.append(c.field);
    }
    // The row id is always selected first, so column c of the model is value c + 1 of a query
    // result. queryRows() and rowOf() both count on this shift; another column placed in front
    // would move every cell.
    QStringList selected{DatabaseConnection::rowIdColumn()};
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const auto known = std::find_if(declared.cbegin(), declared.cend(), [&](const auto &c) {
            return c.field.compare(name, Qt::CaseInsensitive) == 0;
        });
        // The columns follow the fields the table really has. One unknown to the schema is still
        // shown, with a kind taken from its database type, and one that only the schema knows gets
        // no column. Both cases leave a line in m_notes.
        MasterColumn c = known != declared.cend() ? *known : unknownColumn(record.field(i));
        if (known == declared.cend())
            m_notes.append(u"field %1 of table %2 is not in the schema"_s.arg(name, table->name));
        // The database's own spelling replaces the schema's, because this name goes into the SQL
        // statements and is looked up again later.
        c.field = name;
        if (c.key)
            m_keyColumn = int(m_columns.size());
        m_columns.append(c);
        selected.append(quotedIdentifier(name));
    }
    for (const QString &f : std::as_const(missing))
        m_notes.append(u"field %1 is missing in table %2"_s.arg(f, table->name));
    m_selectColumns = selected.join(u", "_s);
    // The shared list of column names belongs to the old table; recordAt() builds a new one when
    // it is next needed.
    m_recordColumns.reset();
    m_db = std::move(db);
    m_table = table;
    // The first order is by key field. Without a key column this is -1, and sortField() then
    // returns nothing, which makes the row id the only sort term.
    m_sortColumn = m_keyColumn;
    resetRows();
    endResetModel();
    return {};
}

void MasterTableModel::close()
{
    beginResetModel();
    m_db.reset();
    m_table = nullptr;
    m_columns.clear();
    m_recordColumns.reset();
    m_pages.clear();
    m_anchors.clear();
    m_rows = 0;
    m_countKnown = false;
    endResetModel();
}

void MasterTableModel::setMessagePort(MessagePort *port, const MasterTableTexts &texts)
{
    m_port = port;
    m_texts = texts;
}

// Reads the first page; the count follows when someone asks for it. A first
// page that is not full is the whole table.
void MasterTableModel::resetRows()
{
    m_pages.clear();
    m_anchors.clear();
    m_countKnown = false;
    m_count = 0;
    m_rows = 0;
    if (!m_db)
        return;
    // Page 0 is read with neither anchor nor row count, so it can be loaded while m_rows is still
    // 0. A full page says nothing about what follows, even if the table ends exactly there; the
    // total then stays open until countNow() runs.
    const Page *first = loadPage(0);
    const int n = first ? int(first->rows.size()) : 0;
    if (n < PageSize) {
        m_countKnown = true;
        m_count = n;
    }
    m_rows = n;
}

void MasterTableModel::reload()
{
    beginResetModel();
    resetRows();
    endResetModel();
    announceCount();
}

// Sends the count once in either case: a known count is emitted here, while an unknown one is
// fetched through recordCount(), where countNow() emits the signal itself.
void MasterTableModel::announceCount()
{
    if (m_countKnown)
        Q_EMIT recordCountChanged(m_count);
    else
        recordCount();
}

// Replaces the provisional row number, that of the first page, by the real total under the current
// filter. It does nothing when the total is known or no table is open. If the count query fails,
// the rows already announced are taken as the total.
void MasterTableModel::countNow()
{
    if (m_countKnown || !m_db)
        return;
    QVariantList binds;
    const QString where = filterClause(binds);
    QSqlQuery q(m_db->database());
    q.setForwardOnly(true);
    q.prepare(u"SELECT count(*) FROM "_s + quotedIdentifier(m_table->name) +
              (where.isEmpty() ? QString() : u" WHERE "_s + where));
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds.at(i));
    qint64 count = m_rows;
    if (q.exec() && q.next())
        count = q.value(0).toLongLong();
    // The grid counts rows in int; a table beyond that shows its first rows.
    count = qMin<qint64>(count, std::numeric_limits<int>::max());
    // The count is marked as known before the rows are announced, because views may call back into
    // the model during the insert signals; canFetchMore() must then say no, and loadPage() may
    // already measure from the end.
    m_countKnown = true;
    m_count = count;
    // The new rows are only announced, not read; rowAt() loads their pages when a view asks for
    // them. With 100 rows shown and a count of 1050, rows 100 to 1049 are inserted. Fewer rows
    // than shown can occur when records vanished since the first page was read, and the surplus is
    // then taken off the end.
    if (count > m_rows) {
        beginInsertRows({}, m_rows, int(count) - 1);
        m_rows = int(count);
        endInsertRows();
    } else if (count < m_rows) {
        beginRemoveRows({}, int(count), m_rows - 1);
        m_rows = int(count);
        endRemoveRows();
    }
    Q_EMIT recordCountChanged(m_count);
}

qint64 MasterTableModel::recordCount()
{
    countNow();
    return m_count;
}

// There is just one step to fetch: as soon as the total is known, all rows exist for the view and
// nothing more is offered. fetchMore() therefore runs the count and does not append a page.
bool MasterTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_db && !m_countKnown;
}

void MasterTableModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        countNow();
}

int MasterTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int MasterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString MasterTableModel::sortField() const
{
    if (m_sortColumn >= 0 && m_sortColumn < m_columns.size())
        return quotedIdentifier(m_columns.at(m_sortColumn).field);
    return {};
}

// The row id breaks ties between equal sort values, so that each row has one definite place and no
// row is repeated or lost between two pages. It runs in the same direction as the field, which
// afterClause() needs for its pair comparison and which makes the reversed order an exact mirror
// image.
QString MasterTableModel::orderClause(bool reversed) const
{
    const bool descending = (m_sortOrder == Qt::DescendingOrder) != reversed;
    const QString direction = descending ? u" DESC"_s : u" ASC"_s;
    const QString rowId = DatabaseConnection::rowIdColumn();
    const QString field = sortField();
    if (field.isEmpty())
        return u" ORDER BY "_s + rowId + direction;
    return u" ORDER BY "_s + field + direction + m_db->nullsOrder(descending) + u", "_s + rowId +
           direction;
}

// Joins one condition per searched column with OR; a negative m_filterColumn searches them all.
// The binds must be appended in the order of their placeholders, which for a number column means
// the decimal separator first and then the pattern.
QString MasterTableModel::filterClause(QVariantList &binds) const
{
    if (m_filterText.isEmpty())
        return {};
    const QString pattern = likePattern(m_filterText);
    QStringList parts;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_filterColumn >= 0 && c != m_filterColumn)
            continue;
        const MasterColumn &column = m_columns.at(c);
        // A number is found by the text its cell shows, not by the digits
        // the database holds (0.65 is stored as 0.649999976).
        if (column.kind == MasterColumn::Kind::Number) {
            parts.append(
                m_db->numberLikeCondition(quotedIdentifier(column.field), column.decimals));
            binds.append(QString(m_decimal));
        } else {
            parts.append(m_db->likeCondition(quotedIdentifier(column.field)));
        }
        binds.append(pattern);
    }
    // With no column to search, the filter matches nothing. An empty clause would mean the
    // opposite, since callers read it as no filter.
    if (parts.isEmpty())
        return u"1 = 0"_s;
    return u"("_s + parts.join(u" OR "_s) + u")"_s;
}

// The rows after an anchor in the order (before it when reversed). Nulls
// come first in ascending order, as the database sorts them.
QString MasterTableModel::afterClause(const Anchor &anchor, bool reversed,
                                      QVariantList &binds) const
{
    const QString rowId = DatabaseConnection::rowIdColumn();
    const QString field = sortField();
    // Forward means towards larger values, whatever the reason: ascending read normally or
    // descending read in reverse. The four combinations of order and reading direction thus shrink
    // to two cases.
    const bool forward = (m_sortOrder == Qt::AscendingOrder) != reversed;
    const QString cmp = forward ? u">"_s : u"<"_s;
    if (field.isEmpty()) {
        binds.append(anchor.rowId);
        return rowId + cmp + u" ?"_s;
    }
    // Comparing with a null in SQL yields null and not true, so a null anchor needs IS NULL tests.
    // Going forward, the rest of the nulls and then all other values follow; going backward, only
    // nulls with a smaller row id are left.
    if (anchor.value.isNull()) {
        binds.append(anchor.rowId);
        if (forward)
            return u"(("_s + field + u" IS NULL AND "_s + rowId + u" > ?) OR "_s + field +
                   u" IS NOT NULL)"_s;
        return u"("_s + field + u" IS NULL AND "_s + rowId + u" < ?)"_s;
    }
    binds.append(anchor.value);
    binds.append(anchor.rowId);
    // The pair comparison covers both cases at once: a larger sort value, or the same value with a
    // larger row id. After the anchor ('B', 7), the rows ('B', 9) and ('C', 2) follow, but ('B',
    // 3) does not.
    const QString pair = u"("_s + field + u", "_s + rowId + u") "_s + cmp + u" (?, ?)"_s;
    if (forward)
        return pair;
    // Rows with a null in the sort field fail the pair comparison, yet they lie at the lower end
    // of the order. Going backward they have to be added explicitly; going forward they are
    // already behind the anchor.
    return u"("_s + pair + u" OR "_s + field + u" IS NULL)"_s;
}

// Reads up to limit rows in grid order, starting after the anchor if there is one and skipping
// offset rows from there. A failed query gives an empty list and no error. The binds are
// positional, so they must be collected in the order of the SQL text: filter, anchor, limit,
// offset.
QList<MasterTableModel::Row> MasterTableModel::queryRows(const std::optional<Anchor> &after,
                                                         bool reversed, int limit,
                                                         qint64 offset) const
{
    QList<Row> rows;
    if (!m_db || limit <= 0)
        return rows;
    QVariantList binds;
    QStringList conditions;
    if (const QString f = filterClause(binds); !f.isEmpty())
        conditions.append(f);
    if (after)
        conditions.append(afterClause(*after, reversed, binds));
    QString sql = u"SELECT "_s + m_selectColumns + u" FROM "_s + quotedIdentifier(m_table->name);
    if (!conditions.isEmpty())
        sql += u" WHERE "_s + conditions.join(u" AND "_s);
    // Limit and offset are bound, so that every page of one order and
    // filter runs the one prepared statement the connection keeps.
    sql += orderClause(reversed) + u" LIMIT ? OFFSET ?"_s;
    binds.append(limit);
    binds.append(offset);

    DbError e;
    QSqlQuery *q = m_db->prepared(sql, e);
    if (!q)
        return rows;
    for (qsizetype i = 0; i < binds.size(); ++i)
        q->bindValue(int(i), binds.at(i));
    if (!q->exec()) {
        q->finish();
        return rows;
    }
    const int columns = int(m_columns.size());
    rows.reserve(limit);
    while (q->next()) {
        Row r;
        r.rowId = q->value(0).toLongLong();
        r.values.reserve(columns);
        for (int c = 1; c <= columns; ++c)
            r.values.append(q->value(c));
        rows.append(std::move(r));
    }
    // The statement belongs to the connection and is used again for other pages. Finishing it
    // releases the running read, which could otherwise hinder a later write.
    q->finish();
    return rows;
}

// A page comes from the row before it when that is known (one index seek),
// from the end of the table when it is nearer, else by skipping rows from the
// nearest known page. Only the pages used last are kept.
MasterTableModel::Page *MasterTableModel::loadPage(int page) const
{
    if (auto it = m_pages.find(page); it != m_pages.end()) {
        it->used = ++m_useClock;
        return &*it;
    }
    if (!m_db)
        return nullptr;
    const qint64 first = qint64(page) * PageSize;
    QList<Row> rows;
    if (page == 0) {
        rows = queryRows(std::nullopt, false, PageSize, 0);
    } else if (auto a = m_anchors.constFind(page); a != m_anchors.constEnd()) {
        rows = queryRows(*a, false, PageSize, 0);
    } else {
        // Looks for the highest page before the wanted one whose starting anchor is known; 0
        // stands for the start of the table, which needs no anchor. If pages held 100 rows and the
        // anchor of page 4 were known, page 9 would lie 500 skipped rows behind it.
        int known = 0;
        for (auto it = m_anchors.cbegin(); it != m_anchors.cend(); ++it)
            if (it.key() < page && it.key() > known)
                known = it.key();
        const qint64 fromKnown = first - qint64(known) * PageSize;
        const qint64 last = qMin<qint64>(first + PageSize, m_rows);
        const qint64 fromEnd = m_countKnown ? m_count - last : std::numeric_limits<qint64>::max();
        // Reads backward from the end when fewer rows are skipped that way. With pages of 100 rows
        // and 1050 in total, page 9 covers rows 900 to 999: the reversed query skips 50 rows,
        // returns 999 down to 900, and the list is turned round. The limit is last - first because
        // the final page may be short; a full limit there would also fetch rows of the page
        // before.
        if (fromEnd < fromKnown) {
            rows = queryRows(std::nullopt, true, int(last - first), fromEnd);
            std::reverse(rows.begin(), rows.end());
        } else {
            std::optional<Anchor> anchor;
            if (known > 0)
                anchor = m_anchors.value(known);
            rows = queryRows(anchor, false, PageSize, fromKnown);
        }
    }
    // The last row of this page is the anchor of the next one, so scrolling down needs no
    // skipping. Anchors stay when their pages are evicted and are dropped only by a reset, since
    // another order or filter makes them meaningless.
    if (!rows.isEmpty() && m_sortColumn >= 0) {
        const Row &lastRow = rows.constLast();
        m_anchors.insert(page + 1, {lastRow.values.at(m_sortColumn), lastRow.rowId});
    } else if (!rows.isEmpty()) {
        m_anchors.insert(page + 1, {QVariant(), rows.constLast().rowId});
    }
    // Makes room before the new page goes in, so the cache does not grow past its limit. The page
    // with the lowest use stamp goes, and with it the rows that earlier pointers referred to.
    if (m_pages.size() >= MaxCachedPages) {
        auto oldest = m_pages.begin();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_pages.erase(oldest);
    }
    Page &p = m_pages[page];
    p.rows = std::move(rows);
    p.used = ++m_useClock;
    return &p;
}

// Finds the page by division and the place in it by remainder, loading the page if necessary. The
// returned pointer is good only until the next page load or reset; copy what is needed beyond
// that. It is null if the page holds fewer rows than the count promised.
const MasterTableModel::Row *MasterTableModel::rowAt(int row) const
{
    if (row < 0 || row >= m_rows)
        return nullptr;
    const Page *p = loadPage(row / PageSize);
    const int i = row % PageSize;
    if (!p || i >= p->rows.size())
        return nullptr;
    return &p->rows.at(i);
}

std::optional<qint64> MasterTableModel::recordId(int row)
{
    if (const Row *r = rowAt(row))
        return r->rowId;
    return std::nullopt;
}

std::optional<TableRecord> MasterTableModel::recordAt(int row) const
{
    const Row *r = rowAt(row);
    if (!r || !m_table)
        return std::nullopt;
    // The list of names is built once per opened table and shared by the records made from it, so
    // that walking over many rows does not build it anew for each.
    if (!m_recordColumns) {
        QStringList names;
        for (const MasterColumn &c : m_columns)
            names.append(c.field);
        m_recordColumns = std::make_shared<const RecordColumns>(names);
    }
    TableRecord record(*m_table, m_decimal);
    record.loadRow(r->rowId, m_recordColumns, r->values);
    return record;
}

// Gives the grid row of a record, or -1 if it cannot be found. The cached pages are searched
// first, which costs no query. Failing that, the row number is the number of rows sorted before
// the record: 250 rows before it put it at row 250.
int MasterTableModel::rowOf(qint64 rowId)
{
    if (!m_db)
        return -1;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it)
        for (qsizetype i = 0; i < it->rows.size(); ++i)
            if (it->rows.at(i).rowId == rowId)
                return it.key() * PageSize + int(i);
    // Its position: the rows before it in the order, with the filter.
    QVariantList binds;
    QStringList conditions;
    if (const QString f = filterClause(binds); !f.isEmpty())
        conditions.append(f);
    QSqlQuery q(m_db->database());
    q.setForwardOnly(true);
    q.prepare(u"SELECT "_s + m_selectColumns + u" FROM "_s + quotedIdentifier(m_table->name) +
              u" WHERE "_s + DatabaseConnection::rowIdColumn() + u" = ?"_s);
    q.bindValue(0, rowId);
    if (!q.exec() || !q.next())
        return -1;
    // The record serves as its own anchor, and the reversed afterClause() then selects exactly the
    // rows in front of it.
    Anchor self{m_sortColumn >= 0 ? q.value(m_sortColumn + 1) : QVariant(), rowId};
    q.finish();
    conditions.append(afterClause(self, true, binds));
    QSqlQuery c(m_db->database());
    c.setForwardOnly(true);
    c.prepare(u"SELECT count(*) FROM "_s + quotedIdentifier(m_table->name) + u" WHERE "_s +
              conditions.join(u" AND "_s));
    for (qsizetype i = 0; i < binds.size(); ++i)
        c.bindValue(int(i), binds.at(i));
    if (!c.exec() || !c.next())
        return -1;
    const qint64 before = c.value(0).toLongLong();
    // Perhaps only the first page has been announced so far. Counting now extends the model, so
    // that the returned row really exists for the views.
    recordCount();
    return before < m_rows ? int(before) : -1;
}

void MasterTableModel::sortBy(int column, Qt::SortOrder order)
{
    // A column out of range means sorting by the key again, or by row id where the table has no
    // key column.
    if (column < 0 || column >= m_columns.size())
        column = m_keyColumn;
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    // resetRows() forgets the total, but sorting does not alter it. Putting it back saves a count
    // query and keeps the full scroll range instead of shrinking it to one page.
    const bool countKnown = m_countKnown;
    const qint64 count = m_count;
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    resetRows();
    // The order changes nothing in the number of rows.
    if (countKnown) {
        m_countKnown = true;
        m_count = count;
        m_rows = int(count);
    }
    endResetModel();
}

void MasterTableModel::setFilter(const QString &text, int column)
{
    // An unknown column searches all columns. This comes before the comparison, so that asking for
    // the same filter with another invalid column does not read the table again.
    if (column >= m_columns.size())
        column = -1;
    if (text == m_filterText && column == m_filterColumn)
        return;
    beginResetModel();
    m_filterText = text;
    m_filterColumn = column;
    resetRows();
    endResetModel();
    announceCount();
}

// Returns a typed value for an editor, in contrast to the formatted text of displayText(). Nulls
// give an empty value. A number that cannot be converted also gives an empty value, while for
// whole numbers and counters the stored text is handed over.
QVariant MasterTableModel::editValue(int column, const QVariant &stored) const
{
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (m_columns.at(column).kind) {
    case MasterColumn::Kind::Number: {
        bool ok = false;
        const double d = stored.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case MasterColumn::Kind::Integer:
    case MasterColumn::Kind::ReadOnly: {
        bool ok = false;
        const qlonglong n = stored.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(stored.toString());
    }
    case MasterColumn::Kind::YesNo:
        return QVariant(FieldValue::toYesNo(stored) ? 1 : 0);
    default:
        return stored.toString();
    }
}

QString MasterTableModel::displayText(int column, const QVariant &stored) const
{
    if (column < 0 || column >= m_columns.size() || stored.isNull() || !stored.isValid())
        return {};
    const MasterColumn &c = m_columns.at(column);
    switch (c.kind) {
    case MasterColumn::Kind::Number: {
        bool ok = false;
        const double d = stored.toDouble(&ok);
        if (!ok)
            return stored.toString();
        // A value beyond the numbers shows as it is stored.
        return std::isfinite(d) ? NumberText(d, c.decimals, m_decimal, m_thousands)
                                : stored.toString();
    }
    case MasterColumn::Kind::YesNo:
        return FieldValue::toYesNo(stored) ? u"1"_s : u"0"_s;
    default:
        return stored.toString();
    }
}

// Goes through rowAt() and so may run a query when the row's page is not cached. Yes/no cells are
// drawn as a check box: their display text stays empty so that no digit appears beside it, and the
// accessible text supplies 1 or 0 instead.
QVariant MasterTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Row *r = rowAt(index.row());
    if (!r)
        return {};
    const QVariant &stored = r->values.at(index.column());
    const MasterColumn &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (c.kind == MasterColumn::Kind::YesNo)
            return {};
        return displayText(index.column(), stored);
    case Qt::EditRole:
        return editValue(index.column(), stored);
    case Qt::CheckStateRole:
        if (c.kind == MasterColumn::Kind::YesNo)
            return FieldValue::toYesNo(stored) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleTextRole:
        if (c.kind == MasterColumn::Kind::YesNo)
            return FieldValue::toYesNo(stored) ? u"1"_s : u"0"_s;
        return displayText(index.column(), stored);
    case Qt::TextAlignmentRole:
        if (c.kind == MasterColumn::Kind::Number || c.kind == MasterColumn::Kind::Integer)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (c.kind == MasterColumn::Kind::YesNo)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    case SpreadsheetRole::Value:
        if (c.kind == MasterColumn::Kind::YesNo)
            return QVariant(FieldValue::toYesNo(stored));
        return editValue(index.column(), stored);
    default:
        return {};
    }
}

// Decides what can be edited, and setData() asks it again before writing. A yes/no cell gets the
// check box in addition to being editable.
Qt::ItemFlags MasterTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (m_readOnly || index.column() >= m_columns.size())
        return f;
    const MasterColumn &c = m_columns.at(index.column());
    if (c.kind == MasterColumn::Kind::ReadOnly)
        return f;
    if (c.kind == MasterColumn::Kind::YesNo)
        f |= Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant MasterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        // Identifies a row by the displayed value of its key field, whichever column the grid is
        // sorted by. This may load the page of that row.
        if (role == SpreadsheetRole::RecordKey && m_keyColumn >= 0) {
            if (const Row *r = rowAt(section))
                return displayText(m_keyColumn, r->values.at(m_keyColumn));
        }
        return {};
    }
    if (section < 0 || section >= m_columns.size())
        return {};
    const MasterColumn &c = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return c.heading;
    case Qt::ToolTipRole:
    case SpreadsheetRole::FieldName:
        return c.field;
    case SpreadsheetRole::Decimals:
        if (c.kind == MasterColumn::Kind::Number)
            return c.decimals;
        if (c.kind == MasterColumn::Kind::Integer)
            return 0;
        return {};
    case SpreadsheetRole::WrapText:
        return c.kind == MasterColumn::Kind::MultiLineText;
    case SpreadsheetRole::Dates:
        return c.kind == MasterColumn::Kind::Date;
    default:
        return {};
    }
}

bool MasterTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QVariant v = value;
    // A ticked box arrives as Qt::Checked, which is 2, and is reduced to 1; storedValue() then
    // makes the database's -1 of it. Any other state becomes 0.
    if (role == Qt::CheckStateRole)
        v = QVariant(value.toInt() == int(Qt::Checked) ? 1 : 0);
    else if (role != Qt::EditRole)
        return false;
    return writeValue(index.row(), index.column(), v).ok();
}

// The value of the edit role (or a text) as the field stores it.
DbError MasterTableModel::storedValue(int column, const QVariant &value, QVariant &stored) const
{
    const MasterColumn &c = m_columns.at(column);
    const Field field{c.field, c.type, c.maxLength > 0 ? c.maxLength : 255};
    // Blank input in a number, date or yes/no cell means no value and is stored as null. In text
    // cells blanks are content and go on to the text conversion.
    const bool empty =
        !value.isValid() || value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty() &&
         c.kind != MasterColumn::Kind::Text && c.kind != MasterColumn::Kind::MultiLineText);
    if (empty) {
        stored = QVariant();
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        const FieldValue::Conversion conv =
            FieldValue::fromText(field, value.toString(), m_decimal);
        if (!conv.ok())
            return DbError::make(DbError::Code::Refused, conv.error);
        stored = conv.value;
        return {};
    }
    switch (c.type) {
    case FieldType::Single: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // The range is tested while the value is still a double, because converting one beyond the
        // float range is undefined behaviour. Infinity and not-a-number are refused as well.
        if (!ok || !std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            return DbError::make(DbError::Code::Refused,
                                 u"value %1 refused for field %2: not a number in range"_s.arg(
                                     value.toString(), c.field));
        stored = FieldValue::fromSingle(float(d));
        return {};
    }
    case FieldType::Integer: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        const auto i = ok ? LegacyNumber::toInt32(d) : std::nullopt;
        if (!i)
            return DbError::make(DbError::Code::Refused,
                                 u"value %1 refused for field %2: number out of range"_s.arg(
                                     value.toString(), c.field));
        stored = QVariant(*i);
        return {};
    }
    case FieldType::YesNo:
        // Yes is stored as -1 and no as 0; any number other than 0 counts as yes.
        stored = QVariant(value.toDouble() != 0.0 ? -1 : 0);
        return {};
    default: {
        const FieldValue::Conversion conv =
            FieldValue::fromText(field, value.toString(), m_decimal);
        if (!conv.ok())
            return DbError::make(DbError::Code::Refused, conv.error);
        stored = conv.value;
        return {};
    }
    }
}

// The connection was opened for writing; the file may have gone or lost its
// write permission since, which the open connection would not notice.
DbError MasterTableModel::checkWritable() const
{
    if (m_db->isServer())
        return {}; // the server says so when it refuses a write
    const QString path = m_db->nativePath();
    const QFileInfo info(path);
    if (!info.exists())
        return DbError::make(DbError::Code::MissingDatabase, m_texts.databaseGone.arg(path));
    // An account with special rights can be reported as able to write a file whose write bits are
    // all cleared. The bits are therefore tested separately, so that a file marked read-only is
    // left alone.
    const bool noWriteBits =
        !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    if (!info.isWritable() || noWriteBits)
        return DbError::make(DbError::Code::ReadOnly, m_texts.databaseReadOnly.arg(path));
    return {};
}

// Adds the error's detail below the general text unless both are the same, as with an empty key,
// where the message would otherwise appear twice. Without a port nothing is shown, and callers
// still get the error returned.
void MasterTableModel::tell(const QString &text, const DbError &error) const
{
    if (!m_port)
        return;
    QString message = text;
    if (!error.message.isEmpty() && error.message != text)
        message += u"\n"_s + error.message;
    m_port->tell(message, m_texts.title, MessagePort::Icon::Exclamation);
}

void MasterTableModel::note(const QString &text) const
{
    if (m_port)
        m_port->tell(text, m_texts.noteTitle, MessagePort::Icon::Information);
}

// Converts and checks the value before a transaction is opened, so that a refused input takes no
// lock. Then follow the write, the journal entry and the commit, and only after that the undo
// stack, the cached rows and the views. The order matters: nothing in memory may show a change
// that the database did not keep.
DbError MasterTableModel::writeValue(int row, int column, const QVariant &value)
{
    const Row *r = rowAt(row);
    if (!m_db || !r || column < 0 || column >= m_columns.size())
        return DbError::make(DbError::Code::MissingRecord, u"no such cell"_s);
    const qint64 rowId = r->rowId;
    const MasterColumn &c = m_columns.at(column);
    const QModelIndex index = this->index(row, column);
    const auto refuse = [&](const QString &text, const DbError &e) {
        tell(text, e);
        Q_EMIT dataChanged(index, index); // shows the stored value again
        return e;
    };
    if (m_readOnly || c.kind == MasterColumn::Kind::ReadOnly) {
        const DbError e = DbError::make(DbError::Code::ReadOnly,
                                        m_texts.databaseReadOnly.arg(m_db->nativePath()));
        return refuse(m_texts.writeFailed, e);
    }
    QVariant stored;
    if (DbError e = storedValue(column, value, stored); !e.ok())
        return refuse(m_texts.writeFailed, e);
    if (c.key && (stored.isNull() || stored.toString().trimmed().isEmpty()))
        return refuse(m_texts.emptyKey, DbError::make(DbError::Code::Refused, m_texts.emptyKey));
    if (DbError e = checkWritable(); !e.ok())
        return refuse(m_texts.writeFailed, e);

    // Written only while the field still holds what the grid shows, in one
    // transaction with its journal entry.
    std::unique_ptr<ChangeJournal> journal;
    bool journalFault = false;
    if (DbError e = beginJournalledWrite(journal, &journalFault); !e.ok())
        return refuse(journalFault ? m_texts.journalFailed : m_texts.writeFailed, e);
    // The old value and key are copied out of the cached row here, as the page may be gone by the
    // time they are needed for the journal and the undo entry.
    const QVariant before = r->values.at(column);
    const QString keyBefore = m_keyColumn >= 0 ? r->values.at(m_keyColumn).toString() : QString();
    const DbError written =
        TableRecords::writeFieldIfUnchanged(*m_db, *m_table, rowId, c.field, stored, before);
    // Rolled back before any message appears; otherwise the transaction would stay open for as
    // long as the user leaves the box standing.
    if (!written.ok())
        m_db->rollback();
    if (written.code == DbError::Code::Changed || written.code == DbError::Code::MissingRecord) {
        const DbError lost = DbError::make(written.code, written.code == DbError::Code::Changed
                                                             ? m_texts.valueChanged
                                                             : m_texts.recordGone);
        tell(lost.message, lost);
        // Someone else changed or removed the record, so the grid is out of date. The reload is
        // queued because it resets the model, which should not happen while the view is still
        // inside its call to setData().
        QMetaObject::invokeMethod(this, &MasterTableModel::reload, Qt::QueuedConnection);
        return lost;
    }
    if (!written.ok())
        return refuse(m_texts.writeFailed, written);
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::Edit;
    entry.table = m_table->name;
    entry.recordId = rowId;
    entry.recordKey = keyBefore;
    entry.field = c.field;
    entry.oldValue = before;
    entry.newValue = stored;
    if (DbError e = finishWrite(*journal, entry); !e.ok()) {
        QMetaObject::invokeMethod(this, &MasterTableModel::reload, Qt::QueuedConnection);
        return refuse(entry.id != 0 ? m_texts.writeFailed : m_texts.journalFailed, e);
    }
    {
        SessionEdit edit;
        edit.kind = SessionEdit::Kind::Edit;
        edit.table = m_table;
        edit.recordId = rowId;
        edit.recordKey = keyBefore;
        edit.field = c.field;
        edit.oldValue = before;
        edit.newValue = stored;
        edit.journalId = entry.id;
        // Pushed only after the commit, so undo cannot meet a change that was rolled back. The
        // journal id links the step to its entry.
        m_edits.push(edit);
        Q_EMIT editStackChanged();
    }

    // The page may have been dropped meanwhile (a message box paints the grid).
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        for (Row &cached : it->rows)
            if (cached.rowId == rowId)
                cached.values[column] = stored;
    }
    Q_EMIT dataChanged(index, index);

    // A duplicate key is permitted and merely reported, after the change is already saved. The key
    // "-" is exempt because insertRecord() gives it to every new record, so several may carry it
    // at once.
    if (c.key && stored.toString() != u"-"_s) {
        QSqlQuery dup(m_db->database());
        dup.prepare(u"SELECT count(*) FROM "_s + quotedIdentifier(m_table->name) + u" WHERE "_s +
                    quotedIdentifier(c.field) + u" = ? AND "_s + DatabaseConnection::rowIdColumn() +
                    u" <> ?"_s);
        dup.bindValue(0, stored);
        dup.bindValue(1, rowId);
        if (dup.exec() && dup.next() && dup.value(0).toLongLong() > 0) {
            dup.finish();
            note(m_texts.duplicateKey.arg(stored.toString()));
        }
    }
    if (column == m_sortColumn) {
        // The record moves to its place in the order once the edit has ended.
        QMetaObject::invokeMethod(
            this,
            [this, rowId] {
                reload();
                const int moved = rowOf(rowId);
                if (moved >= 0)
                    Q_EMIT recordMoved(rowId, moved);
            },
            Qt::QueuedConnection);
    }
    return {};
}

DbError MasterTableModel::addRecord(qint64 *rowId)
{
    return insertRecord(rowId, true);
}

// Adds a record that has only its key set, to the placeholder "-"; the remaining fields are left
// to the database's defaults. With undoable false the record is written and journalled in the same
// way but gets no place on the undo stack.
DbError MasterTableModel::insertRecord(qint64 *rowId, bool undoable)
{
    if (!m_db)
        return DbError::make(DbError::Code::Failed, u"no table open"_s);
    if (m_readOnly)
        return DbError::make(DbError::Code::ReadOnly,
                             m_texts.databaseReadOnly.arg(m_db->nativePath()));
    if (DbError e = checkWritable(); !e.ok())
        return e;
    const QString key = m_keyColumn >= 0 ? m_columns.at(m_keyColumn).field : m_table->keyField;
    std::unique_ptr<ChangeJournal> journal;
    bool journalFault = false;
    if (DbError e = beginJournalledWrite(journal, &journalFault); !e.ok()) {
        if (journalFault)
            tell(m_texts.journalFailed, e);
        return e;
    }
    const QString sql = u"INSERT INTO "_s + quotedIdentifier(m_table->name) + u" ("_s +
                        quotedIdentifier(key) + u") VALUES (?)"_s + m_db->returningRowId();
    DbError e;
    QSqlQuery *q = m_db->prepared(sql, e);
    if (!q) {
        m_db->rollback();
        return e;
    }
    q->bindValue(0, u"-"_s);
    if (!q->exec()) {
        const DbError failed =
            m_db->errorFrom(q->lastError(), u"add a record to %1"_s.arg(m_table->name));
        q->finish();
        m_db->rollback();
        return failed;
    }
    // The id is taken before finish() lets go of the statement's result.
    const qint64 id = m_db->insertedRowId(*q);
    q->finish();
    JournalRecords::Values values;
    // The new row is read back inside the transaction, so that the journal and a later redo have
    // the values the database filled in and not just the key.
    if (DbError read = JournalRecords::read(*m_db, *m_table, id, values); !read.ok()) {
        m_db->rollback();
        return read;
    }
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::NewRecord;
    entry.table = m_table->name;
    entry.recordId = id;
    entry.recordKey = u"-"_s;
    entry.newValue = JournalRecords::toText(values);
    if (DbError written = finishWrite(*journal, entry); !written.ok()) {
        tell(entry.id != 0 ? m_texts.writeFailed : m_texts.journalFailed, written);
        return written;
    }
    if (undoable) {
        SessionEdit edit;
        edit.kind = SessionEdit::Kind::NewRecord;
        edit.table = m_table;
        edit.recordId = id;
        edit.recordKey = u"-"_s;
        edit.values = values;
        edit.journalId = entry.id;
        m_edits.push(edit);
    }
    if (rowId)
        *rowId = id;
    reload();
    Q_EMIT editStackChanged();
    return {};
}

DbError MasterTableModel::addRecordIfEmpty(bool *added)
{
    if (added)
        *added = false;
    if (!m_db)
        return DbError::make(DbError::Code::Failed, u"no table open"_s);
    QSqlQuery q(m_db->database());
    // Asks for a single row instead of a count, which is quick on a large table. The filter is
    // deliberately absent: a filter without matches must not make a full table look empty.
    if (!q.exec(u"SELECT 1 FROM "_s + quotedIdentifier(m_table->name) + u" LIMIT 1"_s))
        return m_db->errorFrom(q.lastError(), u"read %1"_s.arg(m_table->name));
    const bool empty = !q.next();
    q.finish();
    if (!empty)
        return {};
    // The program's own record is in the journal, but not the user's to
    // take back: undo would leave the table empty again.
    if (DbError e = insertRecord(nullptr, false); !e.ok())
        return e;
    if (added)
        *added = true;
    return {};
}

// Deletes the record behind a grid row. Its values are read first, in the same transaction,
// because afterwards only the journal and the undo entry still hold them.
DbError MasterTableModel::removeRow(int row)
{
    const std::optional<qint64> id = recordId(row);
    if (!m_db || !id)
        return DbError::make(DbError::Code::MissingRecord, u"no such row"_s);
    if (m_readOnly)
        return DbError::make(DbError::Code::ReadOnly,
                             m_texts.databaseReadOnly.arg(m_db->nativePath()));
    if (DbError e = checkWritable(); !e.ok())
        return e;
    std::unique_ptr<ChangeJournal> journal;
    bool journalFault = false;
    if (DbError e = beginJournalledWrite(journal, &journalFault); !e.ok()) {
        if (journalFault)
            tell(m_texts.journalFailed, e);
        return e;
    }
    JournalRecords::Values values;
    if (DbError read = JournalRecords::read(*m_db, *m_table, *id, values); !read.ok()) {
        m_db->rollback();
        // The record could not be read, perhaps because it was deleted elsewhere. Reloading takes
        // such a row out of the grid.
        reload();
        if (read.code == DbError::Code::MissingRecord)
            return DbError::make(DbError::Code::MissingRecord, m_texts.recordGone);
        return read;
    }
    const QString sql = u"DELETE FROM "_s + quotedIdentifier(m_table->name) + u" WHERE "_s +
                        DatabaseConnection::rowIdColumn() + u" = ?"_s;
    DbError e;
    QSqlQuery *q = m_db->prepared(sql, e);
    if (!q) {
        m_db->rollback();
        return e;
    }
    q->bindValue(0, *id);
    if (!q->exec()) {
        const DbError failed =
            m_db->errorFrom(q->lastError(), u"delete from %1"_s.arg(m_table->name));
        q->finish();
        m_db->rollback();
        return failed;
    }
    q->finish();
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::DeletedRecord;
    entry.table = m_table->name;
    entry.recordId = *id;
    const int keyAt = m_table->indexOf(m_table->keyField);
    if (keyAt >= 0)
        for (const auto &[name, value] : values)
            if (name == m_table->fields.at(keyAt).name)
                entry.recordKey = value.toString();
    entry.oldValue = JournalRecords::toText(values);
    if (DbError written = finishWrite(*journal, entry); !written.ok()) {
        tell(entry.id != 0 ? m_texts.writeFailed : m_texts.journalFailed, written);
        reload();
        return written;
    }
    SessionEdit edit;
    edit.kind = SessionEdit::Kind::DeletedRecord;
    edit.table = m_table;
    edit.recordId = *id;
    edit.recordKey = entry.recordKey;
    edit.values = values;
    edit.journalId = entry.id;
    m_edits.push(edit);
    reload();
    Q_EMIT editStackChanged();
    return {};
}

// The journal is opened before the transaction begins, so when either step fails the callers
// return without a rollback. journalFault is set only for the journal, which lets them choose
// between the two messages.
DbError MasterTableModel::beginJournalledWrite(std::unique_ptr<ChangeJournal> &journal,
                                               bool *journalFault)
{
    journal = std::make_unique<ChangeJournal>(*m_db);
    if (DbError e = journal->open(true); !e.ok()) {
        *journalFault = true;
        return e;
    }
    return m_db->beginWrite(Progress::none(), 2);
}

// Adds the entry and commits; on any failure nothing of the write is kept.
// entry.id stays 0 when the journal refused the entry.
DbError MasterTableModel::finishWrite(ChangeJournal &journal, JournalEntry &entry)
{
    entry.source = m_journalSource;
    if (DbError e = journal.add(entry); !e.ok()) {
        m_db->rollback();
        entry.id = 0;
        return e;
    }
    ChangeJournal::testStopPoint();
    // The change and its entry become permanent together here. If the commit fails, entry.id keeps
    // its value, and callers recognise by it that the write failed and not the journal.
    if (DbError e = m_db->commit(); !e.ok()) {
        m_db->rollback();
        return e;
    }
    return {};
}

// The step may change, remove or bring back a record anywhere in the order, so the whole model is
// reloaded rather than one cell updated. The journal source is passed on, as finishWrite() does
// for ordinary edits. With no table open the outcome is empty.
UndoOutcome MasterTableModel::undo()
{
    if (!m_db)
        return {};
    UndoOutcome o = m_edits.undo(*m_db, JournalContext::current().withSource(m_journalSource));
    reload();
    Q_EMIT editStackChanged();
    return o;
}

UndoOutcome MasterTableModel::redo()
{
    if (!m_db)
        return {};
    UndoOutcome o = m_edits.redo(*m_db, JournalContext::current().withSource(m_journalSource));
    reload();
    Q_EMIT editStackChanged();
    return o;
}
