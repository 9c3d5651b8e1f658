/*
 * Journals a bulk operation as one run entry plus a row for each changed field or added record,
 * and can undo such a run later. The order is start(), then watch() or beforeUpdate() ahead of the
 * writes, then finish(). On SQLite, temporary triggers record the changes as they happen; on the
 * server, watch() copies the old values and finish() adds the new ones. undoRun() reads these rows
 * back, reverts what still stands as the run left it, and journals its own work as another run,
 * all in one transaction.
 */
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/journal_values.h"
#include "store/progress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Values are bound by position, so their order must follow the question marks in the finished SQL
// text, including those in fragments joined into it.
DbError runBound(DatabaseConnection &db, QSqlQuery &q, const QString &sql,
                 const QVariantList &values, const QString &context)
{
    if (!q.prepare(sql))
        return db.errorFrom(q.lastError(), context);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values.at(i));
    if (!q.exec())
        return db.errorFrom(q.lastError(), context);
    return {};
}

// Keeps the error code, so callers can still tell causes apart, and only puts the journal in front
// of the message. An error that carries no code becomes Failed.
DbError journalError(const DbError &e)
{
    if (e.ok())
        return e;
    return DbError::make(e.code == DbError::Code::None ? DbError::Code::Failed : e.code,
                         u"the journal of changes cannot be written: %1"_s.arg(e.message));
}

// A text as an SQL string literal. Only for the names of the fixed schema in
// the body of a trigger, which takes no bound values.
QString literal(const QString &text)
{
    QString s = text;
    s.replace(u'\'', u"''"_s);
    return u"'"_s + s + u"'"_s;
}

// An empty list means the whole table. Names match regardless of case but come back in the
// schema's spelling and order. Counter fields are left out even when asked for by name.
QStringList fieldsOf(const TableSchema &table, const QStringList &fields)
{
    QStringList out;
    for (const Field &f : table.fields) {
        if (f.type == FieldType::Counter)
            continue;
        if (fields.isEmpty() || fields.contains(f.name, Qt::CaseInsensitive))
            out.append(f.name);
    }
    return out;
}

} // namespace

// What watch() remembers about one table until finish() or abandon(). m_watched owns these objects
// through raw pointers, and abandon() deletes them.
struct JournalRun::Watched
{
    const TableSchema *table = nullptr;
    QStringList fields;
    QStringList triggers;      // SQLite: the temporary triggers that take the values
    qint64 maxRowIdBefore = 0; // records beyond it were added by the run
};

JournalRun::JournalRun(ChangeJournal &journal, const QString &kind, const QJsonObject &options,
                       const JournalContext &context)
    : m_journal(journal)
    , m_kind(kind)
    , m_options(options)
    , m_context(context)
{
}

// A run that goes out of scope without finish() still drops its triggers; its journal entry is not
// touched here.
JournalRun::~JournalRun()
{
    abandon();
}

DbError JournalRun::start()
{
    if (!m_journal.isOpen() || !m_journal.exists())
        if (DbError e = m_journal.open(true); !e.ok())
            return e;
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::Run;
    QJsonObject details;
    details.insert(u"run"_s, m_kind);
    details.insert(u"options"_s, m_options);
    // Stays false until finish() replaces the details, which marks a run that broke off halfway.
    // undoRun() depends on this mark for the server.
    details.insert(u"finished"_s, false);
    entry.details = details;
    if (DbError e = m_journal.add(entry, m_context); !e.ok())
        return e;
    // add() has filled in the entry's id, which is the run's number from here on; zero means not
    // started, and the other methods test for that.
    m_runId = entry.id;
    return {};
}

