// ftconfig-cli registry get ROOT KEY VALUE: one value of the settings store
// that stands in for the registry (VQ_INIT\registry.cfg), as GetKeyValue reads it.
#include "cli/cli_command.h"
#include "help/settings_store.h"
#include "store/data_paths.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

// Looks up one value and prints it with the three words that named it, so the output can be
// understood without the command line.
int registryGet(CliContext &context)
{
    // Asked before the directory check, so a missing option gets its own message.
    if (context.dataRoot.isEmpty())
        return context.fail(QStringLiteral("registry get needs --data-root DIR"));
    if (!QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);
    // No option with a value is announced here, unlike in commands that take --folder or
    // --sources.
    const QStringList words = context.args.positional({});
    // Exactly three words make the indexes 0 to 2 below valid. A key containing spaces must reach
    // the program as one quoted argument.
    if (words.size() != 3)
        return context.fail(QStringLiteral("registry get needs ROOT KEY VALUE"));
    QString value;
    // The return value decides, not the text: an empty value reported as found is printed as such.
    if (!SettingsStore::GetKeyValue(context.dataPaths().DataPath, words[0], words[1], words[2],
                                    value))
        return context.fail(QStringLiteral("no value ") + words[2] + QStringLiteral(" in ") +
                            words[0] + QLatin1Char('\\') + words[1]);
    context.printJson(QJsonDocument(QJsonObject{
        {QStringLiteral("root"), words[0]},
        {QStringLiteral("key"), words[1]},
        {QStringLiteral("value"), words[2]},
        {QStringLiteral("data"), value},
    }));
    return 0;
}

// Both words must match in main, which strips them and leaves ROOT KEY VALUE as arguments.
const CliRegistration reg{CliCommand{{QStringLiteral("registry"), QStringLiteral("get")},
                                     QStringLiteral("ROOT KEY VALUE"),
                                     QStringLiteral("one value of the settings store "
                                                    "VQ_INIT\\registry.cfg (a text, or a number "
                                                    "as decimal digits)"),
                                     &registryGet}};

} // namespace
