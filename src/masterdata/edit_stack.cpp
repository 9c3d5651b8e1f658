/*
 * Keeps a linear history of record edits and replays them against the database backwards or
 * forwards. A step first makes sure that the database still holds what the edit left there, then
 * writes the opposite (or the same) change and its journal entry in one transaction. The outcome
 * steers the stack: success moves the boundary between done and undone edits, a conflict drops the
 * edit, and a failure leaves the stack as it was so the step can be tried again. Helpers read a
 * whole record and turn it into JSON text and back, which is the form the journal entries of added
 * and removed records carry.
 */
#include "masterdata/edit_stack.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/journal_values.h"
#include "store/progress.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace JournalRecords {

DbError read(DatabaseConnection &db, const TableSchema &table, qint64 id, Values &values)
{
    // Emptied before anything can fail, so a caller never sees values of an earlier record after
    // an error.
    values.clear();
    QStringList columns;
    QStringList names;
    for (const Field &f : table.fields) {
        // Names and columns grow together and skip the same fields, so result column i belongs to
        // names[i] below.
        if (f.type == FieldType::Counter)
            continue;
        names.append(f.name);
        columns.append(quotedIdentifier(db.columnName(table.name, f.name)));
    }
    QSqlQuery q(db.database());
    q.setForwardOnly(true);
    if (!q.prepare(u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s +
                   quotedIdentifier(table.name) + u" WHERE "_s + DatabaseConnection::rowIdColumn() +
                   u" = ?"_s))
        return db.errorFrom(q.lastError(), u"read "_s + table.name);
    q.bindValue(0, id);
    if (!q.exec())
        return db.errorFrom(q.lastError(), u"read "_s + table.name);
    if (!q.next())
        return DbError::make(DbError::Code::MissingRecord,
                             u"record not found in table %1"_s.arg(table.name));
    for (qsizetype i = 0; i < names.size(); ++i)
        values.append({names.at(i), q.value(int(i))});
    return {};
}

