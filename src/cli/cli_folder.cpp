#include "cli/cli_folder.h"

#include "cli/cli_command.h"

using namespace Qt::StringLiterals;

namespace {

struct FolderRow
{
    const char *folder;
    const char *master;
    const char *project;
    const char *document;
};

// Folder and database file names by folder number 1 … 11.
constexpr FolderRow folderRows[] = {
    {"VQ_SAMPLES", "\\ZUNTARFT_SAMPLES.MDB", "\\VQ_PROJECTS_SAMPLES.MDB",
     "\\VARENO_SAMPLES_DMS.MDB"},
    {"VQ_FIRM01", "\\ZUNTARFT_FIRM01.MDB", "\\VQ_PROJECTS_FIRM01.MDB", "\\VARENO_FIRM01_DMS.mdb"},
    {"VQ_FIRM02", "\\ZUNTARFT_FIRM02.MDB", "\\VQ_PROJECTS_FIRM02.MDB", "\\VARENO_FIRM02_DMS.mdb"},
    {"VQ_FIRM03", "\\ZUNTARFT_FIRM03.MDB", "\\VQ_PROJECTS_FIRM03.MDB", "\\VARENO_FIRM03_DMS.mdb"},
    {"VQ_FIRM04", "\\ZUNTARFT_FIRM04.MDB", "\\VQ_PROJECTS_FIRM04.MDB", "\\VARENO_FIRM04_DMS.mdb"},
    {"VQ_FIRM05", "\\ZUNTARFT_FIRM05.MDB", "\\VQ_PROJECTS_FIRM05.MDB", "\\VARENO_FIRM05_DMS.mdb"},
    {"VQ_FIRM06", "\\ZUNTARFT_FIRM06.MDB", "\\VQ_PROJECTS_FIRM06.MDB", "\\VARENO_FIRM06_DMS.mdb"},
    {"VQ_FIRM07", "\\ZUNTARFT_FIRM07.MDB", "\\VQ_PROJECTS_FIRM07.MDB", "\\VARENO_FIRM07_DMS.mdb"},
    {"VQ_FIRM08", "\\ZUNTARFT_FIRM08.MDB", "\\VQ_PROJECTS_FIRM08.MDB", "\\VARENO_FIRM08_DMS.mdb"},
    {"VQ_FIRM09", "\\ZUNTARFT_FIRM09.MDB", "\\VQ_PROJECTS_FIRM09.MDB", "\\VARENO_FIRM09_DMS.mdb"},
    {"VQ_FIRM10", "\\ZUNTARFT_FIRM10.MDB", "\\VQ_PROJECTS_FIRM10.MDB", "\\VARENO_FIRM10_DMS.mdb"},
};

} // namespace

QString cliFolderState(const CliContext &context, ProgramState &state)
{
    if (context.dataRoot.isEmpty())
        return u"--data-root is required"_s;
    bool ok = false;
    const int n = context.args.value(u"--folder"_s).toInt(&ok);
    if (!ok || n < 1 || n > 11)
        return u"--folder needs a folder number from 1 to 11"_s;
    state = context.programState();
    const FolderRow &row = folderRows[n - 1];
    state.FirmFolder = state.DataPath + QLatin1String(row.folder);
    state.MasterDatabasePath = state.FirmFolder + QLatin1String(row.master);
    state.ProjectDatabasePath = state.FirmFolder + QLatin1String(row.project);
    state.DocumentDatabasePath = state.FirmFolder + QLatin1String(row.document);
    return {};
}