// Must come after start() and before the run's first write to the table, since both the highest
// row id and the server's old values are read from the table as it stands now.
DbError JournalRun::watch(const TableSchema &table, const QStringList &fields)
{
    if (m_runId == 0)
        return DbError::make(DbError::Code::Failed, u"the run has not started"_s);
    DatabaseConnection &db = m_journal.connection();
    auto w = std::make_unique<Watched>();
    // Only the address is kept, so the schema object has to outlive the run.
    w->table = &table;
    // The fields the table has (a table may lack some of the schema's).
    for (const QString &f : fieldsOf(table, fields))
        if (db.requireField(table.name, f).ok())
            w->fields.append(f);
    const QString runValues = m_journal.tableName(u"journal_run_values"_s);
    const QString target = quotedIdentifier(table.name);
    if (!db.isServer()) {
        // Temporary triggers of this connection: the engine copies the old
        // and new value of every field the run changes, and the row id of
        // every record it adds, into the journal as it writes.
        // A trigger names the table it writes unqualified; the name is found
        // in the attached journal (the folder's databases have no such table).
        const QString runValuesHere = u"journal_run_values"_s;
        // The run id and the position in m_watched keep trigger names apart: the first table
        // watched by run 7 gets ftjournal_run_7_u_0, the second ftjournal_run_7_u_1.
        const QString base = u"ftjournal_run_"_s + QString::number(m_runId) + u"_"_s;
        QStringList inserts;
        for (const QString &f : w->fields) {
            const QString c = quotedIdentifier(db.columnName(table.name, f));
            // One INSERT per field, each with its own condition, so an update that changes two of
            // ten fields leaves two rows. IS NOT also compares NULL properly: going from NULL to 5
            // is recorded, from NULL to NULL is not. The run id and names are written into the
            // text because a trigger body takes no bound values.
            inserts.append(
                u"INSERT INTO "_s + runValuesHere +
                u" (run_id, table_name, record_id, field, old_value, new_value) SELECT "_s +
                QString::number(m_runId) + u", "_s + literal(table.name) + u", OLD.rowid, "_s +
                literal(f) + u", OLD."_s + c + u", NEW."_s + c + u" WHERE OLD."_s + c +
                u" IS NOT NEW."_s + c + u";"_s);
        }
        const QString updated = base + u"u_"_s + QString::number(m_watched.size());
        if (!inserts.isEmpty()) {
            if (DbError e = db.exec(u"CREATE TEMP TRIGGER "_s + quotedIdentifier(updated) +
                                    u" AFTER UPDATE ON main."_s + target + u" BEGIN "_s +
                                    inserts.join(u" "_s) + u" END"_s);
                !e.ok())
                return journalError(e);
            w->triggers.append(updated);
        }
    }
    // The records the run adds come after the highest row id there is now;
    // finish() names them all in one statement.
    {
        QSqlQuery q(db.database());
        // An empty table gives 0 through coalesce, so that a first record with row id 1 already
        // counts as added.
        if (DbError e = runBound(db, q,
                                 u"SELECT coalesce(max("_s + DatabaseConnection::rowIdColumn() +
                                     u"), 0) FROM "_s + target,
                                 {}, u"read "_s + table.name);
            !e.ok())
            return e;
        if (q.next())
            w->maxRowIdBefore = q.value(0).toLongLong();
    }
    // SQLite is done here, as its triggers deliver old and new values together. Ownership passes
    // to m_watched only at this point, after the steps that can fail.
    if (!db.isServer()) {
        m_watched.append(w.release());
        return {};
    }
    // The server: the old values of every record, before the run writes;
    // finish() takes the new ones and drops what did not change.
    QSqlQuery q(db.database());
    if (!w->fields.isEmpty()) {
        QStringList pairs;
        // The run id and table name come first because their question marks stand in the SELECT
        // list, ahead of the field names in the VALUES list.
        QVariantList binds{m_runId, table.name};
        for (const QString &f : w->fields) {
            // Both columns are cast to text, as the rows of one VALUES list must agree on a type
            // while the table's fields differ.
            pairs.append(u"(CAST(? AS text), CAST("_s +
                         quotedIdentifier(db.columnName(table.name, f)) + u" AS text))"_s);
            binds.append(f);
        }
        // Each record is joined with the list of its fields, giving one row per record and field
        // in a single statement: 100 records with 3 fields make 300 rows, with new_value still
        // empty.
        const QString sql = u"INSERT INTO "_s + runValues +
                            u" (run_id, table_name, record_id, field, old_value) SELECT ?, ?, "_s +
                            DatabaseConnection::rowIdColumn() + u", v.f, v.o FROM "_s + target +
                            u" CROSS JOIN LATERAL (VALUES "_s + pairs.join(u", "_s) +
                            u") AS v(f, o)"_s;
        if (DbError e = runBound(db, q, sql, binds, u"journal the run"_s); !e.ok())
            return journalError(e);
        q.finish();
    }
    m_watched.append(w.release());
    return {};
}

