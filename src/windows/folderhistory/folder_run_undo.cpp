#include "windows/folderhistory/folder_run_undo.h"

#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/journal_shown.h"
#include "store/data_paths.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

namespace FolderRunUndo {

Outcome undo(const DataPaths &paths, qint64 runId, const DialogTexts &texts, QChar decimal)
{
    Outcome outcome;
    DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
    if (!db.isOpen()) {
        outcome.error = db.error().message;
        return outcome;
    }
    ChangeJournal journal(db);
    if (const DbError e = journal.open(true); !e.ok()) {
        outcome.error = e.message;
        return outcome;
    }
    const RunUndoOutcome done =
        undoRun(journal, runId, JournalContext::current().withSource(u"FolderHistory"_s));
    if (!done.ok) {
        outcome.error = done.error.message;
        return outcome;
    }
    outcome.restoredValues = done.fieldsRestored;
    outcome.removedRecords = done.recordsRemoved;
    for (const RunUndoOutcome::Left &left : done.changedSince) {
        const QString where = left.field.isEmpty()
                                  ? MessageTexts::text(texts, MessageTexts::HistoryRecordDeleted)
                                  : left.field;
        outcome.left.append(MessageTexts::text(texts, MessageTexts::RunUndoLeft)
                                .arg(left.table + u" \""_s + left.recordKey + u'"', where,
                                     JournalShown::value(left.expected, decimal),
                                     JournalShown::value(left.found, decimal)));
    }
    return outcome;
}

} // namespace FolderRunUndo
