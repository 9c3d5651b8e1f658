#include "masterdata/database_copy.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/pg_copy_in.h"
#include "masterdata/prepared_statement.h"
#include "masterdata/table_checksum.h"
#include "store/legacy_path.h"
#include "store/write_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

DatabasePlace DatabasePlace::file(DatabaseKind kind, const QString &legacyPath)
{
    return {.kind = kind, .legacyPath = legacyPath, .server = std::nullopt};
}

DatabasePlace DatabasePlace::onServer(DatabaseKind kind, const DatabaseServer &server)
{
    return {.kind = kind, .legacyPath = {}, .server = server};
}

QString DatabasePlace::displayName() const
{
    return server ? server->displayName(kind) : LegacyPath::resolve(legacyPath);
}

namespace DatabaseCopy {

namespace {

using Access = DatabaseConnection::Access;

// Values one statement binds at most (SQLite takes 32,766, the server 65,535),
// and rows one insert writes at most.
constexpr int maxParameters = 30000;
constexpr int maxBatchRows = 100;

DbError inContext(DbError e, const QString &context)
{
    e.message = context + u": "_s + e.message;
    return e;
}

struct SourceTable
{
    const TableSchema *schema = nullptr;
    bool present = false;
    QStringList columns; // the schema's fields as the source spells them
};

struct Source
{
    DatabasePlace place;
    std::unique_ptr<DatabaseConnection> db;
    QList<SourceTable> tables;
};

struct Target
{
    DatabasePlace place;
    // A file: the one now there, kept from other writers until it is replaced,
    // and the new file that replaces it.
    QString native;
    std::unique_ptr<DatabaseConnection> current;
    std::unique_ptr<QTemporaryFile> temp;
    // The new file, or the server's schema, in one transaction. The schemas
    // of one server database share the first one's connection, so that the
    // copy into them is one transaction (see useSchema).
    std::shared_ptr<DatabaseConnection> db;
    bool sharedSession = false; // db is an earlier target's connection
    bool schemaMade = false;    // on the server, by this copy
};

// Opens the source in one snapshot (others may write meanwhile) and finds its
// tables: those of the schema, and those beyond it, which are left out.
DbError openSource(Source &s, DatabaseResult &result)
{
    const DatabasePlace &p = s.place;
    s.db = p.server ? std::make_unique<DatabaseConnection>(*p.server, p.kind, Access::ReadOnly)
                    : std::make_unique<DatabaseConnection>(p.legacyPath, Access::ReadOnly);
    if (!s.db->isOpen())
        return s.db->error();
    if (DbError e = s.db->begin(); !e.ok())
        return e;
    if (s.db->isServer())
        if (DbError e = s.db->exec(u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"_s); !e.ok())
            return e;

    for (const QString &name : s.db->tableNames()) {
        if (name.startsWith(u"sqlite_"_s, Qt::CaseInsensitive))
            continue; // the engine's own
        // The server takes a name as written: a table spelled otherwise is
        // not the schema's, which SQL names as the schema spells it.
        const TableSchema *known = DatabaseSchema::table(name);
        if (!known || known->database != p.kind || (s.db->isServer() && known->name != name))
            result.leftOut.append(name);
    }
    for (const TableSchema *t : DatabaseSchema::tablesOf(p.kind)) {
        SourceTable st{.schema = t, .present = false, .columns = {}};
        QSqlRecord record;
        if (DbError e = s.db->tableRecord(t->name, record); !e.ok()) {
            if (e.code != DbError::Code::MissingTable)
                return e;
            s.tables.append(st);
            continue;
        }
        st.present = true;
        for (int i = 0; i < record.count(); ++i)
            if (t->indexOf(record.fieldName(i)) < 0)
                result.leftOut.append(t->name + u'.' + record.fieldName(i));
        for (const Field &f : t->fields) {
            if (DbError e = s.db->requireField(t->name, f.name); !e.ok())
                return DbError::make(e.code,
                                     u"the table %1 of %2 lacks the field %3, which the "
                                     u"copy needs"_s.arg(t->name, s.db->nativePath(), f.name));
            st.columns.append(s.db->columnName(t->name, f.name));
        }
        s.tables.append(st);
    }
    return {};
}

// Whether the table holds a record.
DbError holdsRecords(DatabaseConnection &db, const TableSchema &table, bool &holds)
{
    QSqlQuery q(db.database());
    if (!q.exec(u"SELECT 1 FROM "_s + quotedIdentifier(table.name) + u" LIMIT 1"_s))
        return db.errorFrom(q.lastError(), u"cannot read the table %1"_s.arg(table.name));
    holds = q.next();
    return {};
}

// The schema's tables of the database that hold a record.
DbError tablesWithRecords(DatabaseConnection &db, DatabaseKind kind, bool lock, QStringList &out)
{
    for (const TableSchema *t : DatabaseSchema::tablesOf(kind)) {
        QSqlRecord record;
        if (DbError e = db.tableRecord(t->name, record); !e.ok()) {
            if (e.code == DbError::Code::MissingTable)
                continue;
            return e;
        }
        // Other workstations keep off the table until the copy is kept or
        // given up, so that nothing written meanwhile is lost.
        if (lock)
            if (DbError e = db.exec(u"LOCK TABLE "_s + quotedIdentifier(t->name) +
                                    u" IN ACCESS EXCLUSIVE MODE"_s);
                !e.ok())
                return e;
        bool holds = false;
        if (DbError e = holdsRecords(db, *t, holds); !e.ok())
            return e;
        if (holds)
            out.append(t->name);
    }
    return {};
}

// Opens the target and finds the schema's tables there that hold records;
// nothing is written yet.
// Points a connection shared by the schemas of one server database at the
// target's schema, for the rest of the transaction.
DbError useSchema(Target &t)
{
    if (!t.place.server)
        return {};
    t.db->forgetTables();
    return t.db->exec(u"SET LOCAL search_path TO "_s +
                      quotedIdentifier(t.place.server->schemaOf(t.place.kind)));
}

bool sameDatabase(const DatabaseServer &a, const DatabaseServer &b)
{
    return a.host == b.host && a.port == b.port && a.database == b.database && a.user == b.user &&
           a.sslmode == b.sslmode;
}

DbError openTarget(Target &t, QStringList &holding, Target *sessionOwner)
{
    const DatabasePlace &p = t.place;
    if (p.server && sessionOwner) {
        // The schema is made (committed at once) on a connection of its own
        // when missing; the copy into it runs on the shared one.
        {
            DatabaseConnection probe(*p.server, p.kind, Access::ReadWrite);
            if (!probe.isOpen() && probe.error().code == DbError::Code::MissingDatabase) {
                const auto made = DatabaseConnection::create(*p.server, p.kind);
                if (!made->isOpen())
                    return made->error();
                t.schemaMade = true;
            } else if (!probe.isOpen()) {
                return probe.error();
            }
        }
        t.db = sessionOwner->db;
        t.sharedSession = true;
        if (DbError e = useSchema(t); !e.ok())
            return e;
        return tablesWithRecords(*t.db, p.kind, true, holding);
    }
    if (p.server) {
        t.db = std::make_unique<DatabaseConnection>(*p.server, p.kind, Access::ReadWrite);
        if (!t.db->isOpen() && t.db->error().code == DbError::Code::MissingDatabase) {
            t.db = DatabaseConnection::create(*p.server, p.kind);
            t.schemaMade = t.db->isOpen();
        }
        if (!t.db->isOpen())
            return t.db->error();
        if (DbError e = t.db->begin(); !e.ok())
            return e;
        return tablesWithRecords(*t.db, p.kind, true, holding);
    }
    t.native = LegacyPath::resolve(p.legacyPath);
    // The copy replaces the file: only a regular file or a new name, never
    // through a link.
    if (const WriteTarget::Checked target =
            WriteTarget::check(t.native, WriteTarget::Links::Refuse);
        !target.ok() && !target.readOnly)
        return DbError::make(DbError::Code::ReadOnly, target.error());
    if (!QFileInfo::exists(t.native))
        return {};
    t.current = std::make_unique<DatabaseConnection>(p.legacyPath, Access::ReadWrite);
    if (!t.current->isOpen())
        return t.current->error();
    // No other program writes to the file until it is replaced, so that its
    // bytes are one state of it and no change of another is lost.
    if (DbError e = t.current->exec(u"BEGIN IMMEDIATE"_s); !e.ok())
        return e;
    return tablesWithRecords(*t.current, p.kind, false, holding);
}

// Why a write to the file failed: the system's words where the file device
// has none of its own (a short write on a full disk).
QString writeReason(const QFile &to)
{
    const int code = errno;
    if (to.error() != QFileDevice::NoError && to.errorString() != u"Unknown error"_s)
        return to.errorString();
    return WriteTarget::systemReason(code != 0 ? code : ENOSPC);
}

// Writes the file's bytes into the open file; empty when done, else why not.
QString copyBytes(const QString &from, QFile &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return u"cannot read %1: %2"_s.arg(from, in.errorString());
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError)
            return u"cannot read %1: %2"_s.arg(from, in.errorString());
        if (chunk.isEmpty())
            break;
        if (to.write(chunk) != chunk.size())
            return WriteTarget::failure(to.fileName(), writeReason(to));
    }
    if (!to.flush())
        return WriteTarget::failure(to.fileName(), writeReason(to));
    return {};
}

// A file target is written into a new file beside it, which starts as a copy
// of the file there (its tables beyond the schema stay) or empty.
DbError prepareFileTarget(Target &t)
{
    const QString folder = QFileInfo(t.native).absolutePath();
    if (!QDir().mkpath(folder))
        return DbError::make(DbError::Code::ReadOnly, u"cannot create the folder %1"_s.arg(folder));
    // What a copy stopped before left of its new file goes.
    WriteTarget::removeStaleTemporaries(t.native, u".copying-"_s);
    t.temp = std::make_unique<QTemporaryFile>(t.native + u".copying-XXXXXX"_s);
    if (!t.temp->open())
        return DbError::make(DbError::Code::ReadOnly, u"cannot create a file in %1: %2"_s.arg(
                                                          folder, t.temp->errorString()));
    const bool existed = t.current != nullptr;
    if (existed)
        if (const QString problem = copyBytes(t.native, *t.temp); !problem.isEmpty())
            return DbError::make(DbError::Code::Failed, problem);
    t.temp->close();
    // A new file gets the permissions the engine gives one it makes.
    if (!existed)
        t.temp->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::ReadOther);
    t.db = DatabaseConnection::create(t.temp->fileName());
    if (!t.db->isOpen())
        return t.db->error();
    if (DbError e = t.db->begin(); !e.ok())
        return e;
    // Written into the header also when the database holds no table.
    if (!existed)
        if (DbError e = t.db->exec(u"PRAGMA user_version = 1"_s); !e.ok())
            return e;
    return {};
}

// Inserts rows in batches of one statement each; a refused batch is tried
// again row by row to name the row refused.
class BatchInsert
{
public:
    BatchInsert(DatabaseConnection &db, const QString &table, const QStringList &columns)
        : m_db(db)
        , m_table(table)
        , m_columns(int(columns.size()))
        , m_batchRows(std::clamp(maxParameters / int(columns.size()), 1, maxBatchRows))
    {
        QStringList quoted;
        for (const QString &c : columns)
            quoted.append(c == DatabaseConnection::rowIdColumn() ? c : quotedIdentifier(c));
        m_head = u"INSERT INTO "_s + quotedIdentifier(table) + u" ("_s + quoted.join(u", "_s) +
                 u") VALUES "_s;
        m_pending.reserve(qsizetype(m_batchRows) * m_columns);
    }

