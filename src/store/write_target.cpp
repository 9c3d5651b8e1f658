/*
 * Replaces files so that a reader of the target finds either the old content or the whole new one.
 * A check first settles which path is really written and whether it may be replaced. SaveFile then
 * runs through open, write and commit: the bytes go to a temporary file beside the target, which
 * is renamed over it at the end. The first failure records its reason, removes the temporary file
 * and leaves the target alone. Leftovers of interrupted saves are cleared at the next open.
 */
#include "store/write_target.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace WriteTarget {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return u"a folder"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device"_s;
    if (S_ISFIFO(mode))
        return u"a FIFO"_s;
    if (S_ISSOCK(mode))
        return u"a socket"_s;
    if (S_ISLNK(mode))
        return u"a symbolic link"_s;
    return u"no regular file"_s;
}

// Empty when a new file can be made at the path: its folder exists.
QString newNameReason(const QString &native)
{
    // Only the existence of the folder is tested here; missing rights to create a file in it show
    // up when SaveFile::open makes the temporary file.
    const QString folder = QDir::toNativeSeparators(QFileInfo(native).absolutePath());
    struct stat st
    {
    };
    if (::stat(encoded(folder).constData(), &st) != 0)
        return errno == ENOENT ? u"the folder %1 does not exist"_s.arg(folder)
                               : u"the folder %1: %2"_s.arg(folder, systemReason(errno));
    if (!S_ISDIR(st.st_mode))
        return u"%1 is no folder"_s.arg(folder);
    return {};
}

// Empty when the existing file at the path may be replaced.
QString existingReason(const QString &native, const struct stat &st)
{
    // The kind comes first because the permission test below is meant for regular files; check()
    // relies on this when it takes a refusal of a regular file to mean read-only.
    if (!S_ISREG(st.st_mode))
        return u"it is %1, not a regular file, and is never replaced"_s.arg(kindOf(st.st_mode));
    // Renaming over a read-only file would succeed (even more so as root);
    // the read-only flag is respected instead.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(encoded(native).constData(), W_OK) != 0)
        return u"the file is read-only"_s;
    return {};
}

// A rename is an entry in the folder, so the folder itself must be synced for the new name to
// survive a power cut. Errors are ignored: the rename is done by then and cannot be taken back.
void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The name lies in the target's own folder, which keeps the later rename within one file system.
// The six letters or digits must match the pattern in removeStaleTemporaries, or leftovers would
// no longer be recognised.
QString temporaryName(const QString &target)
{
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix.append(QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]));
    return target + QLatin1String(SaveFile::TemporaryMark) + suffix;
}

} // namespace

