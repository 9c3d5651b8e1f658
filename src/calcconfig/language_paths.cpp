/*
 * Switches the program to the dialog language held in the folder settings: sets the dialog folder,
 * loads the texts and labels from it, then loads the other language's label defaults for
 * comparison. A label file missing for the language in use is added to the returned report.
 */
#include "calcconfig/language_paths.h"

#include "calcconfig/calc_table_labels.h"
#include "calcconfig/config_state.h"
#include "store/data_paths.h"
#include "store/dialog_text_files.h"
#include "store/folder_table.h"
#include "store/table_labels.h"

DialogTextReadReport SetLanguagePaths(DataPaths &paths, ConfigState &config, DialogTexts &texts)
{
    const QString &language = config.folder.Dialogsprache;
    if (!DialogTextFiles::isUsableLanguage(language))
        return {};
    paths.DialogFolder = DialogFolderOf(paths.DataPath, language);
    DialogTextReadReport report = ReadDialogTexts(paths.DialogFolder, language, texts);
    if (!ReadTableLabels(paths.DialogFolder, language, config.tableLabels, config.calc))
        report.missingFiles.append(
            DialogTextFiles::filePath(paths.DialogFolder, QStringLiteral("fttable"), language));
    // The defaults of the other language tell a default label from a renamed one.
    const QString other = language.right(3).compare(QStringLiteral("ENG"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral(".GER")
                              : QStringLiteral(".ENG");
    // Cleared first, because a missing or short file would leave the labels of an earlier reading
    // standing. Whether this file could be read is not reported.
    config.otherTableLabels = TableLabelDefaults{};
    ReadTableLabelDefaults(DialogFolderOf(paths.DataPath, other), other, config.otherTableLabels);
    return report;
}
