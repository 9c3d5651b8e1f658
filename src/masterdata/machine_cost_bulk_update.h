#pragma once

#include "masterdata/db_error.h"
#include "store/write_result.h"

#include <QString>

#include <array>
#include <optional>

class DatabaseConnection;
class DialogTexts;
class MessagePort;
class Progress;
struct TableLayoutSettings;

// Sets up to fifteen inputs of every machine cost record to one value each:
// the depreciation periods and hours of the five shift models, interest,
// rent, water and electricity price and, in maintenance mode 1, maintenance.
namespace MachineCostBulkUpdate {

inline constexpr int MaxRows = 15;

struct Row
{
    QString field;
    int decimals;        // as the panel shows the value
    bool thousands;      // thousands separators in the panel
    bool checkedAtStart; // check mark set whenever the panel opens
};

// The fifteen rows in panel order.
const std::array<Row, MaxRows> &rows();
// 15 rows in maintenance mode 1, 14 in mode 0 (no maintenance row).
int rowCount(int maintenanceMode);
// The label of a panel row (1-based), built from the dialog texts.
QString rowLabel(int row, const DialogTexts &texts, const QString &waehrungsAnzeige);

struct Result
{
    qint64 count = 0;       // records updated
    qint64 total = 0;       // records of the table
    bool cancelled = false; // stopped by the user after count records
    DbError error;          // nothing was written when set
};

// Apply: every record gets the value of every marked row (rows beyond the
// row count of the maintenance mode count as unmarked). values are the bulk
// update values 1 … 15 (C310Autowerte), written as single precision. The
// records are updated in storage order, a slice of about a hundredth of them
// per statement, with progress after each slice. One transaction: a failure
// changes no record; a cancel keeps the slices updated before it (setting
// the same values again completes the run).
Result apply(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
             const std::array<float, MaxRows> &values, int maintenanceMode, Progress &progress);

// The closing message of apply: count and C301/27; after a cancel, a second
// line saying how far the run came. Title "VARENO-" C301/26.
QString closingText(const Result &result, const DialogTexts &texts);

// Apply followed by its message (title "VARENO-" C301/26, closingText);
// a failure is reported with the title "VARENO-Error".
Result applyWithMessage(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
                        const std::array<float, MaxRows> &values, int maintenanceMode,
                        const DialogTexts &texts, MessagePort &port, Progress &progress);

// The values the panel shows when it opens: the remembered bulk update
// values 1 … 15 (C310Autowerte of the table layout settings).
std::array<float, MaxRows> rememberedValues(const TableLayoutSettings &layout);

// Datensichern: the panel values of rows 1 … n (n of the maintenance mode)
// become the bulk update values 1 … n, and the table layout settings file
// below the data root is written. A failed write leaves the old file whole.
WriteResult Datensichern(const std::array<float, MaxRows> &panelValues, int maintenanceMode,
                         TableLayoutSettings &layout, const QString &dataPath);

struct PanelResult
{
    Result update;
    std::optional<WriteResult> kept; // the write of the values; empty when not (or no longer) kept
};

// The update of every record followed by Datensichern, so that the records
// and the remembered values change together: the records are updated, the
// values kept, then the update is committed. A failed update keeps no value;
// a failed write of the values takes the update back (update.error says so);
// a failed commit writes the values remembered before back. A cancel keeps
// the values with the records updated before it.
PanelResult applyAndKeep(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
                         const std::array<float, MaxRows> &panelValues, int maintenanceMode,
                         TableLayoutSettings &layout, const QString &dataPath, Progress &progress);

// Apply (Com_Aktualisieren): applyAndKeep with its messages: a failed write of
// the values (nothing changed), a failed update, or the closing message.
Result applyPanel(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
                  const std::array<float, MaxRows> &panelValues, int maintenanceMode,
                  TableLayoutSettings &layout, const QString &dataPath, const DialogTexts &texts,
                  MessagePort &port, Progress &progress);

} // namespace MachineCostBulkUpdate
