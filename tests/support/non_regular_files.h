#pragma once

// Files a writer must never replace, made in a test's own folder: a FIFO, a
// character device like /dev/null (made with mknod, so needs root), a socket,
// and what a path names now.
#include <QFile>
#include <QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace NonRegularFiles {

inline QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(encoded(path).constData(), 0666) == 0;
}

// A null device (1, 3) of our own; false where mknod is not permitted.
inline bool makeNullDevice(const QString &path)
{
    return ::mknod(encoded(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline bool makeLink(const QString &target, const QString &path)
{
    return ::symlink(encoded(target).constData(), encoded(path).constData()) == 0;
}

// A bound UNIX socket at the path; closed (the name stays) when destroyed.
class Socket
{
public:
    explicit Socket(const QString &path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = encoded(path);
        if (m_fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    bool isBound() const { return m_bound; }

private:
    int m_fd = -1;
    bool m_bound = false;
};

// What the path names itself (a link is not followed): "missing", "file",
// "folder", "link", "fifo", "device", "socket".
inline QString kind(const QString &path)
{
    struct stat st
    {
    };
    if (::lstat(encoded(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("device");
}

} // namespace NonRegularFiles
