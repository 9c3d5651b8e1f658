#pragma once

#include "masterdata/change_journal.h"
#include "masterdata/db_error.h"
#include "masterdata/journal_context.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DatabaseConnection;
struct TableSchema;

// One write a window made through the master table model.
struct SessionEdit
{
    enum class Kind { Edit, NewRecord, DeletedRecord };
    Kind kind = Kind::Edit;
    const TableSchema *table = nullptr;
    qint64 recordId = 0;
    QString recordKey;
    QString field;     // Edit
    QVariant oldValue; // Edit: the value before
    QVariant newValue; // Edit: the value the edit wrote
    // NewRecord: the values it was added with; DeletedRecord: all its values.
    QList<QPair<QString, QVariant>> values;
    qint64 journalId = 0; // the entry that recorded it
};

// The values of a whole record, for the entries of new and deleted records.
namespace JournalRecords {
using Values = QList<QPair<QString, QVariant>>;
// Every field of the record but the counter (which is its row id);
// MissingRecord when it is gone.
DbError read(DatabaseConnection &db, const TableSchema &table, qint64 id, Values &values);
// The values as a JSON object's text, and back (typed as the fields store them).
QString toText(const Values &values);
Values fromText(const TableSchema &table, const QString &text);
} // namespace JournalRecords

// The edits of one window in this session, for Ctrl+Z and Ctrl+Y. Undo
// writes back only where the field still holds the value the edit wrote (a
// record added only while it holds what it was added with; a record deleted
// comes back under its row id), so a change another workstation made since
// is kept and reported. Each undo and redo is one transaction with a journal
// entry of its own. An undo that fails (the database or journal refused)
// stays on the stack; one left because the record changed or went since is
// taken off it, so the next undo goes on with the edit before.
class EditStack
{
public:
    void push(const SessionEdit &edit);
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_edits.size(); }
    // The edit the next undo (redo) would take back (write again); nullptr when none.
    const SessionEdit *nextUndo() const;
    const SessionEdit *nextRedo() const;
    int size() const { return int(m_edits.size()); }

    UndoOutcome undo(DatabaseConnection &db,
                     const JournalContext &context = JournalContext::current());
    UndoOutcome redo(DatabaseConnection &db,
                     const JournalContext &context = JournalContext::current());

private:
    QList<SessionEdit> m_edits;
    qsizetype m_done = 0; // edits [0, m_done) are done, the rest undone
};
