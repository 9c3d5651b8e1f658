#include "cli/cli_folder.h"

#include "cli/cli_command.h"
#include "store/dialog_texts.h"
#include "store/folder_table.h"

using namespace Qt::StringLiterals;

QString cliFolderState(const CliContext &context, ProgramState &state)
{
    if (context.dataRoot.isEmpty())
        return u"--data-root is required"_s;
    bool ok = false;
    const int n = context.args.value(u"--folder"_s).toInt(&ok);
    if (!ok || !IsFolderNumber(n))
        return u"--folder needs a folder number from 1 to 11"_s;
    state = context.programState();
    const FolderPaths paths = FolderPathsOf(state.DataPath, FolderTableRowOf(n));
    state.FirmFolder = paths.FirmFolder;
    state.MasterDatabasePath = paths.MasterDatabasePath;
    state.ProjectDatabasePath = paths.ProjectDatabasePath;
    state.DocumentDatabasePath = paths.DocumentDatabasePath;
    return {};
}

DialogTexts cliConfigReaderTexts(const QString &command)
{
    DialogTexts texts;
    texts.setText(u"A01"_s, 53, command);
    texts.setText(u"A01"_s, 60, u"file missing in"_s);
    texts.setText(u"A01"_s, 62, u"folder firmdata missing in"_s);
    texts.setText(u"A01"_s, 61, u"- file passed over"_s);
    return texts;
}