    // values: the row id first, then the columns' values.
    DbError add(const QVariantList &values)
    {
        m_pending += values;
        return m_pending.size() >= qsizetype(m_batchRows) * m_columns ? flush() : DbError{};
    }

    DbError finish() { return m_pending.isEmpty() ? DbError{} : flush(); }

private:
    QString sql(int rows) const
    {
        QString marks = u"("_s + QString(u"?, "_s).repeated(m_columns - 1) + u"?)"_s;
        QStringList all(rows, marks);
        return m_head + all.join(u", "_s);
    }

    DbError run(std::unique_ptr<PreparedStatement> &statement, int rows, qsizetype first)
    {
        if (!statement) {
            statement = m_db.newStatement();
            if (DbError e = statement->prepare(sql(rows)); !e.ok())
                return e;
        }
        for (int i = 0; i < rows * m_columns; ++i)
            statement->bind(i + 1, m_pending.at(first + i));
        return statement->run(nullptr, u"cannot write to the table %1"_s.arg(m_table));
    }

    // The refused row named by its row id.
    DbError refusedRow(const DbError &e, qsizetype row) const
    {
        DbError named = e;
        named.message =
            u"the record with the row id %1: %2"_s.arg(m_pending.at(row * m_columns).toLongLong())
                .arg(e.message);
        return named;
    }

