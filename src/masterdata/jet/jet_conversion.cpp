#include "masterdata/jet/jet_conversion.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_setup.h"
#include "masterdata/jet/jet_reader_format.h"
#include "masterdata/jet/jet_table_writer.h"
#include "store/legacy_path.h"
#include "store/write_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace F = JetReaderFormat;

namespace JetConversion {

namespace {

// Takes the result by value, so the report as filled so far goes out together with the failure.
Result failed(Result r, Failure failure, const QString &message)
{
    r.failure = failure;
    r.message = message;
    return r;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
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

// Keeps the Jet file as the original and puts our database in its place.
// With a hard link the database path never stands empty; where the file
// system has none, the file is renamed and, when the second rename fails,
// renamed back. Empty when done, else why not.
QString putInPlace(const QString &temp, const QString &database, const QString &original)
{
    // Named byte arrays, because the pointers from constData() are used in several calls below and
    // must stay valid until the last one.
    const QByteArray t = QFile::encodeName(temp);
    const QByteArray d = QFile::encodeName(database);
    const QByteArray o = QFile::encodeName(original);
    // link() fails when the name exists instead of replacing it. Once it succeeds both names lead
    // to the Jet file, and the rename swaps the database name over to the new file in one step
    // while the kept name still holds the old data.
    if (::link(d.constData(), o.constData()) == 0) {
        if (std::rename(t.constData(), d.constData()) == 0)
            return {};
        // Saved first, since unlink() may overwrite errno. Removing the second name leaves the Jet
        // file under its database name, as at the start.
        const int error = errno;
        ::unlink(o.constData());
        return u"cannot put the converted database in place: %1"_s.arg(systemError(error));
    }
    // errno is still that of link() here. This case must end before the rename below, which would
    // silently replace a kept original; any other error of link() goes on to the renames.
    if (errno == EEXIST)
        return u"the kept original %1 is there already"_s.arg(original);
    if (std::rename(d.constData(), o.constData()) != 0)
        return u"cannot keep the original as %1: %2"_s.arg(original, systemError(errno));
    if (std::rename(t.constData(), d.constData()) != 0) {
        // Saved before the rename back, which may set errno itself.
        const int error = errno;
        std::rename(o.constData(), d.constData());
        return u"cannot put the converted database in place: %1"_s.arg(systemError(error));
    }
    return {};
}

// Counts the rows of every table written, on a connection of its own: the
// file must hold what the report says before it replaces anything.
QString verify(const QString &temp, const Report &report)
{
    DatabaseConnection db(temp, DatabaseConnection::Access::ReadOnly);
    if (!db.isOpen())
        return db.error().message;
    for (const TableReport &t : report.tables) {
        // SQLite has no tables without columns, so such an entry offers nothing to count.
        if (t.columns == 0)
            continue;
        QSqlQuery q(db.database());
        // A table name cannot be bound as a query parameter, so it is quoted into the text; names
        // from a Jet file may hold spaces.
        if (!q.exec(u"SELECT count(*) FROM "_s + quotedIdentifier(t.name)) || !q.next())
            return db.errorFrom(q.lastError(), u"cannot count the rows of %1"_s.arg(t.name))
                .message;
        if (q.value(0).toLongLong() != t.rows)
            return u"the table %1 holds %2 rows after writing, %3 were written"_s.arg(t.name)
                .arg(q.value(0).toLongLong())
                .arg(t.rows);
    }
    return {};
}

// A conversion stopped while it put our database in place left one of two
// states, which a new run takes back to the Jet file alone: the kept
// original made as a second name of the Jet file (the hard link) while the
// database path still names the Jet file, or, where the file system has no
// links, the Jet file renamed to the kept original and no database yet.
void resumeStopped(const QString &database, const QString &original)
{
    const QByteArray d = QFile::encodeName(database);
    const QByteArray o = QFile::encodeName(original);
    struct stat db
    {
    }, kept{};
    const bool hasDatabase = ::lstat(d.constData(), &db) == 0;
    if (::lstat(o.constData(), &kept) != 0 || !S_ISREG(kept.st_mode))
        return;
    if (hasDatabase && S_ISREG(db.st_mode) && db.st_dev == kept.st_dev &&
        db.st_ino == kept.st_ino) {
        ::unlink(o.constData());
        syncFolder(QFileInfo(database).absolutePath());
    } else if (!hasDatabase && classify(original) == FileKind::Jet) {
        if (std::rename(o.constData(), d.constData()) == 0)
            syncFolder(QFileInfo(database).absolutePath());
    }
}

} // namespace

qint64 Report::rows() const
{
    qint64 n = 0;
    for (const TableReport &t : tables)
        n += t.rows;
    return n;
}

FileKind classify(const QString &nativePath)
{
    const QFileInfo info(nativePath);
    if (!info.exists())
        return FileKind::Missing;
    if (!info.isFile())
        return FileKind::Other;
    // A file without any read permission counts as unreadable also for a
    // user who could override it.
    if (!info.isReadable() ||
        !(info.permissions() & (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)))
        return FileKind::Unreadable;
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    // Twenty bytes cover both tests: the SQLite mark is 16 bytes long, the Jet mark 4 bytes and
    // then 16. A shorter file gives a shorter head, which the size test below keeps from counting
    // as Jet.
    const QByteArray head = file.read(20);
    // An empty file counts as ours, since SQLite opens one as an empty database. The length 16 is
    // given so that the closing zero byte is compared too.
    if (info.size() == 0 || head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return FileKind::OurDatabase;
    // Page 0 of a Jet file: a version word, then the format's name.
    if (head.size() == 20 && head.startsWith(QByteArrayView("\0\1\0\0", 4)) &&
        (head.mid(4, 16) == QByteArrayView("Standard Jet DB\0", 16) ||
         head.mid(4, 16) == QByteArrayView("Standard ACE DB\0", 16)))
        return FileKind::Jet;
    return FileKind::Other;
}

QString originalPath(const QString &nativePath)
{
    return nativePath + u".jet-original"_s;
}

Result convert(const QString &legacyPath, DatabaseKind kind, const JetReaderLaunch &launch)
{
    Result r;
    const QString native = LegacyPath::resolve(legacyPath);
    r.report.database = native;
    r.report.original = originalPath(native);
    resumeStopped(native, r.report.original);
    switch (classify(native)) {
    case FileKind::Missing:
        return failed(r, Failure::Missing, u"database not found: %1"_s.arg(native));
    case FileKind::Unreadable:
        return failed(r, Failure::Unreadable,
                      u"the database %1 cannot be read (no read permission)"_s.arg(native));
    case FileKind::OurDatabase:
        return failed(r, Failure::NotJet,
                      u"the database %1 is already in this program's format"_s.arg(native));
    case FileKind::Other:
        return failed(r, Failure::NotJet,
                      u"the file %1 is neither a Jet (Access) database nor a database of this "
                      u"program"_s.arg(native));
    case FileKind::Jet:
        break;
    }
    // The database is replaced: never through a link, never a special file.
    if (const WriteTarget::Checked target = WriteTarget::check(native, WriteTarget::Links::Refuse);
        !target.ok() && !target.readOnly)
        return failed(r, Failure::WriteFailed, target.error());
    if (QFileInfo::exists(r.report.original) || QFileInfo(r.report.original).isSymLink())
        return failed(r, Failure::OriginalExists,
                      u"a kept original %1 is there already; move it away before converting "
                      u"again"_s.arg(r.report.original));
    const QString folder = QFileInfo(native).absolutePath();
    if (!QFileInfo(folder).isWritable())
        return failed(r, Failure::WriteFailed, u"the folder %1 cannot be written"_s.arg(folder));

    // What a conversion stopped before left of its new database goes.
    WriteTarget::removeStaleTemporaries(native, u".converting-"_s);
    QTemporaryFile temp(native + u".converting-XXXXXX"_s);
    if (!temp.open())
        return failed(r, Failure::WriteFailed,
                      u"cannot create a file in %1: %2"_s.arg(folder, temp.errorString()));
    const QString tempPath = temp.fileName();
    temp.close();
    // The engine's journal of the temporary database goes with it.
    struct JournalRemover
    {
        QString path;
        ~JournalRemover() { QFile::remove(path); }
    } journal{tempPath + u"-journal"_s};

    {
        std::unique_ptr<DatabaseConnection> db = DatabaseConnection::create(tempPath);
        if (!db->isOpen())
            return failed(r, Failure::WriteFailed, db->error().message);
        if (DbError e = db->begin(); !e.ok())
            return failed(r, Failure::WriteFailed, e.message);
        JetTableWriter writer(*db, kind, r.report);
        const JetReaderProcess::Outcome outcome =
            JetReaderProcess::run(launch, native, [&writer](const JetRecordStream::Record &record) {
                return writer.take(record);
            });

        if (!writer.writeError().ok())
            return failed(r, Failure::WriteFailed,
                          u"the converted database %1 could not be written: %2"_s.arg(
                              tempPath, writer.writeError().message));
        if (!outcome.started)
            return failed(r, Failure::ReaderFailed, outcome.problem);
        if (!writer.malformed().isEmpty() || outcome.malformed)
            return failed(r, Failure::ReaderFailed,
                          u"the Jet reader's output is malformed: "_s +
                              (outcome.malformed ? outcome.problem : writer.malformed()));
        if (!outcome.ok)
            // The library crashed or hung on the file.
            return failed(r, Failure::Damaged,
                          u"the Jet database %1 cannot be read, it is probably damaged (%2)"_s.arg(
                              native, outcome.problem));
        const QString status = writer.status();
        QStringList damage = writer.damage() + writer.libraryMessages();
        if (status == QLatin1String(F::StatusUnreadable))
            return failed(r, Failure::Unreadable, u"the database %1 cannot be read"_s.arg(native));
        if (status == QLatin1String(F::StatusNotJet))
            return failed(
                r, Failure::Damaged,
                QString(
                    u"the Jet library cannot read %1; it is damaged or truncated"_s.arg(native) +
                    u"\n"_s + damage.join(u"\n"_s))
                    .trimmed());
        if (status == QLatin1String(F::StatusNoCatalog))
            damage.prepend(u"the list of tables cannot be read"_s);
        else if (status != QLatin1String(F::StatusRead))
            return failed(r, Failure::ReaderFailed,
                          u"the Jet reader ended with the status %1"_s.arg(status));
        if (!damage.isEmpty())
            return failed(r, Failure::Damaged,
                          u"the Jet database %1 is damaged or truncated:\n"_s.arg(native) +
                              damage.join(u"\n"_s));
        if (DbError e = db->commit(); !e.ok())
            return failed(r, Failure::WriteFailed, e.message);
    }
    // The tables of our schema that the file lacks, in the file also where
    // the folder's databases are on a server.
    if (DbError e = DatabaseSetup::createDatabaseFile(tempPath, kind); !e.ok())
        return failed(r, Failure::WriteFailed, e.message);
    if (const QString problem = verify(tempPath, r.report); !problem.isEmpty())
        return failed(r, Failure::WriteFailed, problem);

    // Our database takes the permissions the Jet file had, as other users of
    // a shared folder had them.
    QFile::setPermissions(tempPath, QFileInfo(native).permissions());
    if (const QString problem = putInPlace(tempPath, native, r.report.original); !problem.isEmpty())
        return failed(r, Failure::WriteFailed, problem);
    temp.setAutoRemove(false);
    syncFolder(folder);
    return r;
}

} // namespace JetConversion
