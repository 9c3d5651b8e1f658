/*
 * Answers the calls on a change journal without reading or writing a database. open(), add() and
 * undoRun() hand back a failure, entries() and count() succeed with an empty result, and entry()
 * reports a missing record. The steps of a JournalRun succeed and leave the run as it was, except
 * abandon(), which frees the watched items.
 */
#include "masterdata/change_journal.h"

#include "masterdata/database_connection.h"

using namespace Qt::StringLiterals;

ChangeJournal::ChangeJournal(DatabaseConnection &db)
    : m_db(db)
{
}

ChangeJournal::~ChangeJournal() = default;

DbError ChangeJournal::open(bool create)
{
    Q_UNUSED(create);
    return DbError::make(DbError::Code::Failed, u"the journal is not built yet"_s);
}

QString ChangeJournal::journalPathFor(const QString &databaseFile)
{
    Q_UNUSED(databaseFile);
    return {};
}

QString ChangeJournal::tableName(const QString &table) const
{
    return m_prefix + u"."_s + table;
}

DbError ChangeJournal::add(JournalEntry &entry, const JournalContext &context)
{
    Q_UNUSED(entry);
    Q_UNUSED(context);
    return DbError::make(DbError::Code::Failed, u"the journal is not built yet"_s);
}

DbError ChangeJournal::entries(const JournalFilter &filter, QList<JournalEntry> &out)
{
    Q_UNUSED(filter);
    // Emptied first, so a list the caller uses again does not keep rows of an earlier call.
    out.clear();
    return {};
}

DbError ChangeJournal::count(const JournalFilter &filter, qint64 &out)
{
    Q_UNUSED(filter);
    out = 0;
    return {};
}

DbError ChangeJournal::entry(qint64 id, JournalEntry &out)
{
    Q_UNUSED(id);
    out = {};
    return DbError::make(DbError::Code::MissingRecord, u"no such entry"_s);
}

DbError ChangeJournal::prune(int days, qint64 *removed)
{
    Q_UNUSED(days);
    if (removed)
        *removed = 0;
    return {};
}

void ChangeJournal::testStopPoint() {}

// The header only declares this type; it must be complete before abandon() deletes objects of it.
struct JournalRun::Watched
{
};

// Options and context are copied, but the journal is held by reference and must outlive the run.
JournalRun::JournalRun(ChangeJournal &journal, const QString &kind, const QJsonObject &options,
                       const JournalContext &context)
    : m_journal(journal)
    , m_kind(kind)
    , m_options(options)
    , m_context(context)
{
}

JournalRun::~JournalRun()
{
    abandon();
}

DbError JournalRun::start()
{
    return {};
}

DbError JournalRun::watch(const TableSchema &, const QStringList &)
{
    return {};
}

DbError JournalRun::beforeWrite(const TableSchema &, const QVariantList &)
{
    return {};
}

DbError JournalRun::beforeWriteIds(const TableSchema &, const QList<qint64> &)
{
    return {};
}

DbError JournalRun::afterWrite(const TableSchema &, const QVariantList &)
{
    return {};
}

DbError JournalRun::afterWriteIds(const TableSchema &, const QList<qint64> &)
{
    return {};
}

DbError JournalRun::finish(const QJsonObject &)
{
    return {};
}

void JournalRun::abandon()
{
    // The list owns its items. Clearing it after the delete lets the destructor call this again
    // after an explicit abandon() without deleting twice.
    qDeleteAll(m_watched);
    m_watched.clear();
}

RunUndoOutcome undoRun(ChangeJournal &journal, qint64 runId, const JournalContext &context)
{
    Q_UNUSED(journal);
    Q_UNUSED(runId);
    Q_UNUSED(context);
    RunUndoOutcome o;
    o.error = DbError::make(DbError::Code::Failed, u"the journal is not built yet"_s);
    return o;
}