    DbError flush()
    {
        const int rows = int(m_pending.size() / m_columns);
        std::unique_ptr<PreparedStatement> rest;
        DbError e = run(rows == m_batchRows ? m_full : rest, rows, 0);
        if (!e.ok() && rows == 1)
            e = refusedRow(e, 0);
        else if (!e.ok())
            for (int r = 0; r < rows; ++r)
                if (DbError single = run(m_single, 1, qsizetype(r) * m_columns); !single.ok()) {
                    e = refusedRow(single, r);
                    break;
                }
        m_pending.clear();
        return e;
    }

    DatabaseConnection &m_db;
    QString m_table;
    int m_columns;
    int m_batchRows;
    QString m_head;
    QVariantList m_pending;
    std::unique_ptr<PreparedStatement> m_full;
    std::unique_ptr<PreparedStatement> m_single;
};

QString readSql(const TableSchema &table, const QStringList &columns)
{
    QStringList selected{DatabaseConnection::rowIdColumn()};
    for (const QString &c : columns)
        selected.append(quotedIdentifier(c));
    const QString rowId = DatabaseConnection::rowIdColumn();
    return u"SELECT "_s + selected.join(u", "_s) + u" FROM "_s + quotedIdentifier(table.name) +
           u" ORDER BY "_s + rowId;
}

// Reads the table's rows in row id order into the checksum, handing each to
// take (row id first, then the schema's fields).
template<typename Take>
DbError readRows(DatabaseConnection &db, const TableSchema &table, const QStringList &columns,
                 TableChecksum &sum, Take take)
{
    std::unique_ptr<PreparedStatement> read = db.newStatement();
    if (DbError e = read->prepare(readSql(table, columns), true); !e.ok())
        return e;
    QVariantList values(columns.size());
    DbError e;
    const QString context = u"cannot read the table %1"_s.arg(table.name);
    while (read->next(e, context)) {
        const qint64 rowId = read->intValue(0);
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i] = read->isNull(int(i + 1)) ? QVariant() : read->value(int(i + 1));
        sum.addRow(rowId, values);
        if (DbError taken = take(rowId, values); !taken.ok()) {
            read->reset();
            return taken;
        }
    }
    return e;
}

