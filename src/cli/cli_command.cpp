/*
 * Holds the list of commands and the helpers their handlers share: looking up arguments, deriving
 * the data paths, and printing results or failures. Commands enter the list while static objects
 * are constructed, before main looks them up.
 */
#include "cli/cli_command.h"

#include "store/data_paths.h"

namespace {

QList<CliCommand> &registry()
{
    // Created on first use, so a registration in another source file finds the list ready,
    // whatever the order of static initialisation. That order also decides the order of the
    // commands.
    static QList<CliCommand> commands;
    return commands;
}

} // namespace

bool CliArgs::has(const QString &flag) const
{
    return m_args.contains(flag);
}

QString CliArgs::value(const QString &option, const QString &fallback) const
{
    // The first occurrence counts. An option standing last has no value and gives the fallback.
    const qsizetype i = m_args.indexOf(option);
    if (i < 0 || i + 1 >= m_args.size())
        return fallback;
    return m_args.at(i + 1);
}

QStringList CliArgs::positional(const QStringList &optionsWithValue) const
{
    QStringList out;
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        const QString &a = m_args.at(i);
        // Skips the option and its value: with "--folder" listed, "--folder 3 list --all" leaves
        // "list". An option not listed here would leave its value among the positionals.
        if (optionsWithValue.contains(a)) {
            ++i;
            continue;
        }
        if (a.startsWith(QLatin1String("--")))
            continue;
        out.append(a);
    }
    return out;
}

DataPaths CliContext::dataPaths() const
{
    DataPaths paths;
    if (!dataRoot.isEmpty()) {
        paths.DataPath = dataRoot;
        // Either separator is accepted at the end: "D:\data" becomes "D:\data\", while "D:/data/"
        // stays.
        if (!paths.DataPath.endsWith(QLatin1Char('/')) &&
            !paths.DataPath.endsWith(QLatin1Char('\\')))
            paths.DataPath += QLatin1Char('\\');
    }
    return paths;
}

void CliContext::printJson(const QJsonDocument &doc) const
{
    out << QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
    out.flush();
}

int CliContext::fail(const QString &message) const
{
    // Returns the status, so a handler can end with "return context.fail(...)".
    err << "ftconfig-cli: " << message << Qt::endl;
    return 1;
}

CliRegistration::CliRegistration(CliCommand command)
{
    registry().append(std::move(command));
}

const QList<CliCommand> &CliRegistration::commands()
{
    return registry();
}
