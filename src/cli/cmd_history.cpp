// history, undo: the journal of changes of a data folder.

#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "help/settings_store.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "store/data_paths.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// A whole number of an option, or why not; fallback when the option is not given.
bool numberOption(const CliContext &context, const QString &option, qint64 minimum, qint64 &value,
                  QString &problem)
{
    // Without the option the caller's value stays, which is how the defaults work: --limit keeps
    // its 1000.
    if (!context.args.all().contains(option))
        return true;
    const QString text = context.args.value(option);
    bool ok = false;
    // Empty, non-numeric and overflowing texts all leave ok false. The value is overwritten even
    // then, so a caller must stop on false.
    value = text.toLongLong(&ok);
    if (!ok || value < minimum) {
        // The typed text is filled in last, so a "%1" inside it is not taken for a placeholder.
        problem =
            u"%1 needs a whole number of at least %2, not \"%3\""_s.arg(option).arg(minimum).arg(
                text);
        return false;
    }
    return true;
}

// The time --since gives: ISO 8601, a date (yyyy-MM-dd) or a date and time
// (yyyy-MM-ddTHH:mm[:ss], UTC unless it names its offset).
bool sinceOption(const CliContext &context, QDateTime &since, QString &problem)
{
    if (!context.args.all().contains(u"--since"_s))
        return true;
    const QString text = context.args.value(u"--since"_s);
    since = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!since.isValid()) {
        // Second try for a text that does not parse as a date and time: a bare date means midnight
        // UTC at its start.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            since = date.startOfDay(Qt::UTC);
    } else if (since.timeSpec() == Qt::LocalTime) {
        // A time without an offset is parsed as local time. setTimeSpec keeps the clock reading
        // and changes only the zone, so T08:00 becomes 08:00 UTC whatever the computer's zone is.
        // A text with an offset or a Z does not come here.
        since.setTimeSpec(Qt::UTC);
    }
    if (!since.isValid()) {
        problem =
            u"--since needs a time as yyyy-MM-dd or yyyy-MM-ddTHH:mm:ss (UTC), not \"%1\""_s.arg(
                text);
        return false;
    }
    return true;
}

// Checks every option before touching a database, prunes if asked, then reads the count and one
// page of entries. Pruning is the only step that writes.
int history(CliContext &context)
{
    DataPaths paths;
    if (const QString problem = cliFolderPaths(context, paths); !problem.isEmpty())
        return context.fail(problem);
    JournalFilter filter;
    filter.table = context.args.value(u"--table"_s);
    if (!filter.table.isEmpty() && !DatabaseSchema::table(filter.table))
        return context.fail(u"--table names no table of the firm databases: "_s + filter.table);
    filter.key = context.args.value(u"--key"_s);
    filter.user = context.args.value(u"--user"_s);
    QString problem;
    qint64 limit = 1000;
    qint64 offset = 0;
    // The chain stops at the first bad option, so problem holds the reason for that one.
    if (!sinceOption(context, filter.since, problem) ||
        !numberOption(context, u"--run"_s, 1, filter.runId, problem) ||
        !numberOption(context, u"--limit"_s, 1, limit, problem) ||
        !numberOption(context, u"--offset"_s, 0, offset, problem))
        return context.fail(problem);
    // This bound also keeps the narrowing to int below free of loss.
    if (limit > 1000000)
        return context.fail(u"--limit takes at most 1000000 entries a page, not %1"_s.arg(limit));
    filter.limit = int(limit);
    filter.offset = offset;

    QJsonObject out;
    if (context.args.has(u"--prune"_s)) {
        QString setting;
        const int days = SettingsStore::journalRetentionDays(paths.DataPath, &setting);
        // A remark about the setting is passed on as a warning; pruning goes ahead with the days
        // returned.
        if (!setting.isEmpty())
            context.err << "ftconfig-cli: " << setting << Qt::endl;
        qint64 removed = 0;
        if (DbError e = ChangeJournal::pruneFolder(paths, days, &removed); !e.ok())
            return context.fail(e.message);
        out.insert(u"pruned"_s, QJsonObject{{u"days"_s, days}, {u"removed"_s, removed}});
    }

    // Opened after pruning, so the count and the entries no longer include what was removed.
    DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
    if (!db.isOpen())
        return context.fail(db.error().message);
    ChangeJournal journal(db);
    if (DbError e = journal.open(false); !e.ok())
        return context.fail(e.message);
    qint64 count = 0;
    QList<JournalEntry> entries;
    if (DbError e = journal.count(filter, count); !e.ok())
        return context.fail(e.message);
    if (DbError e = journal.entries(filter, entries); !e.ok())
        return context.fail(e.message);
    QJsonArray list;
    for (const JournalEntry &e : std::as_const(entries))
        list.append(e.toJson());
    out.insert(u"count"_s, count);
    out.insert(u"offset"_s, offset);
    out.insert(u"entries"_s, list);
    // With offset 200, 100 entries read and a count of 450, 300 is below 450, so the message names
    // 300 as the next offset. The page goes to standard output either way.
    if (offset + entries.size() < count)
        context.err << "ftconfig-cli: " << entries.size() << " of " << count
                    << " entries printed; --offset " << offset + entries.size()
                    << " gives the next page" << Qt::endl;
    context.printJson(QJsonDocument(out));
    return 0;
}