// The highest record number the source's counter gave out, deleted records
// included; 0 when it tells none.
qint64 sourceCounter(DatabaseConnection &db, const TableSchema &table)
{
    QSqlQuery q(db.database());
    if (db.isServer()) {
        q.prepare(u"SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence(?, 'rowid') AS "
                  u"regclass))"_s);
        q.addBindValue(quotedIdentifier(table.name));
    } else {
        q.prepare(u"SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"_s);
        q.addBindValue(table.name);
    }
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// Sets the target's counter past the highest row id and past what the
// source's counter gave out, so that a new record never takes the number of
// one copied or deleted before.
DbError setCounter(DatabaseConnection &db, const TableSchema &table, qint64 next)
{
    std::unique_ptr<PreparedStatement> s = db.newStatement();
    const QString context = u"cannot set the record counter of %1"_s.arg(table.name);
    if (db.isServer()) {
        if (DbError e =
                s->prepare(next > 0 ? u"SELECT setval(pg_get_serial_sequence(?, 'rowid'), ?)"_s
                                    : u"SELECT setval(pg_get_serial_sequence(?, 'rowid'), "
                                      u"1, false)"_s);
            !e.ok())
            return e;
        s->bindText(1, quotedIdentifier(table.name));
        if (next > 0)
            s->bindInt(2, next);
        return s->run(nullptr, context);
    }
    if (next <= 0)
        return {};
    if (DbError e = s->prepare(u"UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2"_s); !e.ok())
        return e;
    s->bindInt(1, next);
    s->bindText(2, table.name);
    qint64 changed = 0;
    if (DbError e = s->run(&changed, context); !e.ok() || changed > 0)
        return e;
    if (DbError e = s->prepare(u"INSERT INTO sqlite_sequence (name, seq) VALUES (?2, ?1)"_s);
        !e.ok())
        return e;
    s->bindInt(1, next);
    s->bindText(2, table.name);
    return s->run(nullptr, context);
}

bool hasCounter(const TableSchema &table)
{
    return std::any_of(table.fields.cbegin(), table.fields.cend(),
                       [](const Field &f) { return f.type == FieldType::Counter; });
}

// Makes the table anew on the target, copies the source's rows into it with
// their row ids, adds the key index and checks what the target then holds.
DbError copyTable(Source &s, const SourceTable &st, Target &t, TableResult &r)
{
    const TableSchema &table = *st.schema;
    if (DbError e = useSchema(t); !e.ok())
        return e;
    DatabaseConnection &to = *t.db;
    QSqlRecord existing;
    if (to.tableRecord(table.name, existing).ok())
        if (DbError e = to.exec(u"DROP TABLE "_s + quotedIdentifier(table.name)); !e.ok())
            return e;
    to.forgetTables();
    if (DbError e = to.exec(DatabaseSetup::createTableSql(table, to.backend())); !e.ok())
        return e;

    // A counter field is the row id itself on both engines: it is read and
    // compared, and written as the row id.
    QStringList written{DatabaseConnection::rowIdColumn()};
    QList<qsizetype> writtenField;
    QStringList fields;
    for (qsizetype i = 0; i < table.fields.size(); ++i) {
        fields.append(table.fields.at(i).name);
        if (table.fields.at(i).type != FieldType::Counter) {
            written.append(table.fields.at(i).name);
            writtenField.append(i);
        }
    }

    TableChecksum sourceSum;
    qint64 highest = 0;
    if (st.present) {
        // Onto the server through its bulk path; into a file in batches.
        const auto copyInto = [&](auto &writer) {
            QVariantList row(written.size());
            if (DbError e = readRows(*s.db, table, st.columns, sourceSum,
                                     [&](qint64 rowId, const QVariantList &values) {
                                         highest = std::max(highest, rowId);
                                         row[0] = rowId;
                                         for (qsizetype i = 0; i < writtenField.size(); ++i)
                                             row[i + 1] = values.at(writtenField.at(i));
                                         return writer.add(row);
                                     });
                !e.ok())
                return e;
            return writer.finish();
        };
        if (to.isServer()) {
            PgCopyIn copy(to, table.name, written);
            if (DbError e = copy.start(); !e.ok())
                return e;
            if (DbError e = copyInto(copy); !e.ok())
                return e;
        } else {
            BatchInsert insert(to, table.name, written);
            if (DbError e = copyInto(insert); !e.ok())
                return e;
        }
    }
    if (DbError e = to.exec(DatabaseSetup::createKeyIndexSql(table)); !e.ok())
        return e;
    if (to.isServer() || hasCounter(table)) {
        const qint64 next =
            std::max(highest, st.present && hasCounter(table) ? sourceCounter(*s.db, table) : 0);
        if (DbError e = setCounter(to, table, next); !e.ok())
            return e;
    }

    TableChecksum targetSum;
    if (DbError e = readRows(to, table, fields, targetSum,
                             [](qint64, const QVariantList &) { return DbError{}; });
        !e.ok())
        return e;
    r.sourceRows = sourceSum.rows();
    r.sourceChecksum = sourceSum.hex();
    r.targetRows = targetSum.rows();
    r.targetChecksum = targetSum.hex();
    return {};
}

// Makes the renames in the folder durable; a failure here loses nothing.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the new file in the place of the file there; empty when done.
QString replaceFile(Target &t)
{
    const QString tempPath = t.temp->fileName();
    // What is at the target now is replaced itself (rename never follows a
    // link), but only when it is still a file we may replace.
    if (const WriteTarget::Checked target =
            WriteTarget::check(t.native, WriteTarget::Links::Refuse);
        !target.ok() && !target.readOnly)
        return target.error();
    if (t.current)
        QFile::setPermissions(tempPath, QFileInfo(t.native).permissions());
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(t.native).constData()) != 0)
        return u"cannot put the copied database in place of %1: %2"_s.arg(
            t.native, QString::fromLocal8Bit(std::strerror(errno)));
    t.temp->setAutoRemove(false);
    syncFolder(QFileInfo(t.native).absolutePath());
    return {};
}

