/*
 * Builds printable grids straight from the configuration, the texts and the master database,
 * without opening the windows that normally show them. build() picks a source by its key and
 * returns a model together with its print settings; the master table and machine sources have
 * their own functions, the others fill a plain GridModel in place. Each source fills its model
 * before the print settings are completed. Failures are reported through the error string.
 */
#include "editors/printing/standalone_print_sources.h"

#include "calcconfig/config_state.h"
#include "editors/c04/user_list_grid.h"
#include "editors/c200/c200_mappings.h"
#include "editors/c301/machine_cost_sheet.h"
#include "editors/c400/config_texts_grid.h"
#include "editors/framework/editor_grid_fill.h"
#include "editors/framework/grid_model.h"
#include "editors/framework/print_source.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/master_table_model.h"
#include "masterdata/table_records.h"
#include "print/print_sources.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace StandalonePrintSources {

namespace {

const QString C200Key = u"C200_FTConfig_CFG"_s;
const QString UserListKey = u"userlist"_s;
const QString TextsKey = u"Dialogtexte"_s;
const QString MasterKey = u"Stammdaten"_s;
const QString MachineListKey = u"Stammdaten_Maschinen"_s;
const QString MachineDetailKey = u"Stammdaten_Maschinen_Detail"_s;
// The width the user list and the dialog text editor open with.
constexpr int UserListWidthTwips = 17000;
// Used for both the C200 grid and the dialog texts.
constexpr int EditorWidthTwips = 10500;
// The calculation grid as a landscape page holds it.
constexpr int DetailWidthTwips = 15500;

// Column widths as the window shows them at its opening width: shares of the
// grid's width less its margin.
QList<int> shareWidths(const EditorGrid &grid, int windowWidthTwips)
{
    // A maximum of 0 means no limit. With a window of 10500, no limit and a margin of 500, a share
    // of 0.25 gives 0.25 * 10000 = 2500 twips. Each column is rounded by itself, so the sum may
    // miss the full width by a few twips.
    int width = windowWidthTwips;
    if (grid.maxWidthTwips > 0)
        width = qMin(width, grid.maxWidthTwips);
    QList<int> widths;
    for (double share : grid.columnShares)
        widths.append(qRound(share * (width - grid.shareMarginTwips)));
    return widths;
}

// A master table as its window prints it: job name and header with the
// table's name, the layout the print key gives.
Grid masterTable(const Inputs &in, QString &error)
{
    Grid grid;
    const TableSchema *table = DatabaseSchema::tableBySlot(in.slot);
    if (!table) {
        error = u"Stammdaten needs --slot S with a table slot 1-10 or 12-15"_s;
        return grid;
    }
    // The model is handed to the grid only at the end, after it has opened, so an early return
    // carries the error without a half-opened model.
    auto model = std::make_unique<MasterTableModel>();
    const QStringList labels = MasterTableModel::labelsFor(in.config.calc, table->labelTable);
    const QString separator = in.config.calc.Dezimaltrennung;
    const DbError opened =
        model->open(in.program, in.slot, labels, separator.isEmpty() ? u',' : separator.at(0));
    if (!opened.ok()) {
        error = opened.message;
        return grid;
    }
    grid.settings = EditorPrint::settingsFor(MasterKey, u"Setup: "_s + table->name, in.config,
                                             in.program, table->name);
    grid.model = std::move(model);
    return grid;
}

// Only the first character of the configured separator counts, and an empty setting means a comma.
// The empty test has to come first, because at(0) needs a character to read.
QChar decimalOf(const Inputs &in)
{
    const QString separator = in.config.calc.Dezimaltrennung;
    return separator.isEmpty() ? u',' : separator.at(0);
}

// The machine cost list as the machine cost window prints it.
Grid machineList(const Inputs &in, QString &error)
{
    Grid grid;
    // The table comes from the records' own schema instead of a slot, so there is no missing table
    // to handle here.
    const TableSchema &table = MachineCostRecords::table();
    auto model = std::make_unique<MasterTableModel>();
    const QStringList labels = MasterTableModel::labelsFor(in.config.calc, table.labelTable);
    if (const DbError opened = model->open(in.program, table, labels, decimalOf(in));
        !opened.ok()) {
        error = opened.message;
        return grid;
    }
    grid.settings = EditorPrint::settingsFor(MachineListKey, u"Setup: "_s + table.name, in.config,
                                             in.program, table.name);
    grid.model = std::move(model);
    return grid;
}

// The calculation grid of one machine cost record, without column headers,
// with the margins the grid has and the print key's landscape page.
Grid machineDetail(const Inputs &in, QString &error)
{
    Grid grid;
    // The conversion clears this flag for an empty, non-numeric or out-of-range ID. " 17 " passes
    // as 17, since blanks around it are trimmed first.
    bool numeric = false;
    const qint64 id = in.id.trimmed().toLongLong(&numeric);
    if (!numeric) {
        error = u"Stammdaten_Maschinen_Detail needs --id ID of a machine cost record"_s;
        return grid;
    }
    // Read-only access is enough, as the record is only looked up and read. The connection must
    // stay open until TableRecords::read is done.
    DatabaseConnection db(in.program, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
    if (!db.isOpen()) {
        error = db.error().message;
        return grid;
    }
    const TableSchema &table = MachineCostRecords::table();
    // Two outcomes are kept apart: a failed search reports the database's message, while a search
    // that succeeds but leaves this empty means that no record has the ID.
    std::optional<qint64> rowId;
    if (const DbError found = TableRecords::findFirst(db, table, u"ID"_s, id, rowId); !found.ok()) {
        error = found.message;
        return grid;
    }
    if (!rowId) {
        error = u"no machine cost record with ID "_s + in.id.trimmed();
        return grid;
    }
    TableRecord record(table, decimalOf(in));
    if (const DbError read = TableRecords::read(db, table, *rowId, record); !read.ok()) {
        error = read.message;
        return grid;
    }
    MachineCostSheet::Sheet sheet;
    sheet.maintenanceMode = in.config.calc.Wartungskosten;
    sheet.load(record);
    auto model = std::make_unique<GridModel>();
    // The cells are read once, here: the sheet goes with this function.
    const EditorGrid declared = MachineCostSheet::grid(sheet, in.config.calc, in.texts);
    EditorGridFill::fill(*model, declared, {in.config.layout.Schriftgroesse, in.program.BaseColor});
    grid.settings =
        EditorPrint::settingsFor(MachineDetailKey, MachineCostSheet::printTitle(in.texts),
                                 in.config, in.program, MachineCostSheet::printJobSuffix(in.texts));
    // These settings replace what settingsFor() returned, so they must follow that call; an
    // earlier assignment would be lost with the whole settings object.
    grid.settings.margins = PrintMargins{};
    grid.settings.columnHeaders = false;
    grid.settings.columnWidthsTwips = shareWidths(declared, DetailWidthTwips);
    grid.model = std::move(model);
    return grid;
}

} // namespace

// The error texts of build() list these keys in this order. A key added here needs its branch in
// build(), and a new branch needs its key here.
QStringList keys()
{
    return {C200Key, TextsKey, MasterKey, MachineListKey, MachineDetailKey, UserListKey};
}

// The error string is written only on failure, so the caller should pass it in empty. It is also
// the sign to test, not the model: an unknown key or a refused text group still returns a grid
// that holds a GridModel.
Grid build(const QString &key, const Inputs &in, QString &error)
{
    Grid grid;
    if (key == MasterKey)
        return masterTable(in, error);
    if (key == MachineListKey)
        return machineList(in, error);
    if (key == MachineDetailKey)
        return machineDetail(in, error);
    auto cells = std::make_unique<GridModel>();
    // The reference is taken before the pointer moves into the grid. It stays valid, because the
    // move passes on ownership and leaves the model object where it is.
    GridModel &model = *cells;
    grid.model = std::move(cells);
    if (key == C200Key) {
        // Runs before the grid is declared, since the declaration is built from the same
        // configuration and program state.
        C200::prepareForEditing(in.config, in.program);
        const EditorGrid declared = C200::grid(in.config, in.program, in.texts);
        EditorGridFill::fill(model, declared,
                             {in.config.layout.Schriftgroesse, in.program.BaseColor});
        // The sample cell's text colour follows the calculation settings and is put on column 2
        // after the general fill, so that it is the colour that stays.
        const C200::SampleCell sample = C200::sampleCell(in.config.calc);
        model.setForeground(C200::SampleRow, 2, sample.foreground);
        grid.settings =
            EditorPrint::settingsFor(key, C200::printTitle(in.texts), in.config, in.program);
        grid.settings.columnWidthsTwips = shareWidths(declared, EditorWidthTwips);
        return grid;
    }
    if (key == UserListKey) {
        UserListGrid::fill(model, in.users, in.texts, in.config.layout.Schriftgroesse);
        grid.settings = EditorPrint::settingsFor(key, UserListGrid::printTitle(in.texts), in.config,
                                                 in.program);
        grid.settings.abortMessage = in.texts.text(u"C00"_s, 9);
        grid.settings.columnWidthsTwips = UserListGrid::columnWidthsTwips(UserListWidthTwips);
        return grid;
    }
    if (key == TextsKey) {
        // The fill itself decides whether the group number is usable; when it gives false, no
        // print settings are made.
        if (!ConfigTextsGrid::fill(model, in.config, in.texts, in.group, in.program.BaseColor)) {
            error = u"Dialogtexte needs --group N with a text group 1-14, 20 or 22"_s;
            return grid;
        }
        grid.settings = EditorPrint::settingsFor(
            key, ConfigTextsGrid::printTitle(in.texts, in.group), in.config, in.program);
        grid.settings.columnWidthsTwips = ConfigTextsGrid::columnWidthsTwips(EditorWidthTwips);
        return grid;
    }
    // A key that the print sources know but that has no branch above gets a different message from
    // a key that nobody knows. Passing both values in one arg() call keeps a "%2" typed inside the
    // key from being replaced by the list.
    if (PrintSources::find(key))
        error = u"the print source %1 needs its window; the command line prints %2"_s.arg(
            key, keys().join(u", "_s));
    else
        error =
            u"unknown print source %1; the command line prints %2"_s.arg(key, keys().join(u", "_s));
    return grid;
}

} // namespace StandalonePrintSources
