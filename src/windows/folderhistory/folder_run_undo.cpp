/*
 * Undoes one run of the journal and words what the undo left alone. undo opens a connection, then
 * the journal on it, and hands a failure of either back in the outcome. leftLines turns the
 * outcome's changedSince list into lines for a message.
 */
#include "windows/folderhistory/folder_run_undo.h"

#include "masterdata/database_connection.h"
#include "masterdata/journal_shown.h"
#include "store/data_paths.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

namespace FolderRunUndo {

RunUndoOutcome undo(const DataPaths &paths, qint64 runId, const JournalContext &context)
{
    RunUndoOutcome outcome;
    DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
    if (!db.isOpen()) {
        outcome.error = db.error();
        return outcome;
    }
    // Declared after db, which it uses, so it is destroyed first.
    ChangeJournal journal(db);
    if (const DbError e = journal.open(true); !e.ok()) {
        outcome.error = e;
        return outcome;
    }
    return undoRun(journal, runId, context);
}

QStringList leftLines(const RunUndoOutcome &outcome, const DialogTexts &texts, QChar decimal)
{
    QStringList lines;
    for (const RunUndoOutcome::Left &left : outcome.changedSince) {
        // An empty field name stands for a whole record, so the deleted-record text takes the
        // field's place.
        const QString where = left.field.isEmpty()
                                  ? MessageTexts::text(texts, MessageTexts::HistoryRecordDeleted)
                                  : left.field;
        lines.append(MessageTexts::text(texts, MessageTexts::RunUndoLeft)
                         .arg(left.table + u" \""_s + left.recordKey + u'"', where,
                              JournalShown::value(left.expected, decimal),
                              JournalShown::value(left.found, decimal)));
    }
    return lines;
}

} // namespace FolderRunUndo
