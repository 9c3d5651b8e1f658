#include "cli/cli_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

void printUsage(QTextStream &out)
{
    out << "usage: ftconfig-cli [--data-root DIR] COMMAND ...\n\ncommands:\n";
    QList<CliCommand> commands = CliRegistration::commands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return a.words < b.words; });
    for (const CliCommand &c : commands)
        out << "  " << c.words.join(QLatin1Char(' ')) << (c.usage.isEmpty() ? "" : " ") << c.usage
            << "\n      " << c.summary << '\n';
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString dataRoot;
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
        printUsage(out);
        return args.isEmpty() ? 2 : 0;
    }

    // The registered command whose words match the longest prefix of the arguments.
    const CliCommand *best = nullptr;
    for (const CliCommand &c : CliRegistration::commands()) {
        if (c.words.size() > args.size())
            continue;
        if (!std::equal(c.words.begin(), c.words.end(), args.begin()))
            continue;
        if (!best || c.words.size() > best->words.size())
            best = &c;
    }
    if (!best) {
        err << "ftconfig-cli: unknown command: " << args.join(QLatin1Char(' ')) << Qt::endl;
        printUsage(err);
        return 2;
    }
    if (!dataRoot.isEmpty())
        dataRoot = QDir::cleanPath(QFileInfo(dataRoot).absoluteFilePath());

    CliContext context{dataRoot, CliArgs(args.mid(best->words.size())), out, err};
    return best->run(context);
}
