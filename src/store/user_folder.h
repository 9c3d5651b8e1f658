#pragma once

#include <QString>

// The settings folder of the users, DataPath + "VQ_INIT\USER\" (legacy form).
QString UserFolderPath(const QString &dataPath);

// True when the settings folder exists, creating it when it is missing below an
// existing VQ_INIT; a wrong data root does not grow one.
bool EnsureUserFolder(const QString &dataPath);
