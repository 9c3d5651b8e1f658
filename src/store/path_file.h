#pragma once

#include "store/write_result.h"

#include <QString>

// The path file "VARENO-Path.cfg" in the working directory: line 1 is a
// comment, line 2 names the data root without a trailing backslash.

inline constexpr char16_t kPathFileName[] = u"VARENO-Path.cfg";

struct PathFileResult
{
    bool ok = false;
    QString dataPath; // the data root with a trailing backslash, or empty
    QString file;     // native path of the path file that was looked for
    QString message;  // why start-up cannot go on, naming the file
};

// Line 2 of the path file as DataPath: "-" or a blank line stand for no data
// root (""), anything else gets one trailing backslash.
QString DataPathFromLine(const QString &line);

// Reads the path file of the working directory. A missing file or one with
// fewer than two lines fails with a message that names the file.
PathFileResult ReadPathFile(const QString &workingDirectory);

// Where the path file is looked for when the working directory holds none:
// the user's configuration folder, $XDG_CONFIG_HOME/ftconfig (by default
// ~/.config/ftconfig). A program started from the desktop's menu has no
// working directory of its own.
QString UserPathFileFolder();

// Where a first start offers to build the data root:
// $XDG_DATA_HOME/ftconfig/dataroot (by default ~/.local/share/ftconfig/dataroot).
QString DefaultUserDataRoot();

// The folder whose path file counts: the working directory when it holds
// one, else the user's configuration folder when that does; empty when
// neither has one.
QString FindPathFileFolder(const QString &workingDirectory);

// Writes a path file naming dataRoot (a native folder) into folder, which is
// made when missing. The old file, if any, stays whole when this fails.
WriteResult WritePathFile(const QString &folder, const QString &dataRoot);

// Why the data root that a path file names cannot be used, naming the file
// and the folder: it does not exist or is no folder. Empty when it can be
// used, and for a path file that names no data root ("-").
QString DataRootProblem(const PathFileResult &result);
