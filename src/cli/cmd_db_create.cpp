/*
 * Creates the folder of a data set if needed, then its databases and tables, and prints where they
 * are. The steps depend on each other: the paths must be known before the folder can be made, and
 * the folder must exist before files can be placed in it. A failure in any step ends the command
 * without JSON.
 */
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "masterdata/database_setup.h"
#include "store/legacy_path.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

int dbCreate(CliContext &context)
{
    DataPaths state;
    if (const QString problem = cliFolderPaths(context, state); !problem.isEmpty())
        return context.fail(problem);
    if (!LegacyPath::makePath(state.FirmFolder))
        return context.fail(u"cannot create the folder "_s + LegacyPath::resolve(state.FirmFolder));
    // Filled by createFolderDatabases through the pointer and printed below as "tablesCreated".
    QStringList created;
    if (const DbError e = DatabaseSetup::createFolderDatabases(state, &created); !e.ok())
        return context.fail(e.message);
    context.printJson(QJsonDocument(QJsonObject{
        {u"masterDatabase"_s, LegacyPath::resolve(state.MasterDatabasePath)},
        {u"projectDatabase"_s, LegacyPath::resolve(state.ProjectDatabasePath)},
        {u"documentDatabase"_s, LegacyPath::resolve(state.DocumentDatabasePath)},
        {u"tablesCreated"_s, QJsonArray::fromStringList(created)},
    }));
    return 0;
}

const CliRegistration reg{{{u"db"_s, u"create"_s},
                           u"--folder N"_s,
                           u"create the databases of data folder N with every missing table"_s,
                           &dbCreate}};

} // namespace