// The alternative to watch() for an update whose new values are known beforehand: it records old
// and new value for the row ids from firstRowId to lastRowId, both included. Call it before
// updating that slice, because the old values are read from the table itself.
DbError JournalRun::beforeUpdate(const TableSchema &table,
                                 const QList<QPair<QString, QVariant>> &sets, qint64 firstRowId,
                                 qint64 lastRowId)
{
    if (m_runId == 0)
        return DbError::make(DbError::Code::Failed, u"the run has not started"_s);
    DatabaseConnection &db = m_journal.connection();
    const bool server = db.isServer();
    const QString rowId = DatabaseConnection::rowIdColumn();
    // These tables have no Watched object, so finish() learns their names from this list.
    if (!m_tables.contains(table.name))
        m_tables.append(table.name);
    for (const auto &[field, value] : sets) {
        const QString c = quotedIdentifier(db.columnName(table.name, field));
        const QString old = server ? u"CAST("_s + c + u" AS text)"_s : c;
        // Records that already hold the new value are skipped, so only real changes get a row.
        // sameValue() contributes the last question mark of the statement.
        const QString sql = u"INSERT INTO "_s + m_journal.tableName(u"journal_run_values"_s) +
                            u" (run_id, table_name, record_id, field, old_value, new_value) "
                            u"SELECT ?, ?, "_s +
                            rowId + u", ?, "_s + old + u", ? FROM "_s +
                            quotedIdentifier(table.name) + u" WHERE "_s + rowId +
                            u" BETWEEN ? AND ? AND NOT ("_s + db.sameValue(c) + u")"_s;
        // Prepared once for the run's slices.
        DbError e;
        QSqlQuery *p = db.prepared(sql, e);
        if (!p)
            return journalError(e);
        // The value is bound twice: in its stored form for the journal's column, and as given for
        // the comparison with the table's own column.
        const QVariantList binds{
            m_runId,    table.name, field, JournalValues::toStored(value, server),
            firstRowId, lastRowId,  value};
        for (qsizetype i = 0; i < binds.size(); ++i)
            p->bindValue(int(i), binds.at(i));
        if (!p->exec()) {
            const DbError failed = db.errorFrom(p->lastError(), u"journal the run"_s);
            p->finish();
            return journalError(failed);
        }
        // The statement is kept for the next slice, so it is reset here rather than left active.
        p->finish();
    }
    return {};
}

