#pragma once

#include <QString>

// A small file system (tmpfs) mounted over a folder, for tests of what the
// writers do when the disk is full. Mounting needs root; a test skips with
// skipReason() when the disk could not be mounted.
class SmallDisk
{
public:
    // Mounts a tmpfs of `bytes` over the folder `dir` (made when missing) and
    // copies the files the folder held onto it, so the folder looks the same.
    explicit SmallDisk(const QString &dir, qint64 bytes = 64 * 1024);
    ~SmallDisk(); // unmounts; what was written on the disk goes with it
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; }

    // Fills the free space with a file of its own ("zz_filler"); false when
    // the disk did not fill.
    bool fill() const;
    // Removes that file again.
    void release() const;

private:
    QString m_dir;
    bool m_mounted = false;
    QString m_skipReason;
};
