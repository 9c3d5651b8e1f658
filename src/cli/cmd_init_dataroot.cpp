/*
 * Builds a data root in the first positional argument or, without one, in the directory given by
 * --data-root; the work itself is left to DataRootSetup::InitDataRoot.
 */
#include "admin/data_root_setup.h"
#include "cli/cli_command.h"

#include <QDir>
#include <QFileInfo>

namespace {

int initDataRoot(CliContext &context)
{
    // Naming --sources keeps its value from being taken as the target directory.
    const QStringList positional = context.args.positional({QStringLiteral("--sources")});
    QString target = positional.value(0, context.dataRoot);
    if (target.isEmpty())
        return context.fail(QStringLiteral("init-dataroot needs a directory"));
    // The setup and the final message get the same absolute path: "a/../b" started in /home
    // becomes "/home/b".
    target = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    const QString sources =
        context.args.value(QStringLiteral("--sources"), DataRootSetup::embeddedSources());
    const DataRootSetup::Result result =
        DataRootSetup::InitDataRoot(target, sources, context.args.has(QStringLiteral("--force")));
    if (!result.ok)
        return context.fail(result.error);
    // Reached on success only; a failed setup reports its error without the steps.
    for (const QString &step : result.steps)
        context.err << step << Qt::endl;
    context.out << "data root ready: " << target << Qt::endl;
    return 0;
}

const CliRegistration registration{CliCommand{
    {QStringLiteral("init-dataroot")},
    QStringLiteral("DIR [--force] [--sources DATA_DIR]"),
    QStringLiteral("Build a complete data root in DIR from the installed sources; refuses an "
                   "existing data root unless --force."),
    &initDataRoot}};

} // namespace
