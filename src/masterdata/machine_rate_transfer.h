#pragma once

#include "masterdata/db_error.h"
#include "masterdata/table_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class DatabaseConnection;
class DialogTexts;
class MessagePort;
class Progress;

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
    int count = 0;             // target records updated or added
    int withoutNumber = 0;     // records passed over: no machine number, no match
    bool cancelled = false;    // mode "all" stopped by the user after `done` rows
    qint64 done = 0;           // rows of the list visited (mode "all")
    qint64 total = 0;          // rows of the list (mode "all")
    QStringList skippedFields; // target fields the database lacks
    // Records left out because a stored number or a rate lies beyond single
    // precision (calculationProblem); the run goes on with the next record.
    struct LeftOut
    {
        QString id;
        QString number; // Masch_Nr
        QString reason;
    };
    QList<LeftOut> leftOut;
    DbError error; // the run could not be done (nothing written)
};

// One transfer for one target. records is the record list in list order;
// current is the row of the current record (empty: none). In mode Single only
// that row is transferred; in mode All every row, with progress about every
// hundredth of the list. A record without a machine number (empty or one
// blank) that matches no target record adds nothing and is counted in
// withoutNumber; the run goes on with the next. One transaction: a failure writes nothing; a
// cancel keeps the records transferred before it (a new run completes them).
Result transfer(DatabaseConnection &db, Target target, Mode mode, const QList<TableRecord> &records,
                std::optional<int> current, int maintenanceMode, Progress &progress);

// Mode All on the machine cost records as the database holds them, read one
// at a time in list order (machine number, then storage order) instead of
// from a list the caller holds: the same run as transfer() in mode All with
// that list, in the memory of one record.
Result transferAll(DatabaseConnection &db, Target target, int maintenanceMode, Progress &progress);

// Mode All into both tables in one read of the machine cost records and one
// transaction (both tables change, or neither): results[0] for the injection
// moulding machines, results[1] for the production machines, each as
// transferAll() gives it. A failure sets the error of both.
std::array<Result, 2> transferAllTargets(DatabaseConnection &db, int maintenanceMode,
                                         Progress &progress);

// The closing message of a target's run: count, C301/50, the target's name,
// C301/51; a line with the records passed over for want of a machine number;
// after a cancel, a line saying how far the run came; then the records left
// out, one line each.
// Title "VARENO-" C301/49.
QString closingText(const Result &result, Target target, const DialogTexts &texts);

// transfer_SPR and transfer_maschine: the transfer followed by its closing
// message. No message when mode Single has no current record, or the run
// failed (the error then is reported with the title "VARENO-Error"). A caller
// that runs both does not start the second after a cancel of the first.
Result transfer_SPR(DatabaseConnection &db, Mode mode, const QList<TableRecord> &records,
                    std::optional<int> current, int maintenanceMode, const DialogTexts &texts,
                    MessagePort &port, Progress &progress);
Result transfer_maschine(DatabaseConnection &db, Mode mode, const QList<TableRecord> &records,
                         std::optional<int> current, int maintenanceMode, const DialogTexts &texts,
                         MessagePort &port, Progress &progress);

} // namespace MachineRateTransfer