// Completes the journal rows, then marks the run as finished with its counts. Call it after the
// run's last write, as the new values and the added records are read from the tables at this
// moment.
DbError JournalRun::finish(const QJsonObject &counts)
{
    if (m_runId == 0)
        return DbError::make(DbError::Code::Failed, u"the run has not started"_s);
    DatabaseConnection &db = m_journal.connection();
    const QString runValues = m_journal.tableName(u"journal_run_values"_s);
    QSqlQuery q(db.database());
    if (db.isServer()) {
        for (const Watched *w : std::as_const(m_watched)) {
            const QString target = quotedIdentifier(w->table->name);
            for (const QString &f : w->fields) {
                // Fills in the new value by matching the row id, one statement per field. A record
                // deleted during the run finds no partner and is removed by the DELETE below.
                const QString sql =
                    u"UPDATE "_s + runValues + u" AS r SET new_value = CAST(t."_s +
                    quotedIdentifier(db.columnName(w->table->name, f)) + u" AS text) FROM "_s +
                    target +
                    u" AS t WHERE r.run_id = ? AND r.table_name = ? AND r.field = ? AND "
                    u"r.record_id = t."_s +
                    DatabaseConnection::rowIdColumn();
                if (DbError e =
                        runBound(db, q, sql, {m_runId, w->table->name, f}, u"journal the run"_s);
                    !e.ok())
                    return journalError(e);
                q.finish();
            }
            // Unchanged fields say nothing; records deleted meanwhile keep none.
            if (DbError e = runBound(
                    db, q,
                    u"DELETE FROM "_s + runValues +
                        u" WHERE run_id = ? AND table_name = ? AND field IS NOT NULL AND "
                        u"(old_value IS NOT DISTINCT FROM new_value OR NOT EXISTS (SELECT 1 FROM "_s +
                        target + u" AS t WHERE t."_s + DatabaseConnection::rowIdColumn() +
                        u" = record_id))"_s,
                    {m_runId, w->table->name}, u"journal the run"_s);
                !e.ok())
                return journalError(e);
            q.finish();
        }
    }
    // The records added since the run began, in one statement.
    for (const Watched *w : std::as_const(m_watched)) {
        // These rows leave field empty, which is how undoRun() recognises an added record. With
        // 120 as the highest id before the run, records 121 to 125 get one row each; their values
        // are not copied.
        if (DbError e =
                runBound(db, q,
                         u"INSERT INTO "_s + runValues +
                             u" (run_id, table_name, record_id) SELECT ?, ?, "_s +
                             DatabaseConnection::rowIdColumn() + u" FROM "_s +
                             quotedIdentifier(w->table->name) + u" WHERE "_s +
                             DatabaseConnection::rowIdColumn() + u" > ?"_s,
                         {m_runId, w->table->name, w->maxRowIdBefore}, u"journal the run"_s);
            !e.ok())
            return journalError(e);
        q.finish();
    }
    QJsonObject details;
    details.insert(u"run"_s, m_kind);
    details.insert(u"options"_s, m_options);
    details.insert(u"counts"_s, counts);
    details.insert(u"finished"_s, true);
    // Tables from beforeUpdate() and from watch() are merged, a table used by both being listed
    // once.
    QStringList names = m_tables;
    for (const Watched *w : std::as_const(m_watched))
        if (!names.contains(w->table->name))
            names.append(w->table->name);
    const QJsonArray tables = QJsonArray::fromStringList(names);
    details.insert(u"tables"_s, tables);
    // Replaces the details written by start() as a whole, which is why kind and options are
    // inserted again.
    if (DbError e = runBound(
            db, q,
            u"UPDATE "_s + m_journal.tableName(u"entries"_s) + u" SET details = ? WHERE id = ?"_s,
            {QString::fromUtf8(QJsonDocument(details).toJson(QJsonDocument::Compact)), m_runId},
            u"journal the run"_s);
        !e.ok())
        return journalError(e);
    q.finish();
    // The triggers have to go once the run is over, or later updates on this connection would
    // still be recorded under its id.
    abandon();
    return {};
}

// Ends the watching but removes nothing from the journal. Calling it again does nothing, since the
// list is empty by then; the destructor does so after finish().
void JournalRun::abandon()
{
    DatabaseConnection &db = m_journal.connection();
    // IF EXISTS matters after a rollback, which has already removed triggers created inside the
    // transaction.
    for (const Watched *w : std::as_const(m_watched))
        for (const QString &t : w->triggers)
            db.exec(u"DROP TRIGGER IF EXISTS temp."_s + quotedIdentifier(t));
    qDeleteAll(m_watched);
    m_watched.clear();
}

