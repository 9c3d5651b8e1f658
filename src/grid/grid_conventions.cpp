/*
 * Turns a grid's look settings into a font, number separators and number cell types, and applies
 * the shared look to a model. The separator functions share one rule: separators() leaves a
 * character null where nothing is declared, shownSeparators() then fills that gap from the locale,
 * and numberType() hands it on to the cell type unfilled. apply() must run after the grid has its
 * size, because it reads the row and column counts once and later rows get neither lock nor colour
 * from it.
 */
#include "grid/grid_conventions.h"

#include "grid/grid_model.h"

#include <QLocale>

namespace GridConventions {

QFont font(int schriftgroesse)
{
    int points = 8;
    if (schriftgroesse == 1)
        points = 10;
    else if (schriftgroesse == 2)
        points = 12;
    QFont f(QStringLiteral("Arial"), points);
    // Where Arial is missing, a metric-compatible sans serif stands in.
    f.setStyleHint(QFont::SansSerif);
    return f;
}

NumberSeparators separators(bool specialSeparators, const QString &dezimaltrennung,
                            const QString &tausendertrennung)
{
    NumberSeparators chosen;
    if (specialSeparators) {
        if (!dezimaltrennung.isEmpty())
            chosen.decimal = dezimaltrennung.front();
        if (!tausendertrennung.isEmpty())
            chosen.thousands = tausendertrennung.front();
    }
    return chosen;
}

NumberSeparators shownSeparators(bool specialSeparators, const QString &dezimaltrennung,
                                 const QString &tausendertrennung)
{
    NumberSeparators shown = separators(specialSeparators, dezimaltrennung, tausendertrennung);
    const NumberSeparators user = NumberSeparators::of(QLocale());
    if (shown.decimal.isNull())
        shown.decimal = user.decimal;
    if (shown.thousands.isNull())
        shown.thousands = user.thousands;
    return shown;
}

CellType numberType(int decimals, bool specialSeparators, const QString &dezimaltrennung,
                    const QString &tausendertrennung, bool showThousands)
{
    const NumberSeparators chosen =
        separators(specialSeparators, dezimaltrennung, tausendertrennung);
    return CellType::number(decimals, showThousands, chosen.decimal, chosen.thousands);
}

void apply(GridModel &grid, const Look &look)
{
    grid.setDefaultFont(font(look.schriftgroesse));
    if (grid.columnCount() > 0)
        grid.setBold(CellRange::row(0, 1, grid.columnCount()), look.boldHeader);
    // A negative count means all rows, and a larger one is cut to the grid: 50 in a grid of 12
    // rows gives 12.
    const int labelRows =
        look.labelRows < 0 ? grid.rowCount() : qMin(look.labelRows, grid.rowCount());
    if (labelRows > 0 && grid.columnCount() > 0) {
        const CellRange labels = CellRange::column(1, 1, labelRows);
        grid.setLocked(labels, true);
        if (look.baseColor.isValid())
            grid.setBackground(labels, look.baseColor);
    }
}

} // namespace GridConventions
