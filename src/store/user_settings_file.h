#pragma once

#include "store/write_result.h"

#include <QByteArray>
#include <QString>

struct DataPaths;
struct FolderSettings;
struct TableLayoutSettings;
struct UserSettings;

// The per-user settings file: DataPath + "VQ_INIT\USER\" + user name + ".cfi".
// It holds the user's settings and a few of the folder configuration and of
// the table layout (see user_settings_layout.h); its functions take the three.

// The legacy path of a user's file; empty when there is no data root or the
// name cannot name a file of its own there (empty, a path, "config", which is
// the table layout file of the same folder).
QString UserSettingsPath(const QString &dataPath, const QString &userName);

// The name of the user logged on to the operating system; names the settings
// file when no account is chosen.
QString LoggedOnUserName();

// Reads a settings file and applies the value rules; false when it cannot be
// opened (nothing changed then). Does not take over the active folder's project.
bool ReadUserSettingsFile(UserSettings &user, FolderSettings &folder, TableLayoutSettings &layout,
                          const QString &legacyPath);
// The same over the file's bytes.
void ReadUserSettingsBytes(UserSettings &user, FolderSettings &folder, TableLayoutSettings &layout,
                           const QByteArray &bytes);

enum class UserSettingsOutcome {
    Read,       // the file was read
    CreatedNew, // there was none: the defaults were written as a new file
    Failed,     // no file could be read or written (the defaults are held)
};

// Reads the user's file below paths.DataPath, applies the value rules, takes
// over the project block of Firmenordner and sets the paths of that data
// folder (ActivateFolderPaths; the shell sets the caption). A missing file:
// the defaults, written as a new file; that write goes to *created for the
// caller to report (reportSettingsWrite). A file that exists but cannot be
// read changes nothing.
UserSettingsOutcome ReadUserSettings(UserSettings &user, FolderSettings &folder,
                                     TableLayoutSettings &layout, DataPaths &paths,
                                     const QString &userName, WriteResult *created = nullptr);

// Writes all 675 lines from the state. A failed write leaves the old file whole.
WriteResult WriteUserSettings(const UserSettings &user, const FolderSettings &folder,
                              const TableLayoutSettings &layout, const QString &dataPath,
                              const QString &userName);

// Writes the values this system carries (language, folder, font size, edit mode,
// colour switch, window arrangement, toolbar size, PDF viewer) into the user's
// file and keeps every other value of the file as the calculation program left
// it. For callers that never read the file, such as the column sizing switch.
WriteResult SaveUserSettings(const UserSettings &user, const FolderSettings &folder,
                             const TableLayoutSettings &layout, const QString &dataPath,
                             const QString &userName);
