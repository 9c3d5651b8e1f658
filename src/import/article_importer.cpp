/*
 * Each row is resolved to a record type and a key, its values are converted into m_values, and
 * these are written by statements built once per type and kept for later rows. A single row is
 * looked up by its key and then updated or inserted. On a server inside a transaction, rows are
 * instead gathered per table into arrays and sent as one batch, with the row by row path as the
 * fallback whenever the batch cannot be used. Both paths rely on one order: the writes of a type,
 * the parameter numbers and m_values run in parallel, with the key first. m_values holds just one
 * row, so it must be used up before the next row is resolved.
 */
#include "import/article_importer.h"

#include "import/record_field_writes.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/pg_statement.h"

using namespace Qt::StringLiterals;

namespace {

// The array type the values of a field travel in to the server, as the
// field's column on the server holds them.
QString arrayTypeOf(const Field &field)
{
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Date:
        return u"varchar[]"_s;
    case FieldType::Memo:
        return u"text[]"_s;
    case FieldType::Single:
        return u"double precision[]"_s;
    case FieldType::Integer:
        return u"integer[]"_s;
    case FieldType::YesNo:
        return u"smallint[]"_s;
    case FieldType::Counter:
        return u"bigint[]"_s;
    }
    return u"text[]"_s;
}

} // namespace

// The connection and the definition are held by reference and must outlive the importer; the
// options and the list of unread fields are copies.
ArticleImporter::ArticleImporter(DatabaseConnection &db, const ImportDefinition &definition,
                                 const ImportOptions &options, QChar decimalSeparator,
                                 const QList<int> &fieldsNotRead)
    : m_db(db)
    , m_definition(definition)
    , m_options(options)
    , m_decimalSeparator(decimalSeparator)
    , m_fieldsNotRead(fieldsNotRead)
{
}

ArticleImporter::~ArticleImporter() = default;