namespace {

// One row of the run's values, read into memory by undoRun().
struct RunValue
{
    QString table;
    qint64 recordId = 0;
    QString field; // empty: a record the run added
    QVariant oldValue;
    QVariant newValue;
};

// exists tells a NULL field from a record that is not there: both return a null value, but only
// the first sets it. It also stays false when the query fails.
QVariant currentValue(DatabaseConnection &db, const TableSchema &table, qint64 id,
                      const QString &field, bool &exists)
{
    QSqlQuery q(db.database());
    exists = false;
    if (!runBound(db, q,
                  u"SELECT "_s + quotedIdentifier(db.columnName(table.name, field)) + u" FROM "_s +
                      quotedIdentifier(table.name) + u" WHERE "_s +
                      DatabaseConnection::rowIdColumn() + u" = ?"_s,
                  {id}, u"read "_s + table.name)
             .ok())
        return {};
    if (!q.next())
        return {};
    exists = true;
    return q.value(0);
}

// Empty when the table has no key field or the record cannot be found.
QString keyOf(DatabaseConnection &db, const TableSchema &table, qint64 id)
{
    if (table.keyField.isEmpty())
        return {};
    bool exists = false;
    return currentValue(db, table, id, table.keyField, exists).toString();
}

// Whether anything journalled touched the record after the run.
DbError changedAfter(ChangeJournal &journal, const QString &table, qint64 id, qint64 runId,
                     qint64 undoId, bool &changed)
{
    DatabaseConnection &db = journal.connection();
    QSqlQuery q(db.database());
    changed = false;
    // Both places must be searched, as single edits are journal entries while runs keep their
    // changes in the run values. A higher id means later, run ids being entry ids themselves. On
    // the server, watch() has already stored a row per record and field for the undo, so without
    // the exclusion of undoId unchanged records would look changed.
    const QString sql =
        u"SELECT 1 FROM "_s + journal.tableName(u"entries"_s) +
        u" WHERE table_name = ? AND record_id = ? AND id > ? AND id <> ? UNION ALL SELECT 1 FROM "_s +
        journal.tableName(u"journal_run_values"_s) +
        u" WHERE table_name = ? AND record_id = ? AND run_id > ? AND run_id <> ?"_s;
    // The undo's own entries come later than the run, but are no change.
    if (DbError e = runBound(db, q, sql, {table, id, runId, undoId, table, id, runId, undoId},
                             u"read the journal of changes"_s);
        !e.ok())
        return e;
    changed = q.next();
    return {};
}

} // namespace