QString toText(const Values &values)
{
    // A JSON object keeps its keys sorted, not in the order of the values; fromText() gets the
    // field order back from the schema.
    QJsonObject o;
    for (const auto &[name, value] : values) {
        if (value.isNull() || !value.isValid())
            o.insert(name, QJsonValue::Null);
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            o.insert(name, value.toDouble());
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            o.insert(name, value.toLongLong());
        else
            o.insert(name, value.toString());
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

Values fromText(const TableSchema &table, const QString &text)
{
    Values out;
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    // Walks the schema and not the object: keys the table does not have are dropped, and a field
    // absent from the text is left out, while a JSON null comes back as a null value.
    for (const Field &f : table.fields) {
        if (f.type == FieldType::Counter || !o.contains(f.name))
            continue;
        const QJsonValue v = o.value(f.name);
        out.append({f.name, v.isNull() ? QVariant() : JournalValues::typed(&f, v.toVariant())});
    }
    return out;
}

} // namespace JournalRecords

namespace {

// Values bind by position, so their order must match the question marks in the statement.
DbError exec(DatabaseConnection &db, QSqlQuery &q, const QString &sql, const QVariantList &values,
             const QString &context)
{
    if (!q.prepare(sql))
        return db.errorFrom(q.lastError(), context);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values.at(i));
    if (!q.exec())
        return db.errorFrom(q.lastError(), context);
    return {};
}

UndoOutcome outcomeOf(const SessionEdit &e)
{
    UndoOutcome o;
    // The table may be null here, because apply() builds the outcome before it checks for one.
    o.table = e.table ? e.table->name : QString();
    o.recordId = e.recordId;
    o.recordKey = e.recordKey;
    o.field = e.field;
    return o;
}

UndoOutcome failed(UndoOutcome o, const DbError &e)
{
    o.status = UndoOutcome::Status::Failed;
    o.error = e;
    return o;
}

// Whether the record holds every value (nulls included).
DbError holds(DatabaseConnection &db, const TableSchema &table, qint64 id,
              const JournalRecords::Values &values, bool &exists, bool &same)
{
    JournalRecords::Values now;
    exists = false;
    same = false;
    DbError e = JournalRecords::read(db, table, id, now);
    // A record that is gone is an answer, not an error: the caller gets an ok result with exists
    // false.
    if (e.code == DbError::Code::MissingRecord)
        return {};
    if (!e.ok())
        return e;
    exists = true;
    same = true;
    for (const auto &[name, value] : values) {
        const auto it =
            std::find_if(now.cbegin(), now.cend(), [&](const auto &p) { return p.first == name; });
        // A name the record read back does not have is not counted as a difference.
        if (it == now.cend())
            continue;
        const Field *f = table.field(name);
        // Both sides go through the same conversion to the field's type, so a value that merely
        // arrived in another variant type does not look like a change.
        const QVariant a = JournalValues::typed(f, it->second);
        const QVariant b = JournalValues::typed(f, value);
        // Null matches only null: null against 0 is a difference, null against null is not.
        if (a.isNull() != b.isNull() || (!a.isNull() && a != b)) {
            same = false;
            break;
        }
    }
    return {};
}

// One step of undo (back = true) or redo, in one transaction with its entry.
UndoOutcome apply(DatabaseConnection &db, const SessionEdit &edit, bool back,
                  const JournalContext &context)
{
    UndoOutcome o = outcomeOf(edit);
    if (!edit.table)
        return failed(o, DbError::make(DbError::Code::Failed, u"no table"_s));
    const TableSchema &table = *edit.table;
    ChangeJournal journal(db);
    if (DbError e = journal.open(true); !e.ok())
        return failed(o, e);
    if (DbError e = db.beginWrite(Progress::none(), 2); !e.ok())
        return failed(o, e);
    // The outcome passed in is built before the call, so its error text is taken from the
    // connection before the rollback runs.
    const auto rollback = [&](UndoOutcome out) {
        db.rollback();
        return out;
    };
    const QString rowId = DatabaseConnection::rowIdColumn();
    JournalEntry entry;
    entry.table = table.name;
    entry.recordId = edit.recordId;
    entry.recordKey = edit.recordKey;
    entry.details.insert(back ? u"undoOf"_s : u"redoOf"_s, edit.journalId);

    // Removing a record (undo of new, redo of delete) or bringing one back.
    const bool removes = (edit.kind == SessionEdit::Kind::NewRecord) == back;
    if (edit.kind == SessionEdit::Kind::Edit) {
        // For an edit that changed 5 to 7, undo has from = 7 and to = 5, redo the reverse. The
        // UPDATE names from in its WHERE clause, so check and write are one statement and a value
        // changed by someone else matches no row.
        const QVariant from = back ? edit.newValue : edit.oldValue;
        const QVariant to = back ? edit.oldValue : edit.newValue;
        const QString column = quotedIdentifier(db.columnName(table.name, edit.field));
        QSqlQuery q(db.database());
        if (DbError e = exec(db, q,
                             u"UPDATE "_s + quotedIdentifier(table.name) + u" SET "_s + column +
                                 u" = ? WHERE "_s + rowId + u" = ? AND "_s + db.sameValue(column),
                             {to, edit.recordId, from}, u"write "_s + table.name);
            !e.ok())
            return rollback(failed(o, e));
        // No row matched either because the record is gone or because the field holds another
        // value; reading the record tells which and supplies the value found.
        if (q.numRowsAffected() == 0) {
            q.finish();
            JournalRecords::Values now;
            DbError e = JournalRecords::read(db, table, edit.recordId, now);
            if (e.code == DbError::Code::MissingRecord) {
                o.status = UndoOutcome::Status::RecordGone;
                return rollback(o);
            }
            if (!e.ok())
                return rollback(failed(o, e));
            o.status = UndoOutcome::Status::ChangedElsewhere;
            o.expected = from;
            for (const auto &[name, value] : now)
                if (name.compare(edit.field, Qt::CaseInsensitive) == 0)
                    o.found = value;
            return rollback(o);
        }
        entry.kind = JournalEntry::Kind::Edit;
        entry.field = edit.field;
        entry.oldValue = from;
        entry.newValue = to;
        o.written = to;
    } else if (removes) {
        // The record is deleted only while it still holds the edit's values; otherwise the changes
        // made to it since would be lost with it.
        bool exists = false;
        bool same = false;
        if (DbError e = holds(db, table, edit.recordId, edit.values, exists, same); !e.ok())
            return rollback(failed(o, e));
        if (!exists) {
            o.status = UndoOutcome::Status::RecordGone;
            return rollback(o);
        }
        if (!same) {
            o.status = UndoOutcome::Status::ChangedElsewhere;
            return rollback(o);
        }
        // The journal gets the record as it stands now, read before the DELETE, including fields
        // that edit.values does not list.
        JournalRecords::Values all;
        if (DbError e = JournalRecords::read(db, table, edit.recordId, all); !e.ok())
            return rollback(failed(o, e));
        QSqlQuery q(db.database());
        if (DbError e = exec(db, q,
                             u"DELETE FROM "_s + quotedIdentifier(table.name) + u" WHERE "_s +
                                 rowId + u" = ?"_s,
                             {edit.recordId}, u"delete from "_s + table.name);
            !e.ok())
            return rollback(failed(o, e));
        entry.kind = JournalEntry::Kind::DeletedRecord;
        entry.oldValue = JournalRecords::toText(all);
    } else {
        // The row id is given explicitly so the record returns under its old number, which other
        // edits on the stack use to find it.
        QStringList columns{rowId};
        QStringList marks{u"?"_s};
        QVariantList binds{edit.recordId};
        for (const auto &[name, value] : edit.values) {
            columns.append(quotedIdentifier(db.columnName(table.name, name)));
            marks.append(u"?"_s);
            binds.append(value);
        }
        QSqlQuery q(db.database());
        if (DbError e =
                exec(db, q,
                     u"INSERT INTO "_s + quotedIdentifier(table.name) + u" ("_s +
                         columns.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u")"_s,
                     binds, u"add a record to "_s + table.name);
            !e.ok()) {
            // The row id was given out again meanwhile, or the table refuses.
            return rollback(failed(o, e));
        }
        entry.kind = JournalEntry::Kind::NewRecord;
        entry.newValue = JournalRecords::toText(edit.values);
    }
    // Added before the commit, so a refused entry also takes back the change to the record.
    if (DbError e = journal.add(entry, context); !e.ok())
        return rollback(failed(o, e));
    ChangeJournal::testStopPoint();
    if (DbError e = db.commit(); !e.ok())
        return rollback(failed(o, e));
    o.status = UndoOutcome::Status::Done;
    o.journalId = entry.id;
    return o;
}

} // namespace

