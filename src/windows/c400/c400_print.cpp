/*
 * Lets a text group be printed without its editor window. ftPrints_c400() pairs the print source
 * with build(), which fills a fresh model through ConfigTextsGrid::fill() and then adds title,
 * look and column widths. The model is handed over last, so a failed build returns a grid without
 * it and leaves the reason in error.
 */
#include "windows/c400/c400_print.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "grid/print_entry.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "windows/c400/config_texts_grid.h"

using namespace Qt::StringLiterals;

const PrintSources::Source ConfigTextsGrid::PrintSource{.key = u"Dialogtexte"_s,
                                                        .jobName =
                                                            u"VARENO®-Software-Individual-Dialog"_s,
                                                        .form = PrintSources::HeaderForm::A,
                                                        .dateForm = PrintSources::DateForm::System,
                                                        .orientation = PageOrientation::Portrait};

namespace {

// The texts of one text group as the dialog text editor fills them.
StandalonePrintSources::Grid build(const StandalonePrintSources::Inputs &in, QString &error)
{
    auto model = std::make_unique<GridModel>();
    StandalonePrintSources::Grid grid;
    // A group that happens to have no rows still passes, because fill() answers true for it; only
    // a number that is no group ends here.
    if (!ConfigTextsGrid::fill(*model, in.config, in.texts, in.group, in.look.BaseColor)) {
        error = u"Dialogtexte needs --group N with a text group 1-14, 20 or 22"_s;
        return grid;
    }
    grid.settings = EditorPrint::settingsFor(ConfigTextsGrid::PrintSource,
                                             ConfigTextsGrid::printTitle(in.texts, in.group),
                                             in.config, in.look);
    // 10500 twips give each of the two columns (10500 - 900) / 2 = 4800.
    grid.settings.columnWidthsTwips =
        ConfigTextsGrid::columnWidthsTwips(ConfigTextsGrid::EditorWidthTwips);
    grid.model = std::move(model);
    return grid;
}

} // namespace

QList<PrintEntry> ftPrints_c400()
{
    return {{&ConfigTextsGrid::PrintSource, build}};
}