// The new files of a copy into files are put in place one after the other.
// Before the first rename a marker file in the folder of the first file names
// every rename ("new file <tab> target" a line), and it goes after the last:
// a copy stopped between them (killed, a power cut) left its marker, and the
// next copy puts the files it names in place first, so that the targets
// never stay a mix of the new copy and the old files. The new files are
// whole when the marker is written.
const QString renamesMarker = u".ftconfig-copy-renames"_s;

QString markerPath(const QString &targetNative)
{
    return QDir::toNativeSeparators(QFileInfo(targetNative).absolutePath() + u'/' + renamesMarker);
}

// Completes the renames a stopped copy left in the folder; the targets put in
// place. Empty with error set when a rename failed.
QStringList completeStoppedRenames(const QString &targetNative, QString &error)
{
    QStringList completed;
    const QString marker = markerPath(targetNative);
    QFile file(marker);
    if (!QFileInfo(marker).isFile() || QFileInfo(marker).isSymLink() ||
        !file.open(QIODevice::ReadOnly))
        return completed;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    file.close();
    const QString folder = QFileInfo(marker).absolutePath();
    for (const QString &line : lines) {
        const QStringList parts = line.split(u'\t');
        // Only files of this folder, as the copy named them.
        if (parts.size() != 2 || QFileInfo(parts.at(0)).absolutePath() != folder ||
            QFileInfo(parts.at(1)).absolutePath() != folder ||
            !parts.at(0).startsWith(parts.at(1) + u".copying-"_s))
            continue;
        if (!QFileInfo(parts.at(0)).isFile())
            continue; // put in place before the stop
        if (std::rename(QFile::encodeName(parts.at(0)).constData(),
                        QFile::encodeName(parts.at(1)).constData()) != 0) {
            error = u"cannot complete the stopped copy: %1 to %2: %3"_s.arg(
                parts.at(0), parts.at(1), QString::fromLocal8Bit(std::strerror(errno)));
            return {};
        }
        QFile::remove(parts.at(0) + u"-journal"_s);
        completed.append(parts.at(1));
    }
    syncFolder(folder);
    QFile::remove(marker);
    syncFolder(folder);
    return completed;
}

