/*
 * Turns the command line into one call of a registered command. The kind of Qt application is
 * chosen from the raw arguments; then the data root is taken out, help is answered, and the
 * command with the longest matching words is found. The journal is set up before the command runs,
 * so that its changes can be recorded, and the command's return value becomes the exit code.
 * Errors found here end with 2.
 */
#include "cli/cli_command.h"
#include "cli/cli_docs.h"
#include "cli/cli_folder.h"
#include "masterdata/change_journal.h"
#include "masterdata/journal_context.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/path_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // Printing draws text, which needs the font system of a GUI application;
    // it needs no display.
    bool printing = false;
    // Qt has not parsed anything yet, so argv is read directly. The first argument that is not
    // --data-root or its value decides: "--data-root D print" prints, "help print" does not.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-root") == 0) {
            ++i;
            continue;
        }
        printing = std::strcmp(argv[i], "print") == 0;
        break;
    }
    std::unique_ptr<QCoreApplication> application;
    if (printing) {
        // Must happen before QGuiApplication is constructed, which reads the variable. A platform
        // the caller has set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString dataRoot;
    // The option may stand anywhere; it is removed with its value so that the command words come
    // first again.
    const qsizetype rootAt = args.indexOf(QStringLiteral("--data-root"));
    if (rootAt >= 0) {
        if (rootAt + 1 >= args.size()) {
            err << "ftconfig-cli: --data-root needs a directory" << Qt::endl;
            return 2;
        }
        dataRoot = args.at(rootAt + 1);
        args.remove(rootAt, 2);
    }
    if (args.isEmpty() || args.first() == QLatin1String("help") ||
        args.first() == QLatin1String("--help")) {
        if (args.contains(QLatin1String("--man")))
            CliDocs::writeManPage(out);
        else if (args.contains(QLatin1String("--bash-completion")))
            CliDocs::writeBashCompletion(out);
        else
            CliDocs::writeUsage(out);
        // Help that was asked for is a success; a call without arguments is a usage error.
        return args.isEmpty() ? 2 : 0;
    }

    // The registered command whose words match the longest prefix of the arguments.
    const CliCommand *best = nullptr;
    for (const CliCommand &c : CliRegistration::commands()) {
        // Also keeps std::equal from reading past the end of args.
        if (c.words.size() > args.size())
            continue;
        if (!std::equal(c.words.begin(), c.words.end(), args.begin()))
            continue;
        if (!best || c.words.size() > best->words.size())
            best = &c;
    }
    if (!best) {
        err << "ftconfig-cli: unknown command: " << args.join(QLatin1Char(' ')) << Qt::endl;
        CliDocs::writeUsage(err);
        return 2;
    }
    // init-dataroot is exempt from this lookup. If no path file is found, dataRoot stays empty and
    // the command still runs.
    if (dataRoot.isEmpty() && best->words.first() != QLatin1String("init-dataroot")) {
        // The data root the program itself would use.
        if (const QString folder = FindPathFileFolder(QDir::currentPath()); !folder.isEmpty()) {
            const PathFileResult pathFile = ReadPathFile(folder);
            const QString problem = pathFile.ok ? DataRootProblem(pathFile) : pathFile.message;
            if (!problem.isEmpty()) {
                err << "ftconfig-cli: " << problem << Qt::endl;
                return 2;
            }
            if (!pathFile.dataPath.isEmpty())
                dataRoot = LegacyPath::resolve(pathFile.dataPath);
        }
    }
    if (!dataRoot.isEmpty())
        dataRoot = QDir::cleanPath(QFileInfo(dataRoot).absoluteFilePath());

    // Every change the command makes is journalled under its name.
    JournalContext::setCurrent(JournalContext::fromSystem(
        {}, QStringLiteral("ftconfig-cli ") + best->words.join(QLatin1Char(' '))));
    CliContext context{dataRoot, CliArgs(args.mid(best->words.size())), out, err};
    // The files a command writes for a folder are journalled in that folder.
    static DataPaths journalPaths;
    // A folder that cannot be resolved is passed over silently here; a command that calls
    // cliFolderPaths itself, as print does, reports it.
    if (context.args.all().contains(QStringLiteral("--folder")) &&
        cliFolderPaths(context, journalPaths).isEmpty())
        ChangeJournal::journalFileSaves(journalPaths);
    return best->run(context);
}
