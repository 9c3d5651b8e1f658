#pragma once

#include "masterdata/db_error.h"
#include "masterdata/table_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DatabaseConnection;
class DialogTexts;
class MessagePort;

// Writes the calculated rates of machine cost records into the machine tables
// of the calculation program: injection moulding machines (flag in position 3
// set) into SpritzgiessMaschinen1, all others into Fertigung_Maschinen.
namespace MachineRateTransfer {

enum class Target { InjectionMachines, ProductionMachines };
enum class Mode { Single, All };

std::optional<Mode> modeFromText(const QString &text); // "single" or "all"
QString targetTable(Target target);

struct Result
{
    int count = 0;                     // target records updated or added
    bool stoppedAtEmptyNumber = false; // mode "all" ended at an empty machine number
    QStringList skippedFields;         // target fields the database lacks
    DbError error;                     // the run could not be done (nothing written)
};

// One transfer for one target. records is the record list in list order;
// current is the row of the current record (empty: none). In mode Single only
// that row is transferred; in mode All every row, ending this target's run at
// a row with an empty machine number that has no match. All in one transaction.
Result transfer(DatabaseConnection &db, Target target, Mode mode, const QList<TableRecord> &records,
                std::optional<int> current, int maintenanceMode);

// transfer_SPR and transfer_maschine: the transfer followed by its closing
// message (title "VARENO-" C301/49; count, C301/50, target name, C301/51).
// No message when mode Single has no current record, or the run failed (the
// error then is reported with the title "VARENO-Error").
Result transfer_SPR(DatabaseConnection &db, Mode mode, const QList<TableRecord> &records,
                    std::optional<int> current, int maintenanceMode, const DialogTexts &texts,
                    MessagePort &port);
Result transfer_maschine(DatabaseConnection &db, Mode mode, const QList<TableRecord> &records,
                         std::optional<int> current, int maintenanceMode, const DialogTexts &texts,
                         MessagePort &port);

} // namespace MachineRateTransfer
