/*
 * Prints the stored access codes as JSON, with the codes masked by default. The reader is told to
 * leave a missing file missing, so the command does not create one. Its messages are collected in
 * a recording port, and a missing file or any recorded message ends the command before output.
 */
#include "cli/cli_command.h"
#include "cli/recording_message_port.h"

#include "store/access_codes.h"
#include "store/data_paths.h"
#include "store/installation_settings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The mask has eight characters whatever the code's length, so the output tells that a code is set
// but not how long it is.
QString shown(const QString &code, bool showSecrets)
{
    if (showSecrets || code.isEmpty())
        return code; // an empty code is worth seeing: it accepts no password
    return QStringLiteral("********");
}

// Reads the access code file without creating it. Codes are masked unless
// --show-secrets is given.
int dumpAccessCodes(CliContext &context)
{
    // An empty data root is let through; only one that was given and is no directory is refused.
    if (!context.dataRoot.isEmpty() && !QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);
    const DataPaths state = context.dataPaths();
    const bool showSecrets = context.args.has(QStringLiteral("--show-secrets"));

    RecordingMessagePort port;
    AccessCodeList list;
    const AccessCodeReadResult read =
        ReadAccessCodes(list, state.DataPath, InstallationSettings::defaults(), port,
                        MissingAccessCodeFile::LeaveMissing);
    // Tested before the recorded messages, so a missing file gets this text even if the reader
    // also left a message.
    if (read.outcome == AccessCodeReadResult::Outcome::NotFound)
        return context.fail(
            read.path +
            QStringLiteral(": access code file missing or empty (start-up creates it)"));
    // One message is enough to fail, and only the first is shown.
    if (!port.messages.isEmpty())
        return context.fail(read.path + QStringLiteral(": ") + port.messages.first());

    QJsonArray entries;
    // The entries are counted from 1, so element 0 of the JSON array is entry 1 of the list.
    for (int i = 1; i <= AccessCodeList::Size; ++i)
        entries.append(shown(list.entries[std::size_t(i)], showSecrets));
    const QJsonObject json{
        {QStringLiteral("file"), read.path},
        {QStringLiteral("ConfigurationPassword"), shown(list.ConfigurationPassword(), showSecrets)},
        {QStringLiteral("ServiceCode"), shown(list.ServiceCode(), showSecrets)},
        {QStringLiteral("AccessCodeList"), entries},
    };
    context.printJson(QJsonDocument(json));
    return 0;
}

const CliRegistration reg{CliCommand{
    {QStringLiteral("dump"), QStringLiteral("access-codes")},
    QStringLiteral("[--show-secrets]"),
    QStringLiteral("the access code list (VQ_INIT\\vareno_01.cfg) as JSON, codes masked unless "
                   "--show-secrets"),
    &dumpAccessCodes}};

} // namespace