// Takes every target back to where it was.
void giveUp(std::vector<Target> &targets)
{
    for (Target &t : targets)
        if (t.db && t.db->inTransaction())
            t.db->rollback();
    for (Target &t : targets) {
        // A schema this copy made holds nothing now.
        if (t.schemaMade && t.db)
            t.db->exec(u"DROP SCHEMA "_s +
                       quotedIdentifier(t.place.server->schemaOf(t.place.kind)));
        const QString temp = t.temp ? t.temp->fileName() : QString();
        t.db.reset();
        t.temp.reset();
        if (!temp.isEmpty())
            QFile::remove(temp + u"-journal"_s);
        t.current.reset();
    }
}

// Keeps every target: the transactions committed, the new files put in
// place. partly: some were kept when a later one failed.
DbError keep(std::vector<Target> &targets, bool &partly, const Options &options)
{
    partly = false;
    for (Target &t : targets)
        if (!t.place.server) {
            if (DbError e = t.db->commit(); !e.ok())
                return inContext(e, t.native);
            t.db.reset();
        }
    QStringList kept;
    const auto failed = [&](DbError e) {
        partly = !kept.isEmpty();
        if (partly)
            e.message += u" (kept before: %1)"_s.arg(kept.join(u", "_s));
        return e;
    };
    // The schemas of one server database commit together (one connection).
    int commits = 0;
    for (Target &t : targets)
        if (t.place.server && !t.sharedSession) {
            if (commits++ == options.stopAfterCommits)
                return DbError::make(DbError::Code::Failed, u"stopped for a test"_s);
            if (DbError e = t.db->commit(); !e.ok())
                return failed(inContext(e, t.place.displayName()));
            kept.append(t.place.displayName());
            for (const Target &other : targets)
                if (other.sharedSession && other.db == t.db)
                    kept.append(other.place.displayName());
        }
    QString marker;
    QStringList renames;
    for (Target &t : targets)
        if (!t.place.server) {
            if (marker.isEmpty())
                marker = markerPath(t.native);
            // Kept until put in place, by this run or the next.
            t.temp->setAutoRemove(false);
            renames.append(t.temp->fileName() + u'\t' + t.native);
        }
    if (!marker.isEmpty())
        if (const QString problem = WriteTarget::writeFile(
                marker, (renames.join(u'\n') + u'\n').toUtf8(), WriteTarget::Links::Refuse);
            !problem.isEmpty()) {
            for (Target &t : targets)
                if (t.temp)
                    t.temp->setAutoRemove(true);
            return failed(DbError::make(DbError::Code::Failed, problem));
        }
    int renamed = 0;
    for (Target &t : targets) {
        if (t.place.server)
            continue;
        if (renamed == options.stopAfterRenames)
            return DbError::make(DbError::Code::Failed, u"stopped for a test"_s);
        if (const QString problem = replaceFile(t); !problem.isEmpty())
            return failed(
                DbError::make(DbError::Code::Failed,
                              problem + u"; the next copy puts the copied files in place first"_s));
        ++renamed;
        kept.append(t.native);
        if (t.current) {
            t.current->exec(u"ROLLBACK"_s);
            t.current.reset();
        }
    }
    if (!marker.isEmpty()) {
        QFile::remove(marker);
        syncFolder(QFileInfo(marker).absolutePath());
    }
    return {};
}

