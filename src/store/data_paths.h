#pragma once

#include "store/folder_table.h"

#include <QString>

// Where the program's data lies: the data root, the working directory of the
// start, the help address, the paths of the active data folder and the dialog
// folder of the language. Paths are kept in the shared Windows form
// (backslashes); file access resolves them through LegacyPath.
//
// The active folder's paths come from the folder table as one FolderPaths
// value; deriving from it sets them as one value while they are still read
// as paths.FirmFolder, paths.MasterDatabasePath, ...
struct DataPaths : FolderPaths
{
    QString DataPath;       // data root with a trailing backslash, or empty
    QString StartDirectory; // working directory when the start button was pressed
    QString HelpBaseAddress;
    QString DialogFolder; // DataPath + "VQ_INIT\DIALOG\" + GER or ENG + "\"
};
