/*
 * Gathers the header values of a print job from the configuration and the window look, and turns a
 * grid's column shares into widths in twips.
 */
#include "grid/print_source.h"

#include "calcconfig/config_state.h"
#include "grid/editor_grid.h"
#include "grid/window_look.h"
#include "print/print_clock.h"
#include "print/print_sources.h"

namespace EditorPrint {

PrintSettings settingsFor(const PrintSources::Source &source, const QString &title,
                          const ConfigState &config, const WindowLook &look,
                          const QString &jobNameSuffix)
{
    PrintSources::HeaderValues values;
    values.version = look.VersionText;
    values.firm = config.user.Firmenkopfzeile[1];
    values.department = config.user.Firmenkopfzeile[2];
    values.title = title;
    values.time = PrintClock::now();
    return PrintSources::settingsFor(source, values, jobNameSuffix);
}

QList<int> shareWidths(const EditorGrid &grid, int windowWidthTwips)
{
    int width = windowWidthTwips;
    // A maximum of 0 or less sets no limit.
    if (grid.maxWidthTwips > 0)
        width = qMin(width, grid.maxWidthTwips);
    QList<int> widths;
    // Width 10000, margin 400 and share 0.25 give 2400. Each column is rounded alone, so the sum
    // can differ slightly from the total.
    for (double share : grid.columnShares)
        widths.append(qRound(share * (width - grid.shareMarginTwips)));
    return widths;
}

} // namespace EditorPrint