void EditStack::push(const SessionEdit &edit)
{
    // A new edit drops the undone ones: with five edits of which three are done, the last two go
    // and the new one becomes the fourth.
    m_edits.resize(m_done);
    m_edits.append(edit);
    m_done = m_edits.size();
}

void EditStack::clear()
{
    m_edits.clear();
    m_done = 0;
}

// The pointer leads into the list, so it must not be kept across push(), clear(), undo() or
// redo().
const SessionEdit *EditStack::nextUndo() const
{
    return canUndo() ? &m_edits.at(m_done - 1) : nullptr;
}

const SessionEdit *EditStack::nextRedo() const
{
    return canRedo() ? &m_edits.at(m_done) : nullptr;
}

UndoOutcome EditStack::undo(DatabaseConnection &db, const JournalContext &context)
{
    if (!canUndo())
        return {};
    // With three edits done this takes index 2. On a conflict that edit is removed and m_done
    // becomes 2, which keeps the undone edits behind it available for redo.
    UndoOutcome o = apply(db, m_edits.at(m_done - 1), true, context);
    if (o.ok()) {
        --m_done;
    } else if (o.status != UndoOutcome::Status::Failed) {
        // Left as another workstation made it: the next undo goes on before it.
        m_edits.removeAt(m_done - 1);
        --m_done;
    }
    return o;
}

UndoOutcome EditStack::redo(DatabaseConnection &db, const JournalContext &context)
{
    if (!canRedo())
        return {};
    UndoOutcome o = apply(db, m_edits.at(m_done), false, context);
    if (o.ok())
        ++m_done;
    else if (o.status != UndoOutcome::Status::Failed)
        m_edits.resize(m_done); // what came after it cannot be redone either
    return o;
}
