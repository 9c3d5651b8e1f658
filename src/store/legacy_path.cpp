/*
 * Translates Windows-style paths into paths that match the spelling found on disk. The path is
 * walked component by component, and the part resolved so far is the folder searched for the next
 * one. The checks, the folder creation and the display form all go through the same resolution, so
 * they agree on the file meant.
 */
#include "store/legacy_path.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString findEntry(const QString &dir, const QString &name)
{
    QString direct = name;
    if (!dir.isEmpty())
        direct = dir.endsWith(QLatin1Char('/')) ? QString(dir + name)
                                                : QString(dir + QLatin1Char('/') + name);
    // The exact spelling wins, which also saves listing the folder; where "a.txt" and "A.TXT" both
    // exist, the one asked for is found.
    if (QFileInfo::exists(direct))
        return name;
    const QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList entries =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // If several entries differ only in case, the first one listed is taken.
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

namespace LegacyPath {

QString resolve(const QString &legacyPath)
{
    QString path = legacyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return path;

    // Both ends are noted before the split, because skipping empty parts loses them along with
    // doubled slashes.
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailingSlash = path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString current = absolute ? QStringLiteral("/") : QString();
    bool existing = true;
    for (const QString &part : parts) {
        QString name = part;
        // After the first component that is not found, nothing below it can exist, so the rest is
        // joined as written without searching. "." and ".." are steps, not names to match, and
        // pass through unchanged.
        if (existing && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString found = findEntry(current, part);
            if (found.isEmpty())
                existing = false;
            else
                name = found;
        }
        // No slash goes before the first component, which would turn a relative path into an
        // absolute one; after the root, none is doubled.
        if (current.isEmpty())
            current = name;
        else if (current.endsWith(QLatin1Char('/')))
            current += name;
        else
            current += QLatin1Char('/') + name;
    }
    if (trailingSlash && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

QString resolve(const QString &baseDir, const QString &legacyRelative)
{
    QString base = baseDir;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\')))
        base += QLatin1Char('/');
    QString rel = legacyRelative;
    // With an empty base, a leading separator would make the result absolute, so "\X.TXT" is
    // reduced to "X.TXT".
    while (rel.startsWith(QLatin1Char('\\')) || rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return resolve(base + rel);
}

bool makePath(const QString &legacyPath)
{
    const QString native = resolve(legacyPath);
    // An empty path means the current folder, here as in dirExists.
    return QDir().mkpath(native.isEmpty() ? QStringLiteral(".") : native);
}

bool fileExists(const QString &legacyPath)
{
    // A folder of the same name does not count as the file.
    const QFileInfo info(resolve(legacyPath));
    return info.exists() && info.isFile();
}

bool dirExists(const QString &legacyPath)
{
    const QString native = resolve(legacyPath);
    return QFileInfo(native.isEmpty() ? QStringLiteral(".") : native).isDir();
}

} // namespace LegacyPath

QString LegacyPath::forDisplay(const QString &legacyPath)
{
    if (legacyPath.isEmpty())
        return {};
    QString shown = QDir::toNativeSeparators(resolve(legacyPath));
    // The given path decides whether this is a folder, so the disk need not hold it.
    const bool folder = legacyPath.endsWith(u'\\') || legacyPath.endsWith(u'/');
    if (folder && !shown.endsWith(QDir::separator()))
        shown += QDir::separator();
    return shown;
}
