/*
 * Prints the user accounts as JSON without creating the account file. If that file is missing the
 * reader uses the template, and "fromTemplate" in the output tells which of the two was read.
 * Messages from the reader are recorded, and any message or an incomplete file ends the command
 * before output.
 */
#include "cli/cli_command.h"
#include "cli/recording_message_port.h"

#include "store/data_paths.h"
#include "store/user_store.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

// Reads the account store as start-up does, without creating the account file
// when it is missing (the template is shown instead).
int dumpUsers(CliContext &context)
{
    if (!context.dataRoot.isEmpty() && !QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);
    const DataPaths state = context.dataPaths();

    RecordingMessagePort port;
    UserStore store;
    const UserStoreReadResult read =
        ReadUserStore(store, state.DataPath, port, MissingAccountFile::ReadTemplateOnly);
    // Comes before the completeness test, so the reader's own message wins over the general one
    // below.
    if (!port.messages.isEmpty())
        return context.fail(read.path + QStringLiteral(": ") + port.messages.first());
    // A file cut short is refused as a whole; no partial list of accounts is printed.
    if (!read.complete)
        return context.fail(read.path + QStringLiteral(": the file ends before its last item"));

    QJsonObject json = userStoreToJson(store);
    json.insert(QStringLiteral("file"), read.path);
    json.insert(QStringLiteral("fromTemplate"),
                read.outcome == UserStoreReadResult::Outcome::ReadTemplate);
    context.printJson(QJsonDocument(json));
    return 0;
}

const CliRegistration reg{CliCommand{
    {QStringLiteral("dump"), QStringLiteral("users")},
    QString(),
    QStringLiteral("the user accounts store (VQ_INIT\\vareno_10.cfg, or the template when it is "
                   "missing) as JSON"),
    &dumpUsers}};

} // namespace
