#pragma once

#include "grid/editor_cell.h"

#include <QList>
#include <QString>

// A column of a settings grid: its header and what its cells share. A cell
// that sets no kind or binding of its own takes the column's; the column's
// binding is told the grid row (1 = first data row).
struct EditorColumn
{
    QString header = QStringLiteral(" ");
    CellType type = CellType::staticText();
    CommitWhen commit = CommitWhen::OnEdit;
    bool locked = false;

    std::function<QVariant(int row)> read;
    std::function<void(int row, const QVariant &)> write;
    std::function<bool(int row)> lockedWhen;
    std::function<QColor(int row, const QVariant &)> colour;
};

// A row of a settings grid: its cells from column 1 on, and the help page the
// pane shows while the user is in it (empty = the pane is emptied).
struct EditorRow
{
    QList<EditorCell> cells;
    QString helpPage;
};

// One grid of a settings editor, declared as data.
struct EditorGrid
{
    QString name = QStringLiteral("grid1");
    QList<EditorColumn> columns;
    QList<EditorRow> rows;

    // The separators of its number cells; unset = the user's (see
    // GridConventions::separators for the grids that honour the settings).
    NumberSeparators numberSeparators;
    bool boldHeader = true;  // row 0 bold (all editors but the country settings)
    bool rowHeaders = false; // the row number column
    // The help pane follows the row entered (each row names its page); false:
    // the editor's one page stays while the user moves.
    bool helpPerRow = true;
    // Column widths: shares of the grid's width less a margin, on every resize.
    int shareMarginTwips = 900;
    QList<double> columnShares;
    int maxWidthTwips = 0; // 0 = the window's width
    // Height in twips of a grid that keeps its height (the head grid above
    // another); 0 = the grid takes the room left.
    int heightTwips = 0;
    // The grid is as high as its header and rows (grids that stand directly
    // one below the other); the room left stays below the last one.
    bool fitsRows = false;

    // The cell of a grid position (row and column from 1), or null.
    const EditorCell *cell(int row, int column) const
    {
        if (row < 1 || row > rows.size())
            return nullptr;
        const EditorRow &r = rows.at(row - 1);
        return column >= 1 && column <= r.cells.size() ? &r.cells.at(column - 1) : nullptr;
    }
    const EditorColumn *column(int column) const
    {
        return column >= 1 && column <= columns.size() ? &columns.at(column - 1) : nullptr;
    }
};