QString kindWord(DatabaseKind kind)
{
    return DatabaseConnection::kindName(kind);
}

} // namespace

Result copy(const QList<Pair> &databases, const Options &options)
{
    Result result;
    std::vector<Source> sources;
    std::vector<Target> targets;
    for (const Pair &pair : databases) {
        sources.push_back(Source{.place = pair.source, .db = {}, .tables = {}});
        targets.push_back(Target{.place = pair.target,
                                 .native = {},
                                 .current = {},
                                 .temp = {},
                                 .db = {},
                                 .schemaMade = false});
        result.databases.append(DatabaseResult{.kind = pair.source.kind,
                                               .source = pair.source.displayName(),
                                               .target = pair.target.displayName(),
                                               .tables = {},
                                               .leftOut = {}});
    }
    const auto fail = [&](const DbError &e) {
        giveUp(targets);
        result.error = e;
        return result;
    };

    // A copy stopped while putting its files in place is completed first.
    for (const Pair &pair : databases) {
        if (pair.target.server)
            continue;
        QString problem;
        result.completed +=
            completeStoppedRenames(LegacyPath::resolve(pair.target.legacyPath), problem);
        if (!problem.isEmpty())
            return fail(DbError::make(DbError::Code::Failed, problem));
    }

    QStringList leftOut;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        DatabaseResult &d = result.databases[qsizetype(i)];
        if (DbError e = openSource(sources[i], d); !e.ok())
            return fail(e);
        for (const QString &name : std::as_const(d.leftOut))
            leftOut.append(name);
    }
    if (!leftOut.isEmpty() && !options.schemaOnly) {
        result.refusal = Refusal::BeyondSchema;
        return fail(DbError::make(
            DbError::Code::Refused,
            u"the source holds tables or fields that are not the program's and would not be "
            u"copied: %1"_s.arg(leftOut.join(u", "_s))));
    }

    QStringList holding;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        QStringList tables;
        Target *owner = nullptr;
        for (std::size_t j = 0; j < i && targets[i].place.server; ++j)
            if (targets[j].place.server && !targets[j].sharedSession && targets[j].db &&
                sameDatabase(*targets[j].place.server, *targets[i].place.server))
                owner = &targets[j];
        if (DbError e = openTarget(targets[i], tables, owner); !e.ok())
            return fail(e);
        for (const QString &table : std::as_const(tables))
            holding.append(kindWord(targets[i].place.kind) + u' ' + table);
    }
    if (!holding.isEmpty() && !options.force) {
        result.refusal = Refusal::TargetHoldsRecords;
        return fail(DbError::make(DbError::Code::Refused,
                                  u"the target holds records: %1"_s.arg(holding.join(u", "_s))));
    }

    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target &t = targets[i];
        if (!t.place.server)
            if (DbError e = prepareFileTarget(t); !e.ok())
                return fail(inContext(e, t.place.displayName()));
        for (const SourceTable &st : std::as_const(sources[i].tables)) {
            TableResult r{.table = st.schema->name,
                          .inSource = st.present,
                          .sourceRows = 0,
                          .targetRows = 0,
                          .sourceChecksum = {},
                          .targetChecksum = {}};
            if (DbError e = copyTable(sources[i], st, t, r); !e.ok())
                return fail(inContext(e, u"copying the table %1 of %2 to %3"_s.arg(
                                             st.schema->name, sources[i].place.displayName(),
                                             t.place.displayName())));
            result.databases[qsizetype(i)].tables.append(r);
        }
    }

    QStringList different;
    for (const DatabaseResult &d : std::as_const(result.databases))
        for (const TableResult &r : d.tables)
            if (!r.same())
                different.append(kindWord(d.kind) + u' ' + r.table);
    if (!different.isEmpty())
        return fail(DbError::make(DbError::Code::Failed,
                                  u"the copy of %1 differs from its source; nothing was kept"_s.arg(
                                      different.join(u", "_s))));

    if (DbError e = keep(targets, result.partlyKept, options); !e.ok())
        return fail(e);
    result.kept = true;
    return result;
}

} // namespace DatabaseCopy
