/*
 * Prepares a command-line run for the configuration reader: the paths of the chosen data folder,
 * and the few texts the reader needs for its question.
 */
#include "cli/cli_folder.h"

#include "cli/cli_command.h"
#include "store/dialog_texts.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"

using namespace Qt::StringLiterals;

QString cliFolderPaths(const CliContext &context, DataPaths &paths)
{
    if (context.dataRoot.isEmpty())
        return u"--data-root is required"_s;
    bool ok = false;
    const int n = context.args.value(u"--folder"_s).toInt(&ok);
    // A missing option arrives as an empty text, fails the conversion and gets this message too.
    // paths is not changed before this check has passed.
    if (!ok || !IsFolderNumber(n))
        return u"--folder needs a folder number from 1 to 11"_s;
    paths = context.dataPaths();
    FolderSettings folder;
    folder.Firmenordner = qint16(n);
    ActivateFolderPaths(paths, folder);
    return {};
}

DialogTexts cliConfigReaderTexts(const QString &command)
{
    DialogTexts texts;
    // The numbers must match those ReadCalcConfig asks for. It puts the folder between 60 or 62
    // and 61: "file missing in <folder> - file passed over".
    texts.setText(u"A01"_s, 53, command);
    texts.setText(u"A01"_s, 60, u"file missing in"_s);
    texts.setText(u"A01"_s, 62, u"folder firmdata missing in"_s);
    texts.setText(u"A01"_s, 61, u"- file passed over"_s);
    return texts;
}
