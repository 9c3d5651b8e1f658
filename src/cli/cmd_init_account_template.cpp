#include "cli/cli_command.h"

#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/user_store.h"

#include <QFileInfo>

namespace {

// Installs the account template of a new data root; the account file is then
// created from it at the first start. An existing template is left alone.
int initAccountTemplate(CliContext &context)
{
    if (context.dataRoot.isEmpty() || !QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);
    const DataPaths state = context.dataPaths();
    if (!LegacyPath::makePath(state.DataPath + QStringLiteral("VQ_INIT")))
        return context.fail(QStringLiteral("cannot create VQ_INIT below ") + context.dataRoot);
    const WriteResult result = WriteAccountTemplate(defaultTemplateStore(), state.DataPath);
    if (!result)
        return context.fail(result.path + QStringLiteral(": ") + result.error);
    context.out << result.path << Qt::endl;
    return 0;
}

const CliRegistration reg{CliCommand{
    {QStringLiteral("init"), QStringLiteral("account-template")},
    QString(),
    QStringLiteral("writes VQ_INIT\\vareno_00.cfg for a new data root (account 1 \"admin\", full "
                   "access); never replaces an existing one"),
    &initAccountTemplate}};

} // namespace
