#include "import/article_importer.h"

#include "import/record_field_writes.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/pg_statement.h"

using namespace Qt::StringLiterals;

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

bool ArticleImporter::isBlank(const QString &text)
{
    for (const QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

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
        return m_options.costBasisOverride || !m_fieldsNotRead.contains(write.index);
    case RecordFieldWrite::From::Key:
    case RecordFieldWrite::From::Nothing:
        return true;
    }
    return true;
}

ArticleImporter::Statements &ArticleImporter::statementsFor(RecordType type)
{
    std::unique_ptr<Statements> &made = m_statements[std::size_t(type)];
    if (!made)
        made = std::make_unique<Statements>();
    Statements &s = *made;
    if (s.built)
        return s;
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
        if (!readsField(w))
            continue;
        const Field *field = schema->field(w.field);
        if (!field) {
            s.error = u"field %1 not found in table %2"_s.arg(w.field, table);
            return s;
        }
        Write plan{&w, field, {}};
        if (w.fill != RecordFieldWrite::Fill::Never)
            plan.fill = FieldValue::fromText(*field, w.fillText, m_decimalSeparator);
        s.writes.push_back(plan);
        const QString name = quotedIdentifier(m_db.columnName(table, w.field));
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
    s.updateSql = u"UPDATE "_s + quotedTable + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s +
                  rowId + u" = ?"_s + QString::number(s.writes.size() + 1);
    if (m_db.isServer()) {
        // The same find, update and add in one statement, so that rows can
        // go to the server without waiting for each other. The update
        // comes first, so that it gives every value its field's type.
        const QString matched = u"ft_found"_s;
        s.upsertSql = u"WITH "_s + matched + u" AS ("_s + s.findSql +
                      u"), ft_updated AS (UPDATE "_s + quotedTable + u" SET "_s +
                      sets.join(u", "_s) + u" FROM "_s + matched + u" WHERE "_s + quotedTable +
                      u"."_s + rowId + u" = "_s + matched + u"."_s + rowId +
                      u" RETURNING 1), ft_added AS (INSERT INTO "_s + quotedTable + u" ("_s +
                      names.join(u", "_s) + u") SELECT "_s + marks.join(u", "_s) +
                      u" WHERE NOT EXISTS (SELECT 1 FROM "_s + matched +
                      u") RETURNING 1) SELECT count(*) FROM ft_updated"_s;
    }
    return s;
}

bool ArticleImporter::values(const Statements &sql, const ImportRecord &record, const QString &key,
                             QString &reason)
{
    m_values.clear();
    for (const Write &plan : sql.writes) {
        const RecordFieldWrite &w = *plan.write;
        const QString *text = nullptr;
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
    sql.find->bind(1, m_values.front());
    const bool exists = sql.find->next(error);
    const qint64 rowId = exists ? sql.find->intValue(0) : 0;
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

QList<ArticleImporter::Result> ArticleImporter::importRecords(const QList<ImportRecord> &records)
{
    QList<Result> results;
    results.reserve(records.size());
    const auto oneAtATime = [&] {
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

    PgStatement::Batch batch;
    QList<qsizetype> sent; // the rows in the batch, in its order
    for (const ImportRecord &record : records) {
        Result result;
        if (Statements *sql = rowStatements(record, result)) {
            if (DbError e = prepared(sql->upsert, sql->upsertSql); !e.ok()) {
                failed(result, e);
                if (result.outcome == Outcome::DatabaseFailed)
                    return oneAtATime();
            } else {
                // The connection's statements are the server's.
                auto &upsert = static_cast<PgStatement &>(*sql->upsert);
                bindValues(upsert);
                batch.add(upsert);
                sent.append(results.size());
            }
        }
        results.append(result);
    }
    std::vector<qint64> updated;
    qsizetype failedAt = -1;
    if (DbError e = batch.run(m_db, updated, failedAt); !e.ok())
        return oneAtATime(); // which row failed, and why, as one at a time says it
    for (qsizetype i = 0; i < sent.size(); ++i)
        results[sent.at(i)].outcome =
            updated[std::size_t(i)] > 0 ? Outcome::Updated : Outcome::Added;
    return results;
}
