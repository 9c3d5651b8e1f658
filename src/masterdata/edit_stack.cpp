#include "masterdata/edit_stack.h"

#include "masterdata/database_connection.h"

void EditStack::push(const SessionEdit &edit)
{
    m_edits.resize(m_done);
    m_edits.append(edit);
    m_done = m_edits.size();
}

void EditStack::clear()
{
    m_edits.clear();
    m_done = 0;
}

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
    Q_UNUSED(db);
    Q_UNUSED(context);
    return {};
}

UndoOutcome EditStack::redo(DatabaseConnection &db, const JournalContext &context)
{
    Q_UNUSED(db);
    Q_UNUSED(context);
    return {};
}
