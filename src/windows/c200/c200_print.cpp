/*
 * Prints the basic configuration without its window: build() makes the grid from the same
 * declaration as the editor and fills a model of its own with it. The source and the build
 * function are registered together in ftPrints_c200().
 */
#include "windows/c200/c200_print.h"

#include "calcconfig/config_state.h"
#include "grid/editor_grid_fill.h"
#include "grid/grid_model.h"
#include "grid/print_entry.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "windows/c200/c200_mappings.h"

using namespace Qt::StringLiterals;

const PrintSources::Source C200::PrintSource{.key = u"C200_FTConfig_CFG"_s,
                                             .jobName = u"VARENO_C200_Main_Config"_s,
                                             .form = PrintSources::HeaderForm::B,
                                             .dateForm = PrintSources::DateForm::System,
                                             .orientation = PageOrientation::Portrait};

namespace {

// The basic configuration grid as the editor fills it.
StandalonePrintSources::Grid build(const StandalonePrintSources::Inputs &in, QString &)
{
    auto model = std::make_unique<GridModel>();
    // Must come before the grid is declared and filled, so that the values are in range; it
    // adjusts the configuration passed in.
    C200::prepareForEditing(in.config, in.paths);
    const EditorGrid declared = C200::grid(in.config, in.look, in.texts);
    EditorGridFill::fill(*model, declared, {in.config.layout.Schriftgroesse, in.look.BaseColor});
    const C200::SampleCell sample = C200::sampleCell(in.config.calc);
    // The declaration carries no colour for the sample, so it is set on the model after filling,
    // as the editor does in showSample().
    model->setForeground(C200::SampleRow, C200::ValueColumn, sample.foreground);
    StandalonePrintSources::Grid grid;
    grid.settings =
        EditorPrint::settingsFor(C200::PrintSource, C200::printTitle(in.texts), in.config, in.look);
    // The source names no print width; the columns share the editor's opening width in the
    // declared proportion of 0.7 to 0.3.
    grid.settings.columnWidthsTwips = EditorPrint::shareWidths(declared, C200::EditorWidthTwips);
    grid.model = std::move(model);
    return grid;
}

} // namespace

QList<PrintEntry> ftPrints_c200()
{
    return {{&C200::PrintSource, build}};
}