// Reverts a run as far as nobody has changed its results since; what differs is left alone and
// reported in changedSince instead of failing the undo. An error after beginWrite() rolls
// everything back.
RunUndoOutcome undoRun(ChangeJournal &journal, qint64 runId, const JournalContext &context)
{
    RunUndoOutcome out;
    DatabaseConnection &db = journal.connection();
    // Opened ahead of beginWrite(), because SQLite cannot attach a database inside a transaction.
    if (DbError e = journal.open(true); !e.ok()) {
        out.error = e;
        return out;
    }
    JournalEntry run;
    if (DbError e = journal.entry(runId, run); !e.ok()) {
        out.error = e;
        return out;
    }
    if (run.kind != JournalEntry::Kind::Run) {
        out.error =
            DbError::make(DbError::Code::Refused, u"journal entry %1 is no run"_s.arg(runId));
        return out;
    }
    // On the server the new values arrive only in finish(). Without them there is nothing to
    // compare the present values with.
    if (db.isServer() && !run.details.value(u"finished"_s).toBool()) {
        out.error = DbError::make(DbError::Code::Refused,
                                  u"run %1 did not finish; the journal holds no complete values "
                                  u"of it"_s.arg(runId));
        return out;
    }

    QList<RunValue> values;
    QStringList tables;
    {
        // The rows are read completely and the query closed before the write begins, since the
        // undo adds rows to the same journal table.
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        if (DbError e =
                runBound(db, q,
                         u"SELECT table_name, record_id, field, old_value, new_value FROM "_s +
                             journal.tableName(u"journal_run_values"_s) +
                             u" WHERE run_id = ? ORDER BY table_name, record_id"_s,
                         {runId}, u"read the journal of changes"_s);
            !e.ok()) {
            out.error = e;
            return out;
        }
        while (q.next()) {
            RunValue v{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(),
                       q.value(3), q.value(4)};
            if (!tables.contains(v.table))
                tables.append(v.table);
            values.append(v);
        }
    }

    if (DbError e = db.beginWrite(Progress::none()); !e.ok()) {
        out.error = e;
        return out;
    }
    // Clears the counts and reports gathered so far as well, because after the rollback none of
    // them holds.
    const auto fail = [&](const DbError &e) {
        db.rollback();
        out = {};
        out.error = e;
        return out;
    };
    QJsonObject options;
    options.insert(u"undoOf"_s, runId);
    options.insert(u"runOf"_s, run.details.value(u"run"_s));
    // Started inside the transaction, so the undo's journal entry and its changes are kept or
    // dropped together.
    JournalRun undo(journal, u"undo-run"_s, options, context);
    if (DbError e = undo.start(); !e.ok())
        return fail(e);
    for (const QString &name : std::as_const(tables)) {
        // Each name is resolved before the first change to the data, so the loop further down can
        // use its table pointer without another test.
        const TableSchema *t = DatabaseSchema::table(name);
        if (!t)
            return fail(DbError::make(DbError::Code::MissingTable,
                                      u"table %1 of the run is not ours"_s.arg(name)));
        if (DbError e = undo.watch(*t); !e.ok())
            return fail(e);
    }

    QSet<QString> added; // "table/id" of the records the run added
    // Collected up front because the query does not order the rows within a record: a field row
    // may come before the row that marks the record as added.
    for (const RunValue &v : std::as_const(values))
        if (v.field.isEmpty())
            added.insert(v.table + u"/"_s + QString::number(v.recordId));

    for (const RunValue &v : std::as_const(values)) {
        const TableSchema *t = DatabaseSchema::table(v.table);
        const QString rowId = DatabaseConnection::rowIdColumn();
        // An added record is deleted only if the journal shows no later change to it; otherwise it
        // stays and is reported with an empty field name, meaning the whole record.
        if (v.field.isEmpty()) {
            bool changed = false;
            if (DbError e =
                    changedAfter(journal, t->name, v.recordId, runId, undo.runId(), changed);
                !e.ok())
                return fail(e);
            if (changed) {
                out.changedSince.append(
                    {t->name, v.recordId, keyOf(db, *t, v.recordId), {}, {}, {}});
                continue;
            }
            QSqlQuery q(db.database());
            if (DbError e = runBound(db, q,
                                     u"DELETE FROM "_s + quotedIdentifier(t->name) + u" WHERE "_s +
                                         rowId + u" = ?"_s,
                                     {v.recordId}, u"delete from "_s + t->name);
                !e.ok())
                return fail(e);
            out.recordsRemoved += q.numRowsAffected();
            continue;
        }
        if (added.contains(v.table + u"/"_s + QString::number(v.recordId)))
            continue; // removed as a whole
        const Field *f = t->field(v.field);
        // The journal may hold values as text, so both are brought back to the field's type before
        // they are written and compared.
        const QVariant oldValue = JournalValues::typed(f, v.oldValue);
        const QVariant newValue = JournalValues::typed(f, v.newValue);
        const QString column = quotedIdentifier(db.columnName(t->name, v.field));
        QSqlQuery q(db.database());
        // Test and write are one statement: the old value returns only where the field still holds
        // what the run left. If the run changed 5 to 8 and the field now holds 9, no row matches
        // and the 9 stays.
        if (DbError e =
                runBound(db, q,
                         u"UPDATE "_s + quotedIdentifier(t->name) + u" SET "_s + column +
                             u" = ? WHERE "_s + rowId + u" = ? AND "_s + db.sameValue(column),
                         {oldValue, v.recordId, newValue}, u"write "_s + t->name);
            !e.ok())
            return fail(e);
        if (q.numRowsAffected() > 0) {
            ++out.fieldsRestored;
            continue;
        }
        // No row matched, so either the record is gone or its field has another value. A missing
        // record is reported without key and field name, a changed field with the expected and the
        // found value.
        bool exists = false;
        const QVariant found = currentValue(db, *t, v.recordId, v.field, exists);
        out.changedSince.append({t->name, v.recordId,
                                 exists ? keyOf(db, *t, v.recordId) : QString(),
                                 exists ? v.field : QString(), newValue, found});
    }
    QJsonObject counts;
    counts.insert(u"fieldsRestored"_s, out.fieldsRestored);
    counts.insert(u"recordsRemoved"_s, out.recordsRemoved);
    counts.insert(u"changedSince"_s, out.changedSince.size());
    // Before the commit, so that the counts and the finished mark belong to the same transaction
    // as the restored data.
    if (DbError e = undo.finish(counts); !e.ok())
        return fail(e);
    ChangeJournal::testStopPoint();
    if (DbError e = db.commit(); !e.ok())
        return fail(e);
    // Set only after the commit has succeeded; until then ok keeps its initial state.
    out.undoRunId = undo.runId();
    out.ok = true;
    return out;
}
