/*
 * Switches the program to the texts of the configured dialog language. The folder must be set
 * before the two reads, which take it from the program state.
 */
#include "store/language_paths.h"

#include "shell/program_state.h"
#include "store/config_state.h"
#include "store/dialog_text_files.h"
#include "store/table_labels.h"

DialogTextReadReport SetLanguagePaths(ProgramState &program, ConfigState &config,
                                      DialogTexts &texts)
{
    const QString &language = config.folder.Dialogsprache;
    // An unusable language returns an empty report before anything is changed.
    if (!DialogTextFiles::isUsableLanguage(language))
        return {};
    program.DialogFolder = program.DataPath + QStringLiteral("VQ_INIT\\DIALOG\\") +
                           language.right(3) + QLatin1Char('\\');
    DialogTextReadReport report = ReadDialogTexts(program, config, texts);
    // Missing table labels join the report of the dialog texts, so the caller has one list to look
    // at.
    if (!ReadTableLabels(program, config))
        report.missingFiles.append(
            DialogTextFiles::filePath(program.DialogFolder, QStringLiteral("fttable"), language));
    return report;
}
