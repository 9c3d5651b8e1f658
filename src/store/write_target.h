#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

// Where a writer of ours may put a file: a regular file or a new name in an
// existing folder, never a device, FIFO, socket or folder. A file of the data
// root is never reached through a symbolic link (anyone who can write to a
// shared data root could plant one pointing anywhere); a path the user named
// himself may be a link to a regular file, which is then replaced, the link
// staying as it is.
namespace WriteTarget {

enum class Links {
    Refuse, // a file below the data root
    Follow, // a path the user named
};

struct Checked
{
    QString given;         // native path as asked for
    QString path;          // native path to write to (the link's file when followed)
    QString reason;        // why the path cannot be written; empty when it can
    bool readOnly = false; // the reason is only that the regular file is read-only

    bool ok() const { return reason.isEmpty(); }
    // "cannot write <given path>: <reason>"
    QString error() const;
};

// Whether a file may be written at the path (see above); a read-only file
// is refused as well.
Checked check(const QString &nativePath, Links links);

// "cannot write <path>: <reason>".
QString failure(const QString &nativePath, const QString &reason);
// The system's words for an errno value ("No space left on device").
QString systemReason(int code);

// A file written whole to a temporary file of its folder (made new, never
// through a link) and renamed over the target on commit(); until then, and
// when anything fails, the previous file stays as it was. Every write goes
// straight to the system, so a full disk is reported by the write that met
// it, with the system's words and the path. The temporary file of a save
// that is not committed is removed when the save is destroyed.
class SaveFile
{
public:
    SaveFile(const QString &nativePath, Links links);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Checks the target and makes the temporary file; false: see error().
    bool open();
    // The temporary file, for writers that take a device; open() first. A
    // write through it that fails (a short one included) fails the save.
    QIODevice &device();
    // Why a write through device() failed; empty while none did.
    QString deviceReason() const;
    // Writes all of the bytes; false: see error().
    bool write(const QByteArray &bytes);
    // Flushes to the disk and renames the temporary file over the target.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void cancel();

    // Why the save failed, naming the file; empty while all went well.
    QString error() const;
    // The same without the file's name (for reports that name it already).
    QString reason() const { return m_reason; }
    // The native path replaced on commit (a followed link's file).
    QString path() const { return m_target.path; }
    // The temporary file's native path while open.
    QString temporaryPath() const { return m_temp; }

    // The part of a temporary file's name after the target's name.
    static constexpr auto TemporaryMark = ".saving-";

private:
    bool fail(const QString &reason);

    QString m_given;
    Links m_links;
    Checked m_target;
    QString m_temp;
    class Device;
    std::unique_ptr<Device> m_file;
    bool m_committed = false;
    QString m_reason;
};

// Removes the temporary files a run of ours that was stopped left beside
// the target: "<target's name><mark><six letters or digits>" (and the
// engine's "-journal" of one), regular files not changed for at least
// minAgeSeconds, so that a run still writing one keeps it; never a file of
// another name. The native paths removed.
// A temporary file untouched this long belongs to a run that stopped.
inline constexpr int StaleAfterSeconds = 15 * 60;
QStringList removeStaleTemporaries(const QString &targetNative, const QString &mark,
                                   int minAgeSeconds = StaleAfterSeconds);

// Writes the bytes as the file at the path through a SaveFile; the error,
// empty when written.
QString writeFile(const QString &nativePath, const QByteArray &bytes, Links links);

} // namespace WriteTarget
