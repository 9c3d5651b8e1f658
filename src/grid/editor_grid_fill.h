#pragma once

#include <QColor>

struct EditorCell;
struct EditorColumn;
struct EditorGrid;
struct CellType;
class GridModel;

// Fills a grid model from a grid declared as data: size, header, cell kinds,
// the settings grid look, colours and the bound values. The editors' windows
// show the model; printing without a window (the command line) prints it.
namespace EditorGridFill {

struct Look
{
    int schriftgroesse = 0;
    QColor baseColor; // label cells
};

void fill(GridModel &model, const EditorGrid &grid, const Look &look);
// A cell's value, lock and colour from its binding again.
void refreshCell(GridModel &model, const EditorGrid &grid, int row, int column);
// The background a cell's colour rule gives for its value (an invalid colour
// = the rule leaves it).
void recolour(GridModel &model, const EditorGrid &grid, int row, int column);

CellType cellTypeOf(const EditorCell *cell, const EditorColumn *column);
bool isLocked(const EditorCell *cell, const EditorColumn *column, int row);

} // namespace EditorGridFill
