/*
 * Checks a sequence of tagged records against a fixed order and turns it into tables and rows of
 * our database. take() is a state machine over m_expect: header, database facts, the tables with
 * their columns and rows, then messages and the final status. Columns are only collected until the
 * first row or the table end, when createTable() issues the SQL; values then fill m_values until
 * the row is complete and insertRow() runs. Format errors land in m_malformed and database
 * failures in m_writeError, and both stop the work; signs of a damaged file go to m_damage and do
 * not.
 */
#include "masterdata/jet/jet_table_writer.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/jet/jet_reader_format.h"

#include <QSqlError>
#include <QSqlQuery>

#include <charconv>

using namespace Qt::StringLiterals;
namespace F = JetReaderFormat;

namespace {

// The library's messages handed on, at most.
constexpr int MessageLimit = 100;

// The number must fill the whole text: "12x", " 5" and an empty text give nothing, and so does a
// value beyond 64 bits. A minus sign is accepted, which the -1 in a table end record needs.
std::optional<qint64> wholeNumber(QByteArrayView text)
{
    qint64 value = 0;
    const char *end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// "a b c …": the first count numbers and the rest of the text after them.
bool splitNumbers(const QByteArray &payload, int count, QList<qint64> &numbers, QByteArray *rest)
{
    // With rest, a space must follow each number, and the text after the last one is kept whole,
    // spaces included: "10 50 0 0 Unit price" with count 4 gives 10, 50, 0, 0 and "Unit price".
    // Without rest the last number runs to the end of the payload, so extra text there is an
    // error.
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        qsizetype to = payload.indexOf(' ', from);
        const bool last = i == count - 1 && !rest;
        if (last)
            to = payload.size();
        if (to < 0)
            return false;
        const auto n = wholeNumber(QByteArrayView(payload).sliced(from, to - from));
        if (!n)
            return false;
        numbers.append(*n);
        from = to + 1;
    }
    if (rest) {
        if (from > payload.size())
            return false;
        *rest = payload.mid(from);
    }
    return true;
}

// Lower-case tags carry values. In the values state this test comes before those for a row and a
// table end.
bool isValueTag(char tag)
{
    return tag >= 'a' && tag <= 'z';
}

} // namespace

JetTableWriter::JetTableWriter(DatabaseConnection &db, DatabaseKind kind,
                               JetConversion::Report &report)
    : m_db(db)
    , m_kind(kind)
    , m_report(report)
{
}

// Keeps the first reason only, and returns false so that a caller can pass the failure on in one
// statement.
bool JetTableWriter::fail(const QString &why)
{
    if (m_malformed.isEmpty())
        m_malformed = why;
    return false;
}

