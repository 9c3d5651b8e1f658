/*
 * Makes the master tables printable without their window. The source describes the page, and build
 * opens the table of the requested slot in a model of its own and adds settings named after that
 * table. ftPrints_c300 offers both as one entry.
 */
#include "windows/c300/c300_print.h"

#include "calcconfig/config_state.h"
#include "grid/print_entry.h"
#include "grid/print_source.h"
#include "masterdata/database_schema.h"
#include "masterdata/master_table_model.h"

using namespace Qt::StringLiterals;

// The C300 window prints with this same object, so a change here alters both ways of printing.
const PrintSources::Source C300::PrintSource{.key = u"Stammdaten"_s,
                                             .jobName = PrintSources::SetupJobName,
                                             .form = PrintSources::HeaderForm::C,
                                             .dateForm = PrintSources::DateForm::Fixed,
                                             .orientation = PageOrientation::Landscape,
                                             .setAtPrintKey = true};

namespace {

// A master table as its window prints it: job name and header with the
// table's name, the layout the print key gives.
StandalonePrintSources::Grid build(const StandalonePrintSources::Inputs &in, QString &error)
{
    StandalonePrintSources::Grid grid;
    const TableSchema *table = DatabaseSchema::tableBySlot(in.slot);
    // On failure the reason goes into error and the grid is returned without a model; the same
    // holds for a table that does not open.
    if (!table) {
        error = u"Stammdaten needs --slot S with a table slot 1-10 or 12-15"_s;
        return grid;
    }
    auto model = std::make_unique<MasterTableModel>();
    const QStringList labels = MasterTableModel::labelsFor(in.config, table->labelTable);
    if (const DbError opened = model->open(in.paths, in.slot, labels, in.decimal()); !opened.ok()) {
        error = opened.message;
        return grid;
    }
    grid.settings = EditorPrint::settingsFor(C300::PrintSource, u"Setup: "_s + table->name,
                                             in.config, in.look, table->name);
    // The model is handed over to the grid, which keeps it after this function ends.
    grid.model = std::move(model);
    return grid;
}

} // namespace

QList<PrintEntry> ftPrints_c300()
{
    return {{&C300::PrintSource, build}};
}
