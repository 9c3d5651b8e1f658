#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

struct DataPaths;
struct FolderSettings;

// One data folder below the data root: its folder name, the file names of its
// three databases (each with a leading backslash, appended to the folder) and
// the text that follows the title in the main window caption.
struct FolderTableRow
{
    qint16 Firmenordner;
    QString Folder;
    QString MasterDatabase;
    QString ProjectDatabase;
    QString DocumentDatabase;
    QString CaptionSuffix;
};

// The eleven fixed data folders: 1 = VQ_SAMPLES, 2..11 = VQ_FIRM01..VQ_FIRM10.
const std::array<FolderTableRow, 11> &FolderTable();

// True for a folder number that has a row in the table.
bool IsFolderNumber(int firmenordner);

// The row of a folder number; numbers outside 1..11 give the row of VQ_FIRM01.
const FolderTableRow &FolderTableRowOf(int firmenordner);

// The paths of one data folder below a data root.
struct FolderPaths
{
    QString FirmFolder;
    QString MasterDatabasePath;
    QString ProjectDatabasePath;
    QString DocumentDatabasePath;
};

FolderPaths FolderPathsOf(const QString &dataPath, const FolderTableRow &row);

// The data part of making folder.Firmenordner the active data folder: a
// number outside 1..11 becomes 2, then the folder and database paths below
// paths.DataPath are set. Returns the folder's row, whose caption suffix the
// shell shows in the main window caption. Nothing is looked for on disk.
const FolderTableRow &ActivateFolderPaths(DataPaths &paths, FolderSettings &folder);

// The main window caption of an active folder: the title prefix, " | " and
// the row's caption suffix. The prefix ends in a blank and the suffix begins
// with one: two on each side of the bar.
QString MainWindowCaptionOf(const QString &titlePrefix, const FolderTableRow &row);

// DataPath + "VQ_INIT\DIALOG\" + the last three letters of the dialog language + "\".
QString DialogFolderOf(const QString &dataPath, const QString &dialogsprache);

// "VARENO®/ZUNTAR-FT-" + version + " ".
QString TitlePrefixOf(const QString &versionText);
