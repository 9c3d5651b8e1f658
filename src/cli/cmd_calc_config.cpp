// calc-config dump / rewrite: the calculation base configuration set of one data folder.
#include "calcconfig/calc_config_json.h"
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "calcconfig/calc_config_write_report.h"
#include "calcconfig/write_calc_config.h"
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "cli/console_message_port.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/folder_table.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// Reads the set of --folder N; false (with the message printed) on bad arguments.
bool readSet(CliContext &ctx, ConfigState &state, DataPaths &paths, int &status)
{
    // On a failure, status takes what fail() returns and the caller passes it on as the command's
    // result; on success it keeps the caller's value.
    if (ctx.dataRoot.isEmpty()) {
        status = ctx.fail(u"calc-config needs --data-root DIR"_s);
        return false;
    }
    bool ok = false;
    const int folder = ctx.args.value(u"--folder"_s).toInt(&ok);
    // Text that is no number, such as "abc", fails through ok, while a number such as 12 fails the
    // range test; both get the same message.
    if (!ok || !IsFolderNumber(folder)) {
        status = ctx.fail(u"calc-config needs --folder N with N from 1 to 11"_s);
        return false;
    }
    paths = ctx.dataPaths();
    // The folder number goes into the state before ActivateFolderPaths, which works from
    // state.folder. The range check above also means the narrowing to qint16 loses nothing.
    state.folder.Firmenordner = qint16(folder);
    ActivateFolderPaths(paths, state.folder);
    ConsoleMessagePort port(ctx.err, MessagePort::Answer::No);
    ReadCalcConfig(state.calc, paths, cliConfigReaderTexts(u"calc-config"_s), port);
    return true;
}

int dump(CliContext &ctx)
{
    ConfigState state;
    DataPaths paths;
    int status = 0;
    if (!readSet(ctx, state, paths, status))
        return status;
    ctx.printJson(QJsonDocument(calcConfigToJson(state.calc)));
    return 0;
}

int rewrite(CliContext &ctx)
{
    ConfigState state;
    DataPaths paths;
    int status = 0;
    if (!readSet(ctx, state, paths, status))
        return status;
    ConsoleMessagePort port(ctx.err, MessagePort::Answer::No);
    // The state goes back to the firm folder exactly as readSet filled it, so any change in the
    // files comes from the reader and the writer, not from this command.
    const CalcConfigWriteResult result = WriteCalcConfig(state.calc, paths.FirmFolder);
    reportCalcConfigWrite(result, DialogTexts(), port);
    // The report above runs for failed writes too; this message then adds the names of the failed
    // files in one comma-separated line.
    if (!result.ok())
        return ctx.fail(u"could not write "_s + result.failedFiles.join(u", "_s));
    return 0;
}

// The handler has internal linkage, so the pointer held by this object is what makes the command
// reachable from outside.
const CliRegistration dumpReg{CliCommand{
    {u"calc-config"_s, u"dump"_s},
    u"--folder N"_s,
    u"print every setting of the calculation base files 01-07 of data folder N (1-11) as JSON"_s,
    &dump}};

const CliRegistration rewriteReg{CliCommand{
    {u"calc-config"_s, u"rewrite"_s},
    u"--folder N"_s,
    u"read the calculation base files of data folder N (1-11) and write them back normalised"_s,
    &rewrite}};

} // namespace
