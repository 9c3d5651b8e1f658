/*
 * Carries a declared grid over into a GridModel: structure first, then the shared look, then each
 * cell's own look, and last the locks, values and colours that depend on values. A cell's own
 * kind, binding or colour function goes before its column's, while a lock on either side is
 * enough. refreshCell() repeats the last stage for one position, and recolour() only its colour.
 * The declaration is only read.
 */
#include "grid/editor_grid_fill.h"

#include "grid/editor_grid.h"
#include "grid/grid_conventions.h"
#include "grid/grid_model.h"

namespace EditorGridFill {

CellType cellTypeOf(const EditorCell *cell, const EditorColumn *column)
{
    if (cell && cell->type)
        return *cell->type;
    return column ? column->type : CellType::staticText();
}

// A cell cannot lift its column's lock. The conditions are asked on each call, so the answer holds
// only for that moment.
bool isLocked(const EditorCell *cell, const EditorColumn *column, int row)
{
    if (cell && (cell->locked || (cell->lockedWhen && cell->lockedWhen())))
        return true;
    return column && (column->locked || (column->lockedWhen && column->lockedWhen(row)));
}

void fill(GridModel &model, const EditorGrid &g, const Look &look)
{
    const int rowCount = int(g.rows.size());
    const int columnCount = int(g.columns.size());
    model.setSize(rowCount, columnCount);
    model.setNumberSeparators(g.numberSeparators);
    for (int c = 1; c <= columnCount; ++c)
        model.setHeaderText(0, c, g.columns.at(c - 1).header);
    for (int r = 1; r <= rowCount; ++r) {
        for (int c = 1; c <= columnCount; ++c)
            model.setCellType(r, c, cellTypeOf(g.cell(r, c), g.column(c)));
    }

    GridConventions::Look conventions;
    conventions.schriftgroesse = look.schriftgroesse;
    conventions.boldHeader = g.boldHeader;
    conventions.labelRows = 0; // label cells are declared as such
    // Applied before the loop below so that the cells' own colours and fonts are set last.
    GridConventions::apply(model, conventions);
    const QString family = model.defaultFont().family();
    for (int r = 1; r <= rowCount; ++r) {
        for (int c = 1; c <= columnCount; ++c) {
            const EditorCell *cell = g.cell(r, c);
            if (!cell)
                continue;
            QColor background = cell->background;
            // A cell that never takes input is drawn as the labels are, so
            // that it does not look like an input cell; a check box keeps
            // its box.
            const bool neverInput =
                cell->locked && cellTypeOf(cell, g.column(c)).kind != CellKind::CheckBox;
            // Only the cell's own fixed lock counts here; a lock from the column or from
            // lockedWhen brings no base colour.
            if (!background.isValid() && (cell->label || neverInput))
                background = look.baseColor;
            if (background.isValid())
                model.setBackground(r, c, background);
            if (cell->foreground.isValid())
                model.setForeground(r, c, cell->foreground);
            if (cell->fontSize > 0)
                model.setFont(CellRange{r, c, r, c}, family, cell->fontSize);
            if (cell->bold)
                model.setBold(r, c, true);
        }
        // Includes positions without a declared cell, which can still take value, lock and colour
        // from the column.
        for (int c = 1; c <= columnCount; ++c)
            refreshCell(model, g, r, c);
    }
}

void refreshCell(GridModel &model, const EditorGrid &g, int row, int column)
{
    const EditorCell *cell = g.cell(row, column);
    const EditorColumn *col = g.column(column);
    if (!col || row < 1 || row > g.rows.size())
        return;
    model.setLocked(row, column, isLocked(cell, col, row));
    if (cell && cell->read)
        model.setValue(row, column, cell->read());
    else if (col->read)
        model.setValue(row, column, col->read(row));
    // Must follow setValue(), because the colour is worked out from the value read back from the
    // model.
    recolour(model, g, row, column);
}

void recolour(GridModel &model, const EditorGrid &g, int row, int column)
{
    const EditorCell *cell = g.cell(row, column);
    const EditorColumn *col = g.column(column);
    QColor colour;
    // A cell's colour function replaces the column's even when it returns an invalid colour.
    if (cell && cell->colour)
        colour = cell->colour(model.value(row, column));
    else if (col && col->colour)
        colour = col->colour(row, model.value(row, column));
    // An invalid colour leaves the present background, including one set for an earlier value.
    if (colour.isValid())
        model.setBackground(row, column, colour);
}

} // namespace EditorGridFill