// A null variant can still carry a type; testing for null first prints it as JSON null instead of
// that type's default, such as an empty text or 0.
QJsonValue jsonOf(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(v);
}

// Works with two connections in turn: a read-only one to the master database to look up the run,
// then a writable one to the database the run changed, where undoRun does the work.
int undo(CliContext &context)
{
    DataPaths paths;
    if (const QString problem = cliFolderPaths(context, paths); !problem.isEmpty())
        return context.fail(problem);
    qint64 runId = 0;
    QString problem;
    // numberOption accepts a missing option, so the required --run needs this test of its own.
    if (!context.args.all().contains(u"--run"_s))
        return context.fail(u"undo needs --run ID (the id of a run entry of the history)"_s);
    if (!numberOption(context, u"--run"_s, 1, runId, problem))
        return context.fail(problem);

    // The run's tables tell which database it wrote.
    DatabaseKind kind = DatabaseKind::Master;
    {
        // The inner block closes this connection before the writable one is opened.
        DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
        if (!db.isOpen())
            return context.fail(db.error().message);
        ChangeJournal journal(db);
        JournalEntry run;
        if (DbError e = journal.entry(runId, run); !e.ok())
            return context.fail(e.message);
        if (run.kind != JournalEntry::Kind::Run)
            return context.fail(u"journal entry %1 is no run"_s.arg(runId));
        // The first table alone decides. A run that lists no tables, or a first one the schema
        // does not know, stays with the master database.
        const QJsonArray tables = run.details.value(u"tables"_s).toArray();
        if (!tables.isEmpty())
            if (const TableSchema *t = DatabaseSchema::table(tables.first().toString()))
                kind = t->database;
    }
    DatabaseConnection db(paths, kind, DatabaseConnection::Access::ReadWrite);
    if (!db.isOpen())
        return context.fail(db.error().message);
    ChangeJournal journal(db);
    const RunUndoOutcome o = undoRun(journal, runId);
    if (!o.ok)
        return context.fail(o.error.message);
    QJsonArray left;
    // An item without a field stands for a whole record left alone; one with a field also shows
    // the value the run wrote and the value found now. Neither makes the command fail.
    for (const RunUndoOutcome::Left &l : o.changedSince) {
        QJsonObject item{{u"table"_s, l.table}, {u"recordId"_s, l.recordId}};
        if (!l.recordKey.isEmpty())
            item.insert(u"key"_s, l.recordKey);
        if (!l.field.isEmpty()) {
            item.insert(u"field"_s, l.field);
            item.insert(u"runValue"_s, jsonOf(l.expected));
            item.insert(u"now"_s, jsonOf(l.found));
        }
        left.append(item);
        context.err << "ftconfig-cli: left as it is: " << l.table << " record " << l.recordId
                    << (l.field.isEmpty() ? u" (changed since the run)"_s : u" field "_s + l.field)
                    << Qt::endl;
    }
    QJsonObject out{{u"run"_s, runId},
                    {u"undoRun"_s, o.undoRunId},
                    {u"fieldsRestored"_s, o.fieldsRestored},
                    {u"recordsRemoved"_s, o.recordsRemoved},
                    {u"changedSince"_s, left}};
    context.printJson(QJsonDocument(out));
    return 0;
}

// Adjacent literals are joined before the suffix applies, so the u of the first piece and the _s
// of the last cover the whole text.
const CliRegistration historyReg{
    {{u"history"_s},
     u"--folder N [--table T] [--key K] [--since ISO] [--user U] [--run ID] [--limit N] "
     "[--offset N] [--prune]"_s,
     u"the journal of changes of folder N, newest first (JSON: count and entries); --prune "
     "first removes the entries older than the retention days"_s,
     &history}};
const CliRegistration undoReg{
    {{u"undo"_s},
     u"--folder N --run ID"_s,
     u"undo a run of the journal: write back the old values that still hold the run's, remove "
     "the records it added (JSON: counts and the records left because they changed since)"_s,
     &undo}};

} // namespace
