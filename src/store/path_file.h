#pragma once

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
