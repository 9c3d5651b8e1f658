#include "editors/printing/standalone_print_sources.h"

#include "calcconfig/config_state.h"
#include "editors/c200/c200_mappings.h"
#include "editors/framework/editor_grid_fill.h"
#include "editors/framework/print_source.h"
#include "print/print_sources.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace StandalonePrintSources {

namespace {

const QString C200Key = u"C200_FTConfig_CFG"_s;

// Column widths as the window shows them at its opening width: shares of the
// grid's width less its margin.
QList<int> shareWidths(const EditorGrid &grid, int windowWidthTwips)
{
    int width = windowWidthTwips;
    if (grid.maxWidthTwips > 0)
        width = qMin(width, grid.maxWidthTwips);
    QList<int> widths;
    for (double share : grid.columnShares)
        widths.append(qRound(share * (width - grid.shareMarginTwips)));
    return widths;
}

} // namespace

QStringList keys()
{
    return {C200Key};
}

Grid build(const QString &key, ConfigState &config, const ProgramState &program,
           const DialogTexts &texts, QString &error)
{
    Grid grid;
    grid.model = std::make_unique<GridModel>();
    if (key == C200Key) {
        C200::prepareForEditing(config, program);
        const EditorGrid declared = C200::grid(config, program, texts);
        EditorGridFill::fill(*grid.model, declared,
                             {config.layout.Schriftgroesse, program.BaseColor});
        const C200::SampleCell sample = C200::sampleCell(config.calc);
        grid.model->setForeground(C200::SampleRow, 2, sample.foreground);
        grid.settings = EditorPrint::settingsFor(key, C200::printTitle(texts), config, program);
        grid.settings.columnWidthsTwips = shareWidths(declared, 10500);
        return grid;
    }
    if (PrintSources::find(key))
        error = u"the print source %1 needs its window; the command line prints %2"_s.arg(
            key, keys().join(u", "_s));
    else
        error =
            u"unknown print source %1; the command line prints %2"_s.arg(key, keys().join(u", "_s));
    return grid;
}

} // namespace StandalonePrintSources
