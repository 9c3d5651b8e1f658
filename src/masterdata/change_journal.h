#pragma once

#include "masterdata/db_error.h"
#include "masterdata/journal_context.h"
#include "masterdata/journal_entry.h"
#include "store/file_set_writer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DatabaseConnection;
struct DataPaths;
struct TableSchema;

// The journal of changes of a data folder. For a folder of database files it
// is a database file of its own beside them (JournalFileName), attached to
// the connection that writes under the name "ftjournal"; for a folder on the
// server the schema "<schema>_journal" of the same database. Either way a
// change and its entry are written on one connection in one transaction:
// both are kept, or neither. The folder's own databases keep their schema.
// The journal's tables are made on first use.
//
// Writing: the caller begins the transaction, makes its change and adds the
// entry through add() before it commits. An entry that cannot be written
// fails the call, and the caller rolls its change back: nothing changes
// unrecorded.
class ChangeJournal
{
public:
    static constexpr const char *JournalFileName = "ftconfig_journal.db";
    static constexpr const char *AttachName = "ftjournal";
    // Days an entry is kept unless the workstation settings say otherwise.
    static constexpr int DefaultRetentionDays = 730;

    explicit ChangeJournal(DatabaseConnection &db);
    ~ChangeJournal();
    ChangeJournal(const ChangeJournal &) = delete;
    ChangeJournal &operator=(const ChangeJournal &) = delete;

    // Attaches the journal file (SQLite) or finds the journal schema (server),
    // making its tables when they are missing and `create` is set. A journal
    // that does not exist yet opens as empty for reading (create = false).
    DbError open(bool create = true);
    bool isOpen() const { return m_open; }
    // True when the journal exists (entries() finds something to read).
    bool exists() const { return m_exists; }
    DatabaseConnection &connection() { return m_db; }

    // The journal file beside a database file.
    static QString journalPathFor(const QString &databaseFile);
    // The qualified, quoted name of one of the journal's tables
    // ("ftjournal"."entries", "firm01_journal"."entries").
    QString tableName(const QString &table) const;

    // Adds an entry inside the caller's transaction; the context fills who,
    // where and when, the entry's id is set. Fails when the journal cannot be
    // written (read-only, full, refused).
    DbError add(JournalEntry &entry, const JournalContext &context = JournalContext::current());

    // The entries the filter selects, newest first, and their number. With a
    // table and a row id, the fields runs changed in that record come too,
    // each as an edit entry bearing the run's id, time and who.
    DbError entries(const JournalFilter &filter, QList<JournalEntry> &out);
    DbError count(const JournalFilter &filter, qint64 &out);
    DbError entry(qint64 id, JournalEntry &out);

    // Removes the entries (and the old values of runs) older than `days`
    // days; days <= 0 keeps everything.
    DbError prune(int days, qint64 *removed = nullptr);

    // Removes the entries older than `days` days from the journal of the
    // data folder's databases (nothing when it has none yet).
    static DbError pruneFolder(const DataPaths &paths, int days, qint64 *removed = nullptr);

    // Journals the files of a set about to be replaced (FileSetWriter) that
    // are stores of the program: below VQ_INIT of the data root and below
    // the folder's firmdata (reports, logs and exports are not journalled).
    // One FileSave entry per file, the file named as below the data root,
    // with the lines that changed, old and new (a file of bytes: its sizes).
    // The journal of the folder's databases takes them; a folder without a
    // master database (or with one of another program's format) has no
    // journal, and its files are saved unrecorded. An error text when the
    // journal refuses (the files then stay as they were); else the entry of
    // each change recorded.
    static FileSetWriter::JournalReceipt
    recordFileSaves(const DataPaths &paths, const QList<FileSetWriter::Change> &changes,
                    const JournalContext &context = JournalContext::current());
    // Removes FileSave entries recorded for files that were not replaced
    // after all (a replacement that failed).
    static DbError withdrawFileSaves(const DataPaths &paths, const QList<qint64> &entries);
    static DbError withdrawFileSaves(DatabaseConnection &db, const QList<qint64> &entries);
    // The FileSave entry of one file (named below the data root dataPath,
    // legacy form): its changed lines, or its sizes. For a writer that puts
    // its file in place with a transaction of its own (the bulk update's
    // values), which adds the entry itself.
    static JournalEntry fileSaveEntry(const QString &dataPath, const FileSetWriter::Change &change);
    // Makes every file set the program writes go through recordFileSaves for
    // the folder the paths name now (a copy: call it again when another
    // folder becomes active).
    static void journalFileSaves(const DataPaths &paths);

