/*
 * Prints the folder configuration of a data root as JSON, together with the paths that follow from
 * it. The settings are read first, and a missing file ends the command. The output starts from the
 * layout of these settings and then gains the completeness flag, the dialog folder and the table
 * of data folders, which is built from the data path alone and not from the settings.
 */
#include "cli/cli_command.h"

#include "store/data_paths.h"
#include "store/folder_config.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"
#include "store/legacy_path.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Each path is shown as the program forms it, and the firm folder also in its resolved form with a
// test of its existence. A folder that does not exist still gets its row.
QJsonArray folderTableJson(const QString &dataPath)
{
    QJsonArray rows;
    for (const FolderTableRow &row : FolderTable()) {
        const FolderPaths paths = FolderPathsOf(dataPath, row);
        rows.append(QJsonObject{
            {QStringLiteral("Firmenordner"), int(row.Firmenordner)},
            {QStringLiteral("Folder"), row.Folder},
            {QStringLiteral("CaptionSuffix"), row.CaptionSuffix},
            {QStringLiteral("FirmFolder"), paths.FirmFolder},
            {QStringLiteral("MasterDatabasePath"), paths.MasterDatabasePath},
            {QStringLiteral("ProjectDatabasePath"), paths.ProjectDatabasePath},
            {QStringLiteral("DocumentDatabasePath"), paths.DocumentDatabasePath},
            {QStringLiteral("FirmFolderResolved"), LegacyPath::resolve(paths.FirmFolder)},
            {QStringLiteral("FirmFolderExists"), LegacyPath::dirExists(paths.FirmFolder)},
        });
    }
    return rows;
}

int dumpFolderConfig(CliContext &context)
{
    if (!context.dataRoot.isEmpty() && !QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);

    const DataPaths state = context.dataPaths();
    FolderSettings settings;
    const FolderConfigReadStatus status = ReadFolderConfig(state.DataPath, settings);
    // Only a missing file is an error. One that was read in part is still printed, with "complete"
    // set to false, so a reader of the JSON has to look at that flag.
    if (status == FolderConfigReadStatus::Missing)
        return context.fail(
            QStringLiteral("folder configuration not found: ") +
            QDir::toNativeSeparators(LegacyPath::resolve(FolderConfigPath(state.DataPath))));

    QJsonObject out = LineLayout::toJson(FolderConfigLayout(settings));
    out.insert(QStringLiteral("complete"), status == FolderConfigReadStatus::Complete);
    // Derived from the dialog language just read, so it has to follow ReadFolderConfig.
    out.insert(QStringLiteral("DialogFolder"),
               DialogFolderOf(state.DataPath, settings.Dialogsprache));
    out.insert(QStringLiteral("FolderTable"), folderTableJson(state.DataPath));
    context.printJson(QJsonDocument(out));
    return 0;
}

// The fields are named, and C++ requires such initialisers to follow the order in which the struct
// declares them.
const CliRegistration reg{CliCommand{
    .words = {QStringLiteral("dump"), QStringLiteral("folder-config")},
    .usage = QString(),
    .summary = QStringLiteral("dialog language, folder descriptions and activation of "
                              "VQ_INIT\\folder.cfg, and the paths of the eleven data folders"),
    .run = &dumpFolderConfig,
}};

} // namespace
