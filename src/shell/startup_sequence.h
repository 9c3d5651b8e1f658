#pragma once

#include "store/folder_config.h"
#include "store/path_file.h"

#include <QString>

struct ProgramState;
struct FolderSettings;
struct ConfigState;

// The widget-free steps of the main window load and of the start screen load.

// Caption of the main window until a data folder is activated.
QString StartCaption();
// Web address below which the help pages lie.
// The address the help keys append page names to.
QString HelpBaseAddressFor(const QString &dataPath);
// Version line of the start screen: "Vers.: " + version + CR LF + date.
QString VersionLine(const QString &versionText);

// Main window load: 30 x 30 toolbar pictures, caption, help address, program
// mode and DataPath from the path file of the working directory. On failure
// (no path file, or fewer than two lines) the result carries the message to
// show before the program stops; DataPath is then left as it was.
PathFileResult LoadMainWindowState(ProgramState &state, ConfigState &config,
                                   const QString &workingDirectory);

// Start screen load: reads the folder configuration, defaults the language to
// ".GER", sets the version text and the base colour.
FolderConfigReadStatus LoadStartScreenState(ProgramState &state, FolderSettings &folder);

enum class StartLanguage { German, English };

// The language button pressed for a dialog language; a language other than
// ".ENG" shows the German texts.
StartLanguage StartLanguageOf(const QString &dialogsprache);
QString DialogspracheOf(StartLanguage language);