bool JetTableWriter::take(const JetRecordStream::Record &record)
{
    const char tag = record.tag;
    switch (m_expect) {
    case Expect::Header:
        if (tag != F::Header || record.payload != F::Version)
            return fail(u"the reader's output has no header of this version"_s);
        m_expect = Expect::Database;
        return true;
    case Expect::Database:
        if (tag == F::Database) {
            QList<qint64> n;
            if (!splitNumbers(record.payload, 4, n, nullptr))
                return fail(u"malformed database record"_s);
            m_report.jetVersion = int(n[0]);
            m_report.codePage = int(n[1]);
            m_pageSize = n[2];
            m_fileSize = n[3];
            // With pages of 4096 bytes a file of 10000 bytes leaves a remainder of 1808 and is
            // noted as truncated. The test for a positive page size also prevents a division by
            // zero.
            if (m_pageSize > 0 && m_fileSize % m_pageSize != 0)
                m_damage.append(u"the file is not a whole number of pages (%1 bytes, pages of %2 "
                                u"bytes): it is truncated"_s.arg(m_fileSize)
                                    .arg(m_pageSize));
            m_expect = Expect::Tables;
            return true;
        }
        // Without a database record only messages and the end may follow, as when the reader could
        // not open the file; the state test below keeps tables out.
        [[fallthrough]];
    case Expect::Tables:
        if (tag == F::Table && m_expect == Expect::Tables)
            return startTable(QString::fromUtf8(record.payload));
        [[fallthrough]];
    case Expect::Messages:
        if (tag == F::LibraryMessage) {
            // Messages past the limit are dropped, but their records are still valid. After the
            // first message no further table is accepted.
            if (m_messages.size() < MessageLimit)
                m_messages.append(QString::fromUtf8(record.payload).trimmed());
            m_expect = Expect::Messages;
            return true;
        }
        if (tag == F::End) {
            m_status = QString::fromUtf8(record.payload);
            // An empty status has to be refused, because status() uses it to say that the end has
            // not come.
            if (m_status.isEmpty())
                return fail(u"the reader ended without a status"_s);
            m_expect = Expect::Done;
            return true;
        }
        return fail(u"unexpected record '%1'"_s.arg(QChar(tag)));
    case Expect::Columns:
        if (tag == F::Column) {
            QList<qint64> n;
            QByteArray name;
            if (!splitNumbers(record.payload, 4, n, &name) || name.isEmpty())
                return fail(u"malformed column record"_s);
            m_jetColumns.append(QString::fromUtf8(name));
            // The version is known here, since the order of states puts the database record before
            // the first table.
            m_targets.append(JetColumns::fromJet(m_jetColumns.last(), int(n[0]), int(n[1]),
                                                 int(n[2]), int(n[3]), m_report.jetVersion >= 1));
            return true;
        }
        if (tag != F::Row && tag != F::TableEnd)
            return fail(u"unexpected record '%1' among the columns"_s.arg(QChar(tag)));
        // A row or a table end shows that the columns are complete. The same record then falls
        // through and is handled as the first one of the values state.
        if (!createTable())
            return false;
        m_expect = Expect::Values;
        [[fallthrough]];
    case Expect::Values:
        if (isValueTag(tag))
            return takeValue(record);
        // A new row or the table end closes the row before it, so the last row is checked too.
        // While m_row is 0 there is no such row.
        if (m_row > 0 && m_value != m_jetColumns.size())
            return fail(
                u"a row of %1 has %2 values for %3 columns"_s.arg(m_jetName).arg(m_value).arg(
                    m_jetColumns.size()));
        if (tag == F::Row) {
            if (!record.payload.isEmpty())
                return fail(u"malformed row record"_s);
            ++m_row;
            m_value = 0;
            // With no columns no value will arrive to complete the row, so it is completed here.
            if (m_jetColumns.isEmpty())
                return insertRow();
            return true;
        }
        if (tag == F::TableEnd)
            return endTable(record.payload);
        return fail(u"unexpected record '%1' among the rows"_s.arg(QChar(tag)));
    case Expect::Done:
        return fail(u"records after the end"_s);
    }
    return fail(u"unexpected record"_s);
}

bool JetTableWriter::startTable(const QString &jetName)
{
    if (jetName.isEmpty())
        return fail(u"a table without a name"_s);
    // createTable() enters a table in the report before the next one can start, so this list holds
    // all earlier tables.
    for (const JetConversion::TableReport &t : std::as_const(m_report.tables))
        if (t.jetName.compare(jetName, Qt::CaseInsensitive) == 0)
            return fail(u"the table %1 comes twice"_s.arg(jetName));
    m_jetName = jetName;
    m_schema = DatabaseSchema::table(jetName);
    // A table known to the schema of another kind of database is handled like an unknown one and
    // keeps its Jet name.
    if (m_schema && m_schema->database != m_kind)
        m_schema = nullptr;
    m_targets.clear();
    m_sourceColumn.clear();
    m_jetColumns.clear();
    // insertRow() takes a null statement to mean a table without columns; one left over from the
    // previous table would send rows there.
    m_insert = nullptr;
    m_value = 0;
    m_row = 0;
    m_expect = Expect::Columns;
    return true;
}

