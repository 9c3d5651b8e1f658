/*
 * Takes a snapshot of a folder as SHA-256 sums and compares two of them. Relative paths as keys
 * let snapshots of a folder and its copy elsewhere be compared.
 */
#include "support/data_root_checksums.h"

#include "masterdata/change_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

FileChecksums fileChecksums(const QString &dir)
{
    FileChecksums sums;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The journal of changes records every save beside the stores; its
        // own tests look at what it holds.
        if (it.fileName() == QLatin1String(ChangeJournal::JournalFileName))
            continue;
        QFile f(path);
        // A file that cannot be opened gets no entry, so in a comparison it looks absent.
        if (f.open(QIODevice::ReadOnly))
            sums.insert(QDir(dir).relativeFilePath(path),
                        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
}

QStringList changedFiles(const FileChecksums &before, const FileChecksums &after)
{
    QStringList changed;
    // A new file has no earlier entry, and the empty value returned for it never equals a 32-byte
    // sum. Vanished files follow in the second loop.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed.append(it.key());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed.append(it.key());
    return changed;
}
