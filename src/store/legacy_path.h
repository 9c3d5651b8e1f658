#pragma once

#include <QString>

// Paths in the shared configuration are written the Windows way: backslashes,
// mixed case ("VQ_MATDAT\ARTLIST.TXT" beside "VQ_matdat\artlist.xls"). A data
// root copied from a Windows installation must work unchanged on a
// case-sensitive file system, so every file access goes through here.
namespace LegacyPath {

// Joins a legacy path (backslashes allowed) to a native one and resolves each
// component case-insensitively against what exists on disk. Components that do
// not exist keep the spelling given, so a file or folder created at the result
// gets that spelling.
QString resolve(const QString &legacyPath);

// Same, for a path relative to an existing native base directory.
QString resolve(const QString &baseDir, const QString &legacyRelative);

// Creates the folder (and missing parents) of a legacy path; true when it exists afterwards.
bool makePath(const QString &legacyPath);

// A path as the user should read it: resolved, in the platform's form, with
// the trailing separator kept where the legacy path has one.
QString forDisplay(const QString &legacyPath);

bool fileExists(const QString &legacyPath);
bool dirExists(const QString &legacyPath);

} // namespace LegacyPath
