/*
 * Builds the settings folder path by plain joining, so dataPath must already end in a backslash,
 * and creates the folder on demand if its parent exists.
 */
#include "store/user_folder.h"

#include "store/legacy_path.h"

QString UserFolderPath(const QString &dataPath)
{
    return dataPath + QStringLiteral("VQ_INIT\\USER\\");
}

bool EnsureUserFolder(const QString &dataPath)
{
    if (dataPath.isEmpty())
        return false;
    const QString folder = UserFolderPath(dataPath);
    if (LegacyPath::dirExists(folder))
        return true;
    return LegacyPath::dirExists(dataPath + QStringLiteral("VQ_INIT")) &&
           LegacyPath::makePath(folder);
}
