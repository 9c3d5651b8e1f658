/*
 * Locates files that belong to this program relative to the running executable; with no
 * application object both lookups return what the caller passed in.
 */
#include "store/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString programFolder()
{
    // applicationDirPath works only once a QCoreApplication exists.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

bool runnable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

namespace ProgramFiles {

QString helper(const QString &name, const QString &fallback)
{
    const QString folder = programFolder();
    if (!folder.isEmpty()) {
        const QDir here(folder);
        // A runnable copy beside the executable wins over the one in the helper folder.
        if (const QString beside = here.filePath(name); runnable(beside))
            return beside;
        const QString installed =
            QDir::cleanPath(here.filePath(QString::fromUtf16(kHelperFolder) + u'/' + name));
        if (runnable(installed))
            return installed;
    }
    return fallback;
}

QString besideThisProgram(const QString &name)
{
    const QString folder = programFolder();
    // Unlike helper, this does not look whether the file exists.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

} // namespace ProgramFiles
