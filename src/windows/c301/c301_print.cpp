/*
 * Supplies the two machine cost printouts for printing without an open window. Each source is
 * paired with a builder that receives the configuration, the look and the database paths, and
 * returns a grid made of a model and its print settings. The list builder prints the whole table
 * through a table model; the detail builder reads one record, calculates its sheet and fills a
 * plain model from the sheet's grid. On failure a builder sets the error text and returns a grid
 * without a model.
 */
#include "windows/c301/c301_print.h"

#include "calcconfig/config_state.h"
#include "grid/editor_grid_fill.h"
#include "grid/grid_model.h"
#include "grid/print_entry.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/master_table_model.h"
#include "masterdata/table_records.h"
#include "windows/c301/machine_cost_sheet.h"

using namespace Qt::StringLiterals;

const PrintSources::Source MachineCostSheet::ListPrint{.key = u"Stammdaten_Maschinen"_s,
                                                       .jobName = PrintSources::SetupJobName,
                                                       .form = PrintSources::HeaderForm::C,
                                                       .dateForm = PrintSources::DateForm::System,
                                                       .orientation = PageOrientation::Portrait,
                                                       .setAtPrintKey = true};
const PrintSources::Source MachineCostSheet::DetailPrint{.key = u"Stammdaten_Maschinen_Detail"_s,
                                                         .jobName = PrintSources::SetupJobName,
                                                         .form = PrintSources::HeaderForm::C,
                                                         .dateForm = PrintSources::DateForm::System,
                                                         .orientation = PageOrientation::Portrait,
                                                         .setAtPrintKey = true};

namespace {

// The machine cost list as the machine cost window prints it.
StandalonePrintSources::Grid buildList(const StandalonePrintSources::Inputs &in, QString &error)
{
    StandalonePrintSources::Grid grid;
    const TableSchema &table = MachineCostRecords::table();
    auto model = std::make_unique<MasterTableModel>();
    const QStringList labels = MasterTableModel::labelsFor(in.config, table.labelTable);
    // The open model is needed first: when the table can't be opened, the message goes out in
    // error and the grid goes back empty, without settings.
    if (const DbError opened = model->open(in.paths, table, labels, in.decimal()); !opened.ok()) {
        error = opened.message;
        return grid;
    }
    grid.settings = EditorPrint::settingsFor(MachineCostSheet::ListPrint, u"Setup: "_s + table.name,
                                             in.config, in.look, table.name);
    // The grid takes over the model, so it lives on after this function returns.
    grid.model = std::move(model);
    return grid;
}

// The calculation grid of one machine cost record, without column headers,
// with the margins the grid has and the print key's landscape page.
StandalonePrintSources::Grid buildDetail(const StandalonePrintSources::Inputs &in, QString &error)
{
    StandalonePrintSources::Grid grid;
    bool numeric = false;
    // Blanks around the ID are dropped, so " 12 " gives 12; an empty or non-numeric ID leaves
    // numeric false and ends here, before a database is opened.
    const qint64 id = in.id.trimmed().toLongLong(&numeric);
    if (!numeric) {
        error = u"Stammdaten_Maschinen_Detail needs --id ID of a machine cost record"_s;
        return grid;
    }
    DatabaseConnection db(in.paths, DatabaseKind::Master, DatabaseConnection::Access::ReadOnly);
    if (!db.isOpen()) {
        error = db.error().message;
        return grid;
    }
    const TableSchema &table = MachineCostRecords::table();
    std::optional<qint64> rowId;
    // A failed search and a search without a hit are told apart: the first returns an error, the
    // second succeeds but leaves rowId empty, which the next check reports with the ID.
    if (const DbError found = TableRecords::findFirst(db, table, u"ID"_s, id, rowId); !found.ok()) {
        error = found.message;
        return grid;
    }
    if (!rowId) {
        error = u"no machine cost record with ID "_s + in.id.trimmed();
        return grid;
    }
    TableRecord record(table, in.decimal());
    if (const DbError read = TableRecords::read(db, table, *rowId, record); !read.ok()) {
        error = read.message;
        return grid;
    }
    MachineCostSheet::Sheet sheet;
    // The maintenance mode must be set before load(), because load() calculates the rates at once
    // and the mode goes into that calculation.
    sheet.maintenanceMode = in.config.calc.Wartungskosten;
    sheet.load(record);
    auto model = std::make_unique<GridModel>();
    // The cells are read once, here: the sheet goes with this function.
    const EditorGrid declared = MachineCostSheet::grid(sheet, in.config, in.texts);
    EditorGridFill::fill(*model, declared, {in.config.layout.Schriftgroesse, in.look.BaseColor});
    grid.settings = EditorPrint::settingsFor(MachineCostSheet::DetailPrint,
                                             MachineCostSheet::printTitle(in.texts), in.config,
                                             in.look, MachineCostSheet::printJobSuffix(in.texts));
    // These three settings replace what settingsFor() has put in, so they have to come after it.
    grid.settings.margins = PrintMargins{};
    grid.settings.columnHeaders = false;
    grid.settings.columnWidthsTwips =
        EditorPrint::shareWidths(declared, MachineCostSheet::DetailWidthTwips);
    grid.model = std::move(model);
    return grid;
}

} // namespace

QList<PrintEntry> ftPrints_c301()
{
    return {{&MachineCostSheet::ListPrint, buildList},
            {&MachineCostSheet::DetailPrint, buildDetail}};
}
