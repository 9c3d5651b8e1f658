/*
 * Loads a data folder in dependent steps: paths and configuration, then the master database, then
 * the machine cost list. Later steps use members that earlier ones filled, so openDatabase needs
 * the paths from openFolder, and the list needs the open connection and the decimal separator. The
 * first failing step ends the run and hands its text to the caller.
 */
#include "cli/cli_master_data.h"

#include "calcconfig/read_calc_config.h"
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "masterdata/machine_cost_records.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"

using namespace Qt::StringLiterals;

QString CliMasterData::open(const CliContext &context, DatabaseConnection::Access access)
{
    if (QString problem = openFolder(context); !problem.isEmpty())
        return problem;
    if (QString problem = openDatabase(access); !problem.isEmpty())
        return problem;
    if (const DbError e = MachineCostRecords::readList(*db, records, decimalSeparator); !e.ok())
        return e.message;
    return {};
}

QString CliMasterData::openFolder(const CliContext &context)
{
    if (QString problem = cliFolderPaths(context, paths); !problem.isEmpty())
        return problem;
    // A missing configuration file keeps the defaults; nothing is asked.
    SilentMessagePort silent(MessagePort::Answer::No);
    ReadCalcConfig(config.calc, paths, DialogTexts(), silent);
    // Only the first character of the setting counts; the empty case is split off because at(0)
    // needs a non-empty text.
    decimalSeparator =
        config.calc.Dezimaltrennung.isEmpty() ? QChar(u',') : config.calc.Dezimaltrennung.at(0);
    // A setting of 1 gives mode 1 and every other value, such as 2, gives 0.
    maintenanceMode = config.calc.Wartungskosten == 1 ? 1 : 0;
    return {};
}

QString CliMasterData::openDatabase(DatabaseConnection::Access access)
{
    db = std::make_unique<DatabaseConnection>(paths, DatabaseKind::Master, access);
    // After a failed open the connection object stays in db, so a non-null db alone does not mean
    // an open database.
    if (!db->isOpen())
        return db->error().message;
    return {};
}
