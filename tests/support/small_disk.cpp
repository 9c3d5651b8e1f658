/*
 * Puts a size-limited tmpfs over a folder so that tests can run a disk full. The constructor saves
 * the folder's files in memory, mounts, then writes them back; fill and release create and remove
 * one filler file, and the destructor unmounts.
 */
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString fillerName = QStringLiteral("zz_filler");

} // namespace

SmallDisk::SmallDisk(const QString &dir, qint64 bytes)
    : m_dir(dir)
{
    if (::geteuid() != 0) {
        m_skipReason = QStringLiteral("a full disk needs a small file system, which only root "
                                      "can mount");
        return;
    }
    QDir().mkpath(dir);
    // Read before mounting, because the mount hides what the folder held. Subfolders are not
    // carried over.
    QHash<QString, QByteArray> files;
    const QDir folder(dir);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        m_skipReason = QStringLiteral("cannot mount a small file system: ") +
                       QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Set only after a successful mount, so the destructor never unmounts a folder this object did
    // not mount.
    m_mounted = true;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(folder.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly))
            f.write(it.value());
    }
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH lets the unmount succeed even while a file on the disk is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
}

bool SmallDisk::fill() const
{
    const QByteArray path = QFile::encodeName(QDir(m_dir).filePath(fillerName));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const QByteArray chunk(512, 'f');
    bool full = false;
    for (;;) {
        const ssize_t n = ::write(fd, chunk.constData(), std::size_t(chunk.size()));
        if (n < 0) {
            // Another error ends the loop too, but does not count as a full disk.
            full = errno == ENOSPC;
            break;
        }
    }
    ::close(fd);
    return full;
}

void SmallDisk::release() const
{
    QFile::remove(QDir(m_dir).filePath(fillerName));
}
