#include "import/article_importer.h"

#include "import/record_field_writes.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/field_value.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

ArticleImporter::ArticleImporter(DatabaseConnection &db, const ImportDefinition &definition,
                                 const ImportOptions &options, QChar decimalSeparator)
    : m_db(db)
    , m_definition(definition)
    , m_options(options)
    , m_decimalSeparator(decimalSeparator)
{
    const QString savepoint = quotedIdentifier(u"article_row"_s);
    m_savepoint.sql = u"SAVEPOINT "_s + savepoint;
    m_release.sql = u"RELEASE SAVEPOINT "_s + savepoint;
    m_rollback.sql = u"ROLLBACK TO SAVEPOINT "_s + savepoint;
}

QString ArticleImporter::trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString ArticleImporter::keyOf(const ImportRecord &record, bool removeSortCharacter)
{
    const QString &field = record.field[1];
    return trimBlanks(removeSortCharacter ? field.mid(1) : field);
}

ArticleImporter::Statements &ArticleImporter::statementsFor(RecordType type)
{
    Statements &s = m_statements[std::size_t(type)];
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
    // The key index answers this; storage order decides between equal keys.
    s.find.sql = u"SELECT "_s + rowId + u" FROM "_s + quotedTable + u" WHERE "_s +
                 quotedIdentifier(key) + u" = ? ORDER BY "_s + rowId + u" LIMIT 1"_s;

    QStringList names, marks, sets;
    for (const RecordFieldWrite &w : RecordFieldWrites::of(type, m_options.extraFields)) {
        const Field *field = schema->field(w.field);
        if (!field) {
            s.error = u"field %1 not found in table %2"_s.arg(w.field, table);
            return s;
        }
        s.fields.append(field);
        const QString name = quotedIdentifier(w.field);
        names.append(name);
        marks.append(u"?"_s);
        // A field filled only when it holds no value keeps what it holds.
        sets.append(w.fill == RecordFieldWrite::Fill::Null
                        ? QString(name + u" = COALESCE("_s + name + u", ?)"_s)
                        : QString(name + u" = ?"_s));
    }
    s.insert.sql = u"INSERT INTO "_s + quotedTable + u" ("_s + names.join(u", "_s) +
                   u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
    s.update.sql = u"UPDATE "_s + quotedTable + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s +
                   rowId + u" = ?"_s;
    return s;
}

bool ArticleImporter::values(RecordType type, const Statements &sql, const ImportRecord &record,
                             const QString &key, QVariantList &out, QString &reason) const
{
    const QList<RecordFieldWrite> &writes = RecordFieldWrites::of(type, m_options.extraFields);
    out.clear();
    out.reserve(writes.size() + 1);
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const RecordFieldWrite &w = writes.at(i);
        const Field *field = sql.fields.at(i);
        QString text;
        switch (w.from) {
        case RecordFieldWrite::From::Key:
            text = key;
            break;
        case RecordFieldWrite::From::Field:
            text = record.field[std::size_t(w.index)];
            break;
        case RecordFieldWrite::From::FieldTrimmed:
            text = trimBlanks(record.field[std::size_t(w.index)]);
            break;
        case RecordFieldWrite::From::CostBasis:
            text = m_options.costBasisOverride ? m_options.costBasis
                                               : record.field[std::size_t(w.index)];
            break;
        case RecordFieldWrite::From::Nothing:
            break;
        }
        switch (w.fill) {
        case RecordFieldWrite::Fill::Never:
            break;
        case RecordFieldWrite::Fill::Blank:
            if (trimBlanks(text).isEmpty())
                text = w.fillText;
            break;
        case RecordFieldWrite::Fill::Empty:
            if (text.isEmpty())
                text = w.fillText;
            break;
        case RecordFieldWrite::Fill::Null:
            text = w.fillText;
            break;
        }
        const FieldValue::Conversion converted =
            FieldValue::fromText(*field, text, m_decimalSeparator);
        if (!converted.ok()) {
            reason = converted.error;
            return false;
        }
        out.append(converted.value);
    }
    return true;
}

QSqlQuery *ArticleImporter::run(Statement &statement, const QVariantList &bound, DbError &error)
{
    if (!statement.query) {
        statement.query = m_db.prepared(statement.sql, error);
        if (!statement.query)
            return nullptr;
        statement.query->setForwardOnly(true);
    }
    QSqlQuery *q = statement.query;
    for (qsizetype i = 0; i < bound.size(); ++i)
        q->bindValue(int(i), bound.at(i));
    if (!q->exec()) {
        error = m_db.errorFrom(q->lastError(), u"statement failed"_s);
        q->finish();
        return nullptr;
    }
    return q;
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

ArticleImporter::Result ArticleImporter::importRecord(const ImportRecord &record)
{
    Result result;
    result.type = RecordTypes::of(record.source, m_definition.Zuordnung);
    result.key = keyOf(record, m_options.removeSortCharacter);
    if (result.type == RecordType::None) {
        result.outcome = Outcome::NoRecordType;
        result.reason = u"the key matches no record type"_s;
        return result;
    }
    if (result.key.isEmpty()) {
        result.reason = u"the key is empty"_s;
        return result;
    }
    Statements &sql = statementsFor(result.type);
    if (!sql.error.isEmpty()) {
        result.reason = sql.error;
        return result;
    }
    QVariantList bound;
    if (!values(result.type, sql, record, result.key, bound, result.reason))
        return result;

    // Everything a row writes rolls back together when any step fails.
    DbError error;
    const auto failed = [&result, &error] {
        result.reason = error.message;
        result.outcome = isRowFault(error) ? Outcome::Failed : Outcome::DatabaseFailed;
    };
    QSqlQuery *q = run(m_savepoint, {}, error);
    if (!q) {
        failed();
        return result;
    }
    q->finish();

    bool written = false;
    if (QSqlQuery *found = run(sql.find, {bound.at(0)}, error)) {
        const bool exists = found->next();
        const QVariant rowId = exists ? found->value(0) : QVariant();
        found->finish();
        if (exists) {
            bound.append(rowId);
            if (QSqlQuery *u = run(sql.update, bound, error)) {
                u->finish();
                written = true;
                result.outcome = Outcome::Updated;
            }
        } else if (QSqlQuery *i = run(sql.insert, bound, error)) {
            i->finish();
            written = true;
            result.outcome = Outcome::Added;
        }
    }
    if (written) {
        if (QSqlQuery *r = run(m_release, {}, error)) {
            r->finish();
            return result;
        }
    }
    failed();
    DbError ignored;
    if (QSqlQuery *r = run(m_rollback, {}, ignored))
        r->finish();
    if (QSqlQuery *r = run(m_release, {}, ignored))
        r->finish();
    return result;
}