    // Test-only: when the environment variable FT_TEST_JOURNAL_STOP
    // is set, a write that has added its entry stops the process here, before
    // its commit (the tests kill it there).
    static void testStopPoint();

private:
    friend class JournalRun;

    QString runValuesOfRecord(const JournalFilter &filter, QVariantList &binds,
                              bool idOnly = false) const;

    DatabaseConnection &m_db;
    bool m_open = false;
    bool m_exists = false;
    QString m_prefix; // quoted schema or attach name
};

// One write and its entry in one transaction, for the writers of single
// records outside the master table model: begin(), the write, then
// commit() with the entry (or rollback()). Inside a transaction the caller
// holds already, only the entry is added.
class JournalledWrite
{
public:
    explicit JournalledWrite(DatabaseConnection &db);
    ~JournalledWrite();
    JournalledWrite(const JournalledWrite &) = delete;
    JournalledWrite &operator=(const JournalledWrite &) = delete;

    DbError begin();
    DbError commit(JournalEntry &entry, const JournalContext &context = JournalContext::current());
    void rollback();

private:
    DatabaseConnection &m_db;
    ChangeJournal m_journal;
    bool m_own = false;
    bool m_open = false;
};

// One run that writes many records (import, transfer, bulk update): one Run
// entry with its options and counts, plus the old and new values of every
// field it changed and the records it added, so the run can be undone. The
// values are taken by the database itself as the run writes (set-based), in
// the transactions the run commits.
class JournalRun
{
public:
    // kind: "import", "transfer", "bulk-update", "undo-run".
    JournalRun(ChangeJournal &journal, const QString &kind, const QJsonObject &options,
               const JournalContext &context = JournalContext::current());
    ~JournalRun();
    JournalRun(const JournalRun &) = delete;
    JournalRun &operator=(const JournalRun &) = delete;

    // Inside the run's first transaction: adds the Run entry and starts taking
    // the values of the fields named (all fields when empty) of the table.
    DbError start();
    DbError watch(const TableSchema &table, const QStringList &fields = {});
    // Set-based instead of watch(): an UPDATE that sets fields to fixed
    // values in the records whose row id lies from firstRowId to lastRowId
    // is about to run (in its transaction). The old values of the fields it
    // will change are copied by one INSERT … SELECT per field.
    DbError beforeUpdate(const TableSchema &table, const QList<QPair<QString, QVariant>> &sets,
                         qint64 firstRowId, qint64 lastRowId);
    // Inside the run's last transaction: the counts and whatever else the
    // run's entry should say; stops taking values.
    DbError finish(const QJsonObject &counts);
    // Stops taking values without writing (the run's transaction is rolled back).
    void abandon();

    qint64 runId() const { return m_runId; }

private:
    struct Watched;
    ChangeJournal &m_journal;
    QString m_kind;
    QJsonObject m_options;
    JournalContext m_context;
    qint64 m_runId = 0;
    QList<Watched *> m_watched;
    QStringList m_tables; // written by beforeUpdate()
};

// What an undo or redo did, in words the window can put together.
struct UndoOutcome
{
    enum class Status {
        Done,             // written back, with its own journal entry
        ChangedElsewhere, // the field no longer holds the value the edit wrote: left as it is
        RecordGone,       // the record was deleted meanwhile
        Failed,           // the database or the journal refused: error says why
        Nothing,          // nothing to undo or redo
    };
    Status status = Status::Nothing;
    QString table;
    qint64 recordId = 0;
    QString recordKey;
    QString field;
    QVariant expected; // what the field should hold for the undo to write
    QVariant found;    // what it holds (ChangedElsewhere)
    QVariant written;  // what the undo wrote (Done)
    qint64 journalId = 0;
    DbError error;

    bool ok() const { return status == Status::Done; }
};

// What undoRun did: the fields written back and those left because they
// changed since the run.
struct RunUndoOutcome
{
    struct Left
    {
        QString table;
        qint64 recordId = 0;
        QString recordKey;
        QString field; // empty: the record was deleted, or (a record the run added) changed since
        QVariant expected;
        QVariant found;
    };

    bool ok = false;
    qint64 undoRunId = 0;      // the run entry of the undo itself
    qint64 fieldsRestored = 0; // fields written back to their old value
    qint64 recordsRemoved = 0; // records the run had added, removed again
    QList<Left> changedSince;  // left as they are
    DbError error;
};

// Undoes a whole run: writes back the old values of the fields the run
// changed where they still hold the run's values, removes the records it
// added that still hold what it wrote, and reports the rest. One transaction,
// journalled as a run of its own ("undo-run", with the run's id).
RunUndoOutcome undoRun(ChangeJournal &journal, qint64 runId,
                       const JournalContext &context = JournalContext::current());