// Empty text counts as blank; a tab does not.
bool ArticleImporter::isBlank(const QString &text)
{
    for (const QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// For "  a b " the bounds stop at 2 and 5 and give "a b". When all is spaces, first reaches last,
// the second loop does not run and the result is empty.
QString ArticleImporter::trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    if (first == 0 && last == text.size())
        return text;
    return text.mid(first, last - first);
}

QString ArticleImporter::keyOf(const ImportRecord &record, bool removeSortCharacter)
{
    const QString &field = record.field[1];
    // The sort character is cut before trimming, so it is whatever stands first, even a space:
    // "X12 " gives "12", and so does " 12".
    return trimBlanks(removeSortCharacter ? field.mid(1) : field);
}

// A write that takes its value from a field the source cannot give is left
// out, so the field keeps what it holds (a new record: the table's default)
// instead of the fill value of an empty field.
bool ArticleImporter::readsField(const RecordFieldWrite &write) const
{
    switch (write.from) {
    case RecordFieldWrite::From::Field:
    case RecordFieldWrite::From::FieldTrimmed:
        return !m_fieldsNotRead.contains(write.index);
    case RecordFieldWrite::From::CostBasis:
        // With an override the value comes from the options, so it does not matter whether the
        // source can give the field.
        return m_options.costBasisOverride || !m_fieldsNotRead.contains(write.index);
    case RecordFieldWrite::From::Key:
    case RecordFieldWrite::From::Nothing:
        return true;
    }
    return true;
}

ArticleImporter::Statements &ArticleImporter::statementsFor(RecordType type)
{
    // The slots hold pointers so that a Statements object keeps its address; groups keep pointers
    // to it while other types are still being added.
    std::unique_ptr<Statements> &made = m_statements[std::size_t(type)];
    if (!made)
        made = std::make_unique<Statements>();
    Statements &s = *made;
    if (s.built)
        return s;
    // Set before the work starts, so a table that fails is not examined again: its error stays and
    // is given to every later row of that type.
    s.built = true;
    const QString table = RecordTypes::tableName(type);
    const QString key = RecordTypes::keyField(type);
    if (DbError e = m_db.requireField(table, key); !e.ok()) {
        s.error = e.message;
        return s;
    }
    const TableSchema *schema = DatabaseSchema::table(table);
    if (!schema) {
        s.error = u"table %1 is not part of the firm database"_s.arg(table);
        return s;
    }
    const QString rowId = DatabaseConnection::rowIdColumn();
    const QString quotedTable = quotedIdentifier(table);
    // The first record with the key; the key index answers this, and storage
    // order decides between equal keys.
    s.findSql = u"SELECT "_s + rowId + u" FROM "_s + quotedTable + u" WHERE "_s +
                quotedIdentifier(m_db.columnName(table, key)) + u" = ? ORDER BY "_s + rowId +
                u" LIMIT 1"_s;

    QStringList names, marks, sets;
    const QList<RecordFieldWrite> &writes = RecordFieldWrites::of(type, m_options.extraFields);
    for (const RecordFieldWrite &w : writes) {
        // The write of the key is never skipped here, which matters because the first value of a
        // row is used as the key when the record is looked up.
        if (!readsField(w))
            continue;
        const Field *field = schema->field(w.field);
        if (!field) {
            s.error = u"field %1 not found in table %2"_s.arg(w.field, table);
            return s;
        }
        Write plan{&w, field, {}};
        // A fill value that does not convert is no error yet; it fails a row only when that row
        // needs it.
        if (w.fill != RecordFieldWrite::Fill::Never)
            plan.fill = FieldValue::fromText(*field, w.fillText, m_decimalSeparator);
        s.writes.push_back(plan);
        const QString name = quotedIdentifier(m_db.columnName(table, w.field));
        // The number is taken after the write was added, so skipped writes leave no gaps: if the
        // second of three is left out, the others become ?1 and ?2.
        const QString mark = u"?"_s + QString::number(s.writes.size());
        names.append(name);
        marks.append(mark);
        // A field filled only when it holds no value keeps what it holds.
        sets.append(w.fill == RecordFieldWrite::Fill::Null
                        ? QString(name + u" = COALESCE("_s + name + u", "_s + mark + u")"_s)
                        : QString(name + u" = "_s + mark));
    }
    s.insertSql = u"INSERT INTO "_s + quotedTable + u" ("_s + names.join(u", "_s) +
                  u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
    // The row id takes the number after the last value, the place where write binds it.
    s.updateSql = u"UPDATE "_s + quotedTable + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s +
                  rowId + u" = ?"_s + QString::number(s.writes.size() + 1);
    if (m_db.isServer()) {
        // The rows of a group come as one array per write and are found,
        // updated and added together: the first record with each key (one
        // index lookup a row, however large the table has grown), then the
        // rows without one added in list order.
        QStringList arrays, columns, groupSets, selected;
        for (std::size_t i = 0; i < s.writes.size(); ++i) {
            const Write &plan = s.writes[i];
            const QString column = u"ft_c"_s + QString::number(i + 1);
            // The numbers are those of the single-row statements, but each parameter now carries
            // the values of one column for the whole group. The cast tells the server the element
            // type.
            arrays.append(u"?"_s + QString::number(i + 1) + u"::"_s + arrayTypeOf(*plan.field));
            columns.append(column);
            selected.append(u"ft_rows."_s + column);
            const QString &name = names.at(qsizetype(i));
            // Inside COALESCE the stored column is qualified by its table to tell it from the
            // incoming rows; the target left of the equals sign must stand bare.
            groupSets.append(plan.write->fill == RecordFieldWrite::Fill::Null
                                 ? QString(name + u" = COALESCE("_s + quotedTable + u"."_s + name +
                                           u", ft_rows."_s + column + u")"_s)
                                 : QString(name + u" = ft_rows."_s + column));
        }
        const QString stored = quotedTable + u"."_s + rowId;
        // unnest lines the arrays up into rows and ft_n numbers them from 1; ft_c1 is the key.
        // With keys A and B of which only A is stored, ft_found holds row 1, ft_updated changes
        // it, ft_added inserts row 2, and the statement returns {1}. The insert runs although the
        // final SELECT does not read it, as PostgreSQL carries out data-modifying WITH parts in
        // any case.
        s.groupSql =
            u"WITH ft_rows AS (SELECT * FROM unnest("_s + arrays.join(u", "_s) +
            u") WITH ORDINALITY AS ft_r("_s + columns.join(u", "_s) +
            u", ft_n)), ft_found AS (SELECT ft_rows.ft_n, ft_first.ft_rowid FROM ft_rows CROSS "
            u"JOIN LATERAL (SELECT "_s +
            stored + u" AS ft_rowid FROM "_s + quotedTable + u" WHERE "_s + quotedTable + u"."_s +
            quotedIdentifier(m_db.columnName(table, key)) + u" = ft_rows.ft_c1 ORDER BY "_s +
            stored + u" LIMIT 1) ft_first), ft_updated AS (UPDATE "_s + quotedTable + u" SET "_s +
            groupSets.join(u", "_s) +
            u" FROM ft_found JOIN ft_rows ON ft_rows.ft_n = ft_found.ft_n WHERE "_s + stored +
            u" = ft_found.ft_rowid RETURNING ft_found.ft_n), ft_added AS (INSERT INTO "_s +
            quotedTable + u" ("_s + names.join(u", "_s) + u") SELECT "_s + selected.join(u", "_s) +
            u" FROM ft_rows WHERE NOT EXISTS (SELECT 1 FROM ft_found WHERE ft_found.ft_n = "
            u"ft_rows.ft_n) ORDER BY ft_rows.ft_n RETURNING 1) SELECT array_agg(ft_n) FROM "
            u"ft_updated"_s;
    }
    return s;
}

bool ArticleImporter::values(const Statements &sql, const ImportRecord &record, const QString &key,
                             QString &reason)
{
    // On a failed conversion m_values stays half filled; rowStatements then returns null, so
    // nobody binds it.
    m_values.clear();
    for (const Write &plan : sql.writes) {
        const RecordFieldWrite &w = *plan.write;
        const QString *text = nullptr;
        // Declared outside the switch because text may point to it until the conversion below. It
        // also serves as the empty text of a write that has no source.
        QString trimmed;
        switch (w.from) {
        case RecordFieldWrite::From::Key:
            text = &key;
            break;
        case RecordFieldWrite::From::Field:
            text = &record.field[std::size_t(w.index)];
            break;
        case RecordFieldWrite::From::FieldTrimmed:
            trimmed = trimBlanks(record.field[std::size_t(w.index)]);
            text = &trimmed;
            break;
        case RecordFieldWrite::From::CostBasis:
            text = m_options.costBasisOverride ? &m_options.costBasis
                                               : &record.field[std::size_t(w.index)];
            break;
        case RecordFieldWrite::From::Nothing:
            text = &trimmed;
            break;
        }
        bool filled = false;
        switch (w.fill) {
        case RecordFieldWrite::Fill::Never:
            break;
        case RecordFieldWrite::Fill::Blank:
            filled = isBlank(*text);
            break;
        case RecordFieldWrite::Fill::Empty:
            filled = text->isEmpty();
            break;
        case RecordFieldWrite::Fill::Null:
            // The fill value is always bound: an insert stores it, while COALESCE in the update
            // lets a stored value win. With a fill of 0, a stored 5 stays 5 and a null becomes 0.
            filled = true;
            break;
        }
        const FieldValue::Conversion converted =
            filled ? plan.fill : FieldValue::fromText(*plan.field, *text, m_decimalSeparator);
        if (!converted.ok()) {
            reason = converted.error;
            return false;
        }
        m_values.push_back(converted.value);
    }
    return true;
}

// Statements are made and prepared on first use and then reused, so a slot must always be given
// the same SQL. One whose preparation failed is tried again at the next call.
DbError ArticleImporter::prepared(std::unique_ptr<PreparedStatement> &statement, const QString &sql)
{
    if (!statement)
        statement = m_db.newStatement();
    if (statement->isPrepared())
        return {};
    return statement->prepare(sql);
}

void ArticleImporter::bindValues(PreparedStatement &statement)
{
    // Parameters count from 1, the vector from 0.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        statement.bind(int(i) + 1, m_values[i]);
}

bool ArticleImporter::isRowFault(const DbError &error)
{
    switch (error.code) {
    case DbError::Code::Refused:      // the engine refused the row's values
    case DbError::Code::MissingTable: // the row's table lacks something
    case DbError::Code::MissingField:
    case DbError::Code::MissingRecord:
        return true;
    default:
        return false;
    }
}

// Sorts the error into the two outcomes that decide whether importRecords goes on to the next row
// or stops.
void ArticleImporter::failed(Result &result, const DbError &error)
{
    result.reason = error.message;
    result.outcome = isRowFault(error) ? Outcome::Failed : Outcome::DatabaseFailed;
}

// The first record with the key is updated, else a record is added: one
// statement to find it and one to write, each with its values bound once.
bool ArticleImporter::write(Statements &sql, Result &result)
{
    DbError error = prepared(sql.find, sql.findSql);
    if (!error.ok()) {
        failed(result, error);
        return false;
    }
    // The key is bound as converted for its field, not as the raw text, so the lookup compares
    // what would be stored.
    sql.find->bind(1, m_values.front());
    const bool exists = sql.find->next(error);
    const qint64 rowId = exists ? sql.find->intValue(0) : 0;
    // The row id has been read by now; the reset ends the lookup before the same table is written.
    // The error is checked before exists is used, so that a failed lookup is not taken for a
    // missing record and answered with an insert.
    sql.find->reset();
    if (!error.ok()) {
        failed(result, error);
        return false;
    }
    std::unique_ptr<PreparedStatement> &made = exists ? sql.update : sql.insert;
    if (error = prepared(made, exists ? sql.updateSql : sql.insertSql); !error.ok()) {
        failed(result, error);
        return false;
    }
    PreparedStatement &statement = *made;
    bindValues(statement);
    if (exists)
        statement.bindInt(int(m_values.size()) + 1, rowId);
    if (error = statement.run(); !error.ok()) {
        failed(result, error);
        return false;
    }
    result.outcome = exists ? Outcome::Updated : Outcome::Added;
    return true;
}

ArticleImporter::Statements *ArticleImporter::rowStatements(const ImportRecord &record,
                                                            Result &result)
{
    // Type and key are set before any check, so a rejected row can still be reported with them.
    // Apart from the missing record type, rejections keep the outcome Failed that a Result starts
    // with.
    result.type = RecordTypes::of(record.source, m_definition.Zuordnung);
    result.key = keyOf(record, m_options.removeSortCharacter);
    if (result.type == RecordType::None) {
        result.outcome = Outcome::NoRecordType;
        result.reason = u"the key matches no record type"_s;
        return nullptr;
    }
    if (result.key.isEmpty()) {
        result.reason = u"the key is empty"_s;
        return nullptr;
    }
    Statements &sql = statementsFor(result.type);
    if (!sql.error.isEmpty()) {
        result.reason = sql.error;
        return nullptr;
    }
    // On success m_values belongs to this row until the next call.
    if (!values(sql, record, result.key, result.reason))
        return nullptr;
    return &sql;
}

ArticleImporter::Result ArticleImporter::importRecord(const ImportRecord &record)
{
    Result result;
    if (Statements *sql = rowStatements(record, result))
        write(*sql, result);
    return result;
}

void ArticleImporter::addToGroup(Group &group, qsizetype row, const QString &key)
{
    if (group.arrays.empty())
        group.arrays.resize(m_values.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        // The separator depends on rows still being without this row, which is why the row is
        // appended after the loop. The braces around the list are added in sendGroup.
        if (!group.rows.isEmpty())
            group.arrays[i] += ',';
        PgStatement::appendArrayElement(group.arrays[i], m_values[i]);
    }
    group.rows.append(row);
    group.keys.insert(key);
}

// Queues the group's statement with its arrays; false when the server
// cannot take the statement for this table.
bool ArticleImporter::sendGroup(Group &group, PgStatement::Batch &batch, QList<Group> &sent)
{
    if (!group.sql->group || !group.sql->group->isPrepared()) {
        // A table made otherwise than ours may not take the arrays; the
        // refusal must not end the transaction.
        const QString before = u"ft_prepare_group"_s;
        if (!m_db.savepoint(before).ok())
            return false;
        if (DbError e = prepared(group.sql->group, group.sql->groupSql); !e.ok()) {
            m_db.rollbackToSavepoint(before);
            // Remembered for the table, so later calls go straight to writing row by row instead
            // of preparing in vain again.
            group.sql->groupRefused = true;
            return false;
        }
        m_db.releaseSavepoint(before);
    }
    // The connection's statements are the server's.
    auto &statement = static_cast<PgStatement &>(*group.sql->group);
    for (std::size_t i = 0; i < group.arrays.size(); ++i)
        statement.bindUtf8(int(i) + 1, '{' + group.arrays[i] + '}');
    batch.add(statement);
    // What stays in sent is the group's row places, needed to assign the outcomes once the batch
    // has run.
    group.arrays.clear();
    group.keys.clear();
    sent.append(std::move(group));
    // The fresh group has a null sql, by which the closing loop in importRecords tells that
    // nothing is waiting.
    group = Group{};
    return true;
}

QList<ArticleImporter::Result> ArticleImporter::importRecords(const QList<ImportRecord> &records)
{
    QList<Result> results;
    results.reserve(records.size());
    const auto oneAtATime = [&] {
        // Starts over from the first record, so results already gathered for the batch are thrown
        // away.
        results.clear();
        for (const ImportRecord &record : records) {
            results.append(importRecord(record));
            if (results.last().outcome == Outcome::DatabaseFailed)
                break;
        }
        return results;
    };
    if (!m_db.isServer() || !m_db.inTransaction())
        return oneAtATime();

    // Nothing is written before the batch runs, so giving up on it before
    // then and writing one row at a time writes every row once.
    PgStatement::Batch batch;
    QList<Group> sent;         // in the batch's order
    std::array<Group, 5> open; // by record type
    for (const ImportRecord &record : records) {
        Result result;
        Statements *sql = rowStatements(record, result);
        // Rejected rows get their result as well, so a row's place in the results equals its place
        // in the records, and the last index is the one to hand to the group.
        results.append(result);
        if (!sql)
            continue;
        if (sql->groupRefused)
            return oneAtATime();
        Group &group = open[std::size_t(result.type)];
        // The key as the field takes it.
        const QString key = m_values.front().toString();
        // All parts of one statement see the table as it was at its start, so a new key occurring
        // twice would be inserted twice. Closing the group first lets the later row find the
        // record of the earlier one.
        if (group.keys.contains(key) && !sendGroup(group, batch, sent))
            return oneAtATime();
        // Set only now, since sendGroup may just have replaced the group by an empty one.
        group.sql = sql;
        addToGroup(group, results.size() - 1, key);
    }
    // Sends what is left in each table's group; types without rows have no sql and are passed
    // over.
    for (Group &group : open)
        if (group.sql && !sendGroup(group, batch, sent))
            return oneAtATime();
    std::vector<QByteArray> updated;
    qsizetype failedAt = -1;
    if (DbError e = batch.run(m_db, updated, failedAt); !e.ok())
        return oneAtATime(); // which row failed, and why, as one at a time tells it
    for (qsizetype g = 0; g < sent.size(); ++g) {
        // "{2,5}": the rows of the group (counted from 1) that found a record.
        QSet<qsizetype> found;
        const QByteArray &list = updated[std::size_t(g)];
        // The braces are cut off before splitting. If no record was found the list is empty and
        // splits into one empty piece, which is skipped, so all rows of the group count as added.
        for (const QByteArray &n : list.mid(1, list.size() - 2).split(','))
            if (!n.isEmpty())
                found.insert(n.toLongLong());
        const QList<qsizetype> &rows = sent.at(g).rows;
        // The server counts from 1, hence i + 1. With rows {0, 3, 4} and the answer "{2}", result
        // 3 becomes Updated and results 0 and 4 Added; rejected rows are in no group and keep
        // their outcome.
        for (qsizetype i = 0; i < rows.size(); ++i)
            results[rows.at(i)].outcome = found.contains(i + 1) ? Outcome::Updated : Outcome::Added;
    }
    return results;
}
