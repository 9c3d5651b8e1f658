/*
 * Holds the fixed table of data folders and derives paths and caption texts from its rows. Folder
 * number n stands at index n - 1. Activation first corrects the number in the settings, then takes
 * its row and sets the paths from it. Paths are made by plain joining, so the data path handed in
 * must already end in a separator.
 */
#include "store/folder_table.h"

#include "store/data_paths.h"
#include "store/folder_settings.h"

namespace {

std::array<FolderTableRow, 11> buildTable()
{
    std::array<FolderTableRow, 11> rows{};
    rows[0] = FolderTableRow{
        .Firmenordner = 1,
        .Folder = QStringLiteral("VQ_SAMPLES"),
        .MasterDatabase = QStringLiteral("\\ZUNTARFT_SAMPLES.MDB"),
        .ProjectDatabase = QStringLiteral("\\VQ_PROJECTS_SAMPLES.MDB"),
        .DocumentDatabase = QStringLiteral("\\VARENO_SAMPLES_DMS.MDB"),
        .CaptionSuffix = QStringLiteral(" VQ_SAMPLES"),
    };
    // The firm folders follow one pattern; their document databases end in
    // lower-case ".mdb", unlike the sample folder's.
    for (int firm = 1; firm <= 10; ++firm) {
        // Firm 3 gives "03": index 3, folder number 4, folder VQ_FIRM03 and project database
        // "\VQ_PROJECTS_FIRM03.MDB".
        const QString nn = QStringLiteral("%1").arg(firm, 2, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("FIRM") + nn;
        rows[firm] = FolderTableRow{
            .Firmenordner = qint16(firm + 1),
            .Folder = QStringLiteral("VQ_") + name,
            .MasterDatabase = QStringLiteral("\\ZUNTARFT_") + name + QStringLiteral(".MDB"),
            .ProjectDatabase = QStringLiteral("\\VQ_PROJECTS_") + name + QStringLiteral(".MDB"),
            .DocumentDatabase = QStringLiteral("\\VARENO_") + name + QStringLiteral("_DMS.mdb"),
            .CaptionSuffix = QStringLiteral(" VQ_") + name,
        };
    }
    return rows;
}

} // namespace

const std::array<FolderTableRow, 11> &FolderTable()
{
    // Built at the first call and kept until the program ends, so references to its rows may be
    // held on to.
    static const std::array<FolderTableRow, 11> table = buildTable();
    return table;
}

bool IsFolderNumber(int firmenordner)
{
    return firmenordner >= 1 && firmenordner <= 11;
}

const FolderTableRow &FolderTableRowOf(int firmenordner)
{
    // Number 7 gives index 6, VQ_FIRM06; 0 and 12 both give index 1, so the access stays inside
    // the array.
    return FolderTable()[IsFolderNumber(firmenordner) ? firmenordner - 1 : 1];
}

FolderPaths FolderPathsOf(const QString &dataPath, const FolderTableRow &row)
{
    FolderPaths paths;
    paths.FirmFolder = dataPath + row.Folder;
    paths.MasterDatabasePath = paths.FirmFolder + row.MasterDatabase;
    paths.ProjectDatabasePath = paths.FirmFolder + row.ProjectDatabase;
    paths.DocumentDatabasePath = paths.FirmFolder + row.DocumentDatabase;
    return paths;
}

QString TitlePrefixOf(const QString &versionText)
{
    return QStringLiteral("VARENO®/ZUNTAR-FT-") + versionText + QLatin1Char(' ');
}

const FolderTableRow &ActivateFolderPaths(DataPaths &paths, FolderSettings &folder)
{
    // The corrected number is written back, so that the settings and the paths set below name the
    // same folder.
    if (!IsFolderNumber(folder.Firmenordner))
        folder.Firmenordner = 2;
    const FolderTableRow &row = FolderTableRowOf(folder.Firmenordner);
    // The cast limits the assignment to the FolderPaths part; DataPath, from which the new paths
    // are made, keeps its value.
    static_cast<FolderPaths &>(paths) = FolderPathsOf(paths.DataPath, row);
    return row;
}

QString MainWindowCaptionOf(const QString &titlePrefix, const FolderTableRow &row)
{
    return titlePrefix + QStringLiteral(" | ") + row.CaptionSuffix;
}

QString DialogFolderOf(const QString &dataPath, const QString &dialogsprache)
{
    // Taking three letters from the right drops the point: ".GER" leads to "VQ_INIT\DIALOG\GER\".
    return dataPath + QStringLiteral("VQ_INIT\\DIALOG\\") + dialogsprache.right(3) +
           QLatin1Char('\\');
}
