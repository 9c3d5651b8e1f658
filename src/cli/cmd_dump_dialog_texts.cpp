// dump dialog-texts, dump table-labels: what the readers of the dialog folder
// of one language produce.
#include "cli/cli_command.h"

#include "calcconfig/config_state.h"
#include "calcconfig/language_paths.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/table_labels.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

// Carries the outcome of readLanguage to both commands. The config pointer is used without a null
// check, so it has to keep the object its initialiser creates.
struct LanguageRun
{
    DataPaths paths;
    std::unique_ptr<ConfigState> config = std::make_unique<ConfigState>();
    DialogTexts texts;
    DialogTextReadReport report;
};

// Reads the dialog folder of --lang; an error message when it cannot.
QString readLanguage(const CliContext &ctx, LanguageRun &run)
{
    if (ctx.dataRoot.isEmpty() || !QDir(ctx.dataRoot).exists())
        return QStringLiteral("no data root: give an existing directory with --data-root");
    // Without the option GER applies. Upper-casing comes before the comparison, so "eng" is
    // accepted as ENG.
    const QString lang = ctx.args.value(QStringLiteral("--lang"), QStringLiteral("GER")).toUpper();
    if (lang != QLatin1String("GER") && lang != QLatin1String("ENG"))
        return QStringLiteral("--lang must be GER or ENG");
    run.paths = ctx.dataPaths();
    // The dot belongs to the stored value: "eng" becomes ".ENG", which later serves directly as a
    // file extension. It must be set before SetLanguagePaths, which gets the language through this
    // config.
    run.config->folder.Dialogsprache = QLatin1Char('.') + lang;
    run.report = SetLanguagePaths(run.paths, *run.config, run.texts);
    // A missing folder is an error, whereas single missing files are only noted in the report.
    if (!LegacyPath::dirExists(run.paths.DialogFolder))
        return QStringLiteral("no dialog folder: ") + LegacyPath::resolve(run.paths.DialogFolder);
    return {};
}

int dumpDialogTexts(CliContext &ctx)
{
    LanguageRun run;
    if (const QString error = readLanguage(ctx, run); !error.isEmpty())
        return ctx.fail(error);
    QJsonObject out;
    out.insert(QStringLiteral("Dialogsprache"), run.config->folder.Dialogsprache);
    out.insert(QStringLiteral("DialogFolder"), run.paths.DialogFolder);
    // Missing files do not fail the command: they are listed next to the texts and the result is
    // still 0.
    out.insert(QStringLiteral("missingFiles"), QJsonArray::fromStringList(run.report.missingFiles));
    out.insert(QStringLiteral("sections"), run.texts.toJson());
    ctx.printJson(QJsonDocument(out));
    return 0;
}

int dumpTableLabels(CliContext &ctx)
{
    LanguageRun run;
    if (const QString error = readLanguage(ctx, run); !error.isEmpty())
        return ctx.fail(error);
    // The parts are joined without a separator, so the dialog folder has to end with one. For
    // German the file name becomes "fttable.GER".
    const QString file =
        run.paths.DialogFolder + QStringLiteral("fttable") + run.config->folder.Dialogsprache;
    // The labels were already read by readLanguage. This check keeps the command from printing
    // labels as if they came from a file that does not exist.
    if (!LegacyPath::fileExists(file))
        return ctx.fail(QStringLiteral("no table label file: ") + LegacyPath::resolve(file));
    QJsonObject out = TableLabelsToJson(run.config->tableLabels);
    // Added after the labels, so these two keys would replace labels of the same name.
    out.insert(QStringLiteral("Dialogsprache"), run.config->folder.Dialogsprache);
    out.insert(QStringLiteral("file"), file);
    ctx.printJson(QJsonDocument(out));
    return 0;
}

const CliRegistration dialogTexts{
    CliCommand{{QStringLiteral("dump"), QStringLiteral("dialog-texts")},
               QStringLiteral("[--lang GER|ENG]"),
               QStringLiteral("dialog texts of a language by section and entry, with the files "
                              "that are missing"),
               &dumpDialogTexts}};
// Shares readLanguage and its --lang rules with the command above, so a further language has to be
// added there and in both usage texts.
const CliRegistration tableLabels{
    CliCommand{{QStringLiteral("dump"), QStringLiteral("table-labels")},
               QStringLiteral("[--lang GER|ENG]"),
               QStringLiteral("default field labels of the master tables and result texts of a "
                              "language (fttable)"),
               &dumpTableLabels}};

} // namespace
