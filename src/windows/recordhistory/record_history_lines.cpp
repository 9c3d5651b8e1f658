/*
 * Turns the journal entries of one table row into lines of text. The table picks the database,
 * which is opened read-only; the journal is then read page by page and JournalShown words each
 * entry. A failure sets error and returns the lines gathered until then, so callers must look at
 * error and not at an empty list.
 */
#include "windows/recordhistory/record_history_lines.h"

#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "store/data_paths.h"

namespace RecordHistory {

QList<Line> linesOf(const DataPaths &paths, const Record &record, const JournalShown::Texts &texts,
                    QChar decimal, QString &error)
{
    QList<Line> lines;
    const TableSchema *table = DatabaseSchema::table(record.table);
    DatabaseConnection db(paths, table ? table->database : DatabaseKind::Master,
                          DatabaseConnection::Access::ReadOnly);
    if (!db.isOpen()) {
        error = db.error().message;
        return lines;
    }
    ChangeJournal journal(db);
    if (const DbError e = journal.open(false); !e.ok()) {
        error = e.message;
        return lines;
    }
    // No journal is no failure: the list stays empty and error stays untouched.
    if (!journal.exists())
        return lines;
    JournalFilter filter;
    filter.table = record.table;
    filter.recordId = record.rowId;
    filter.limit = 1000;
    for (;;) {
        QList<JournalEntry> page;
        if (const DbError e = journal.entries(filter, page); !e.ok()) {
            error = e.message;
            return lines;
        }
        for (const JournalEntry &entry : page) {
            Line line;
            line.when = entry.at;
            line.who = JournalShown::who(entry);
            line.field = JournalShown::field(entry, texts, record.headings);
            line.oldValue = JournalShown::oldSide(entry, decimal, record.headings);
            line.newValue = JournalShown::newSide(entry, decimal, record.headings);
            line.where = JournalShown::where(entry, texts);
            lines.append(line);
        }
        // A short page is the last: 2300 entries come as 1000, 1000 and 300, while exactly 2000
        // take a third, empty page to end.
        if (page.size() < filter.limit)
            break;
        filter.offset += page.size();
    }
    return lines;
}

} // namespace RecordHistory