bool JetTableWriter::createTable()
{
    // The Jet columns as read; for a table of our schema they are matched
    // to its fields by name, and those the schema lacks come after them.
    const QList<JetColumns::Target> jetTargets = m_targets;
    m_targets.clear();
    if (m_schema)
        for (const Field &f : m_schema->fields)
            m_targets.append(JetColumns::fromField(f));
    // Builds the map from Jet column to target. With schema fields A, B, C and Jet columns C, X, A
    // the targets become A, B, C, X and m_sourceColumn becomes 2, 3, 0.
    for (const JetColumns::Target &t : jetTargets) {
        const int known = m_schema ? m_schema->indexOf(t.name) : -1;
        // A field goes to the first column that matches it; a second match falls through to the
        // duplicate check.
        if (known >= 0 && !m_sourceColumn.contains(known)) {
            m_sourceColumn.append(known);
            continue;
        }
        for (const JetColumns::Target &other : std::as_const(m_targets))
            if (other.name.compare(t.name, Qt::CaseInsensitive) == 0)
                return fail(u"the column %1 of %2 comes twice"_s.arg(t.name, m_jetName));
        m_sourceColumn.append(int(m_targets.size()));
        m_targets.append(t);
    }

    const QString name = m_schema ? m_schema->name : m_jetName;
    // The entry must exist before any row comes, because insertRow() counts into the last one. Its
    // column count includes schema fields that the Jet table lacks.
    m_report.tables.append({.jetName = m_jetName,
                            .name = name,
                            .ourTable = m_schema != nullptr,
                            .columns = int(m_targets.size())});
    // Nothing is created in this case, but the conversion goes on: m_insert stays null and the
    // rows are passed over.
    if (m_targets.isEmpty()) {
        m_damage.append(u"the table %1 has no columns"_s.arg(m_jetName));
        return true;
    }
    QStringList definitions;
    for (const JetColumns::Target &t : std::as_const(m_targets))
        definitions.append(JetColumns::definition(t));
    const QString table = quotedIdentifier(name);
    if (DbError e =
            m_db.exec(u"CREATE TABLE "_s + table + u" ("_s + definitions.join(u", "_s) + u")"_s);
        !e.ok()) {
        m_writeError = e;
        return false;
    }
    if (m_schema)
        if (DbError e = m_db.exec(DatabaseSetup::createKeyIndexSql(*m_schema)); !e.ok()) {
            m_writeError = e;
            return false;
        }
    QStringList columns;
    QStringList marks;
    // The insert lists its columns in the order the values arrive, so value j belongs to mark j.
    // Schema fields without a Jet column are not named and get what the database puts there by
    // default.
    for (int source : std::as_const(m_sourceColumn)) {
        columns.append(quotedIdentifier(m_targets.at(source).name));
        marks.append(u"?"_s);
    }
    DbError e;
    m_insert = m_db.prepared(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) +
                                 u") VALUES ("_s + marks.join(u", "_s) + u")"_s,
                             e);
    if (!m_insert) {
        m_writeError = e;
        return false;
    }
    m_values = QList<QVariant>(m_jetColumns.size());
    return true;
}

bool JetTableWriter::takeValue(const JetRecordStream::Record &record)
{
    if (m_row == 0 || m_value >= m_jetColumns.size())
        return fail(u"a value outside a row of %1"_s.arg(m_jetName));
    const int j = m_value++;
    const JetColumns::Target &target = m_targets.at(m_sourceColumn.at(j));
    JetColumns::Converted c = JetColumns::convert(record.tag, record.payload, target);
    // A conversion problem does not stop the row: the original text is reported and the
    // converter's value is stored.
    if (!c.problem.isEmpty())
        problem(m_jetColumns.at(j), JetColumns::displayText(record.tag, record.payload), c.problem);
    m_values[j] = std::move(c.value);
    return m_value == m_jetColumns.size() ? insertRow() : true;
}

bool JetTableWriter::insertRow()
{
    if (!m_insert)
        return true; // a table without columns keeps no rows
    // No value of the previous row can remain here, since a row is inserted only after each of its
    // positions was filled anew.
    for (int j = 0; j < m_values.size(); ++j)
        m_insert->bindValue(j, m_values.at(j));
    if (!m_insert->exec()) {
        const DbError e = m_db.errorFrom(m_insert->lastError(), u"row %1"_s.arg(m_row));
        if (e.code != DbError::Code::Refused) {
            m_writeError = e;
            return false;
        }
        // One row the database refuses (a record number that comes twice)
        // is left out and listed.
        problem({}, {}, u"the row was left out: "_s + e.message);
        return true;
    }
    // Counts stored rows only, so it falls behind m_row when the database refuses some.
    ++m_report.tables.last().rows;
    return true;
}

// The payload holds the rows sent and the rows the table claims to have. "120 120" is complete,
// "118 120" is noted as damage, and a negative second number means an unreadable definition. A
// first number that differs from the rows received is a format error instead and ends the
// conversion.
bool JetTableWriter::endTable(const QByteArray &payload)
{
    QList<qint64> n;
    if (!splitNumbers(payload, 2, n, nullptr))
        return fail(u"malformed table end record"_s);
    if (n[0] != m_row)
        return fail(u"the table %1 counts %2 rows, %3 came"_s.arg(m_jetName).arg(n[0]).arg(m_row));
    if (n[1] < 0)
        m_damage.append(u"the definition of the table %1 cannot be read"_s.arg(m_jetName));
    else if (n[1] != n[0])
        m_damage.append(
            u"the table %1 holds %2 rows, %3 of them could be read"_s.arg(m_jetName).arg(n[1]).arg(
                n[0]));
    m_expect = Expect::Tables;
    return true;
}

void JetTableWriter::problem(const QString &column, const QString &value, const QString &why)
{
    // The count goes on past the limit, so it can exceed the length of the list. Problems of a
    // whole row come with an empty column and value.
    ++m_report.problemCount;
    if (m_report.problems.size() < JetConversion::ProblemLimit)
        m_report.problems.append(
            {.table = m_jetName, .row = m_row, .column = column, .value = value, .problem = why});
}