// The temporary file: every write goes straight to the system and is done
// whole or fails with the system's reason (a short write on a full disk
// included, which a file device would report as no error at all).
class SaveFile::Device : public QIODevice
{
public:
    explicit Device(int fd)
        : m_fd(fd)
    {
        // Unbuffered, so that write() reaches writeData at once and its result tells whether the
        // system took the bytes.
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~Device() override { closeFile(); }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override
    {
        if (m_fd < 0 || ::lseek(m_fd, off_t(pos), SEEK_SET) < 0) {
            fail(errno);
            return false;
        }
        return QIODevice::seek(pos);
    }
    qint64 size() const override
    {
        struct stat st
        {
        };
        return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
    }
    int handle() const { return m_fd; }
    int failure() const { return m_errno; }
    // Closes the file; false with the reason kept when the system refuses.
    bool closeFile()
    {
        if (m_fd < 0)
            return m_errno == 0;
        const int fd = m_fd;
        // Cleared before the system call, so a second call or the destructor cannot close a
        // descriptor number that may have been given out again. Later calls just report whether an
        // error is on record.
        m_fd = -1;
        QIODevice::close();
        if (::close(fd) != 0) {
            fail(errno);
            return false;
        }
        return m_errno == 0;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        // After one failure nothing more is written, since later bytes would follow a gap.
        if (m_fd < 0 || m_errno != 0)
            return -1;
        qint64 done = 0;
        while (done < len) {
            // The system may take only part of the bytes: with 100 to write and 60 taken, the next
            // round starts at offset 60 with 40 left. An interrupted call is repeated.
            const ssize_t n = ::write(m_fd, data + done, std::size_t(len - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A write that takes nothing sets no errno, so it is reported as a full disk
                // instead of looping forever.
                fail(n < 0 ? errno : ENOSPC);
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    void fail(int code)
    {
        // The first error is kept, because later ones tend to be its consequences and would hide
        // the cause.
        if (m_errno == 0)
            m_errno = code;
        setErrorString(systemReason(m_errno));
    }

    int m_fd;
    int m_errno = 0;
};

QString Checked::error() const
{
    return ok() ? QString() : failure(given, reason);
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString failure(const QString &nativePath, const QString &reason)
{
    return u"cannot write %1: %2"_s.arg(nativePath, reason);
}

// Decides without changing anything on disk. An empty reason means the path may be written, and
// path then names the real target, which differs from given when a link was followed.
Checked check(const QString &nativePath, Links links)
{
    Checked out;
    out.given = nativePath;
    out.path = nativePath;
    struct stat st
    {
    };
    // lstat looks at the name itself, where stat would follow a link and hide it. A name that does
    // not exist is fine as long as its folder does.
    if (::lstat(encoded(nativePath).constData(), &st) != 0) {
        out.reason = errno == ENOENT ? newNameReason(nativePath) : systemReason(errno);
        return out;
    }
    if (!S_ISLNK(st.st_mode)) {
        out.reason = existingReason(nativePath, st);
        // A regular file is refused for being read-only and nothing else, so any reason given for
        // one sets this flag.
        out.readOnly = S_ISREG(st.st_mode) && !out.reason.isEmpty();
        return out;
    }
    if (links == Links::Refuse) {
        out.reason = u"it is a symbolic link, and a file of the data root is never written "
                     u"through a link"_s;
        return out;
    }
    // The file the link leads to (through further links), replaced in its folder.
    QFileInfo target(nativePath);
    // Follows up to 40 links one at a time; if the name reached after that is still a link, as in
    // a ring of links, it ends with the system's own "too many links" reason.
    for (int depth = 0; target.isSymLink(); ++depth) {
        if (depth == 40) {
            out.reason = systemReason(ELOOP);
            return out;
        }
        target.setFile(target.symLinkTarget());
    }
    out.path = QDir::toNativeSeparators(target.absoluteFilePath());
    // The end of the chain need not exist: a link to a missing file in an existing folder is
    // accepted, and the file is created there while the link stays.
    if (::lstat(encoded(out.path).constData(), &st) != 0) {
        out.reason = errno == ENOENT ? newNameReason(out.path) : systemReason(errno);
        if (!out.reason.isEmpty())
            out.reason = u"it is a link to %1; %2"_s.arg(out.path, out.reason);
        return out;
    }
    if (const QString why = existingReason(out.path, st); !why.isEmpty()) {
        out.readOnly = S_ISREG(st.st_mode);
        out.reason = u"it is a link to %1; %2"_s.arg(
            out.path, S_ISREG(st.st_mode) ? why
                                          : u"that is %1, not a regular file, and is never "
                                            u"replaced"_s.arg(kindOf(st.st_mode)));
    }
    return out;
}

// Touches nothing on disk. The target is preset to the given path so that it can be asked for
// before open() has resolved it.
SaveFile::SaveFile(const QString &nativePath, Links links)
    : m_given(nativePath)
    , m_links(links)
{
    m_target.given = nativePath;
    m_target.path = nativePath;
}

// A save left without a successful commit is undone here, so leaving a function early needs no
// cleanup by the caller.
SaveFile::~SaveFile()
{
    if (!m_committed)
        cancel();
}

QString SaveFile::error() const
{
    return m_reason.isEmpty() ? QString() : failure(m_given, m_reason);
}

// Returns false so that callers can leave with its result. The recorded reason stays and makes
// later write() and commit() calls fail.
bool SaveFile::fail(const QString &reason)
{
    m_reason = reason;
    cancel();
    return false;
}

bool SaveFile::open()
{
    m_target = check(m_given, m_links);
    if (!m_target.ok())
        return fail(m_target.reason);
    // What a save stopped before its rename left beside the file goes.
    removeStaleTemporaries(m_target.path, QLatin1String(TemporaryMark));
    struct stat old
    {
    };
    // Remembers the old file's mode now, since the rename at the end replaces the file along with
    // its permissions.
    const bool replacing = ::stat(encoded(m_target.path).constData(), &old) == 0;
    int fd = -1;
    // O_EXCL makes the system refuse a name already in use, so no existing file is opened by
    // chance; only that refusal leads to another random name, up to 100 times.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        m_temp = temporaryName(m_target.path);
        fd = ::open(encoded(m_temp).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            // Saved at once, because the calls that follow may change errno.
            const int code = errno;
            m_temp.clear();
            return fail(u"no file can be made in %1 (%2)"_s.arg(
                QDir::toNativeSeparators(QFileInfo(m_target.path).absolutePath()),
                systemReason(code)));
        }
    }
    if (fd < 0) {
        m_temp.clear();
        return fail(systemReason(EEXIST));
    }
    // The mode given at creation is cut down by the umask, so the old permissions are set
    // explicitly: 0100640 & 07777 gives 0640. A new file keeps what the umask left.
    if (replacing)
        (void)::fchmod(fd, old.st_mode & 07777);
    m_file = std::make_unique<Device>(fd);
    return true;
}

// Valid only after a successful open(). Errors of writes made directly through the device are not
// lost: commit() asks the device for them.
QIODevice &SaveFile::device()
{
    Q_ASSERT(m_file);
    return *m_file;
}

QString SaveFile::deviceReason() const
{
    return m_file && m_file->failure() != 0 ? systemReason(m_file->failure()) : QString();
}

bool SaveFile::write(const QByteArray &bytes)
{
    if (!m_file || !m_reason.isEmpty())
        return false;
    if (m_file->write(bytes) == bytes.size())
        return true;
    return fail(m_file->failure() != 0 ? systemReason(m_file->failure())
                                       : u"the file could not be written whole"_s);
}

// The order matters: data synced, file closed, target looked at again, renamed, folder synced.
// Renaming before the sync could leave an empty or partial file under the target's name after a
// crash.
bool SaveFile::commit()
{
    if (!m_reason.isEmpty())
        return false;
    if (!m_file || !m_file->isOpen())
        return fail(u"the file was not opened"_s);
    if (m_file->failure() != 0)
        return fail(systemReason(m_file->failure()));
    if (::fsync(m_file->handle()) != 0)
        return fail(systemReason(errno));
    if (!m_file->closeFile())
        return fail(systemReason(m_file->failure()));
    // The target may have changed since open(): what is there now must still
    // be a file we may replace (a link is replaced itself, never followed).
    struct stat st
    {
    };
    if (::lstat(encoded(m_target.path).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode) && m_links == Links::Refuse)
            return fail(u"it became a symbolic link while written"_s);
        if (!S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode))
            return fail(u"it became %1 while written"_s.arg(kindOf(st.st_mode)));
    }
    if (std::rename(encoded(m_temp).constData(), encoded(m_target.path).constData()) != 0)
        return fail(systemReason(errno));
    // The temporary name no longer exists after the rename; clearing it keeps cancel() from trying
    // to remove it.
    m_temp.clear();
    m_committed = true;
    syncFolder(QFileInfo(m_target.path).absolutePath());
    return true;
}

// Can be called repeatedly: closing twice does no harm, and an emptied name is not removed again.
void SaveFile::cancel()
{
    if (m_file)
        m_file->closeFile();
    if (!m_temp.isEmpty())
        ::unlink(encoded(m_temp).constData());
    m_temp.clear();
}

QStringList removeStaleTemporaries(const QString &targetNative, const QString &mark,
                                   int minAgeSeconds)
{
    const QFileInfo target(targetNative);
    const QDir folder = target.absoluteDir();
    // The wildcard in the listing below is only a coarse filter. This pattern demands exactly six
    // letters or digits after the mark, with an optional "-journal", and the name is escaped so
    // that its dots match only dots.
    const QRegularExpression ours(u"^"_s + QRegularExpression::escape(target.fileName() + mark) +
                                  u"[A-Za-z0-9]{6}(-journal)?$"_s);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    QStringList removed;
    for (const QString &name :
         folder.entryList({target.fileName() + mark + u"*"_s}, QDir::Files | QDir::Hidden)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QString path = QDir::toNativeSeparators(folder.filePath(name));
        struct stat st
        {
        };
        if (::lstat(encoded(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A file changed within the last minAgeSeconds may belong to a save still running
        // elsewhere and is kept: with 60, one changed 30 seconds ago stays and one changed 90
        // seconds ago goes.
        if (QDateTime::fromSecsSinceEpoch(st.st_mtime, Qt::UTC) > before)
            continue;
        if (::unlink(encoded(path).constData()) == 0)
            removed.append(path);
    }
    return removed;
}

// Returns an empty text on success. The result of commit() can be dropped because each failing
// step leaves its reason in the file object, where error() finds it.
QString writeFile(const QString &nativePath, const QByteArray &bytes, Links links)
{
    SaveFile file(nativePath, links);
    if (file.open() && file.write(bytes))
        file.commit();
    return file.error();
}

} // namespace WriteTarget
