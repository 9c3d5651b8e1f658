#pragma once

#include "grid/cell_type.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>

class GridModel;

// What every settings grid shares: its font, the look of the header row and
// of the label column, the number cells' separators and the fixed colours.
namespace GridConventions {

// Fixed colours of the settings editors, &H00BBGGRR&.
inline constexpr quint32 Green = 0x0000FF00; // a two-state setting, normal or released
inline constexpr quint32 Red = 0x000000FF;   // special or locked state; a warning text
inline constexpr quint32 Grey = 0x00C0C0C0;  // a locked cell of the order data grid
inline constexpr quint32 White = 0x00FFFFFF; // an editable cell of the order data grid
inline constexpr quint32 Black = 0x00000000; // normal text

// "Arial" at 8, 10 or 12 points for Schriftgroesse 0, 1 or 2 (8 for any other).
QFont font(int schriftgroesse);

// The separators a grid declares for its number cells (GridModel::
// setNumberSeparators). With special separators (SpezielleVorgabenGrids 1,
// in the grids that honour it) the first characters of Dezimaltrennung and
// Tausendertrennung; otherwise, or where a text is empty, none: the user's.
NumberSeparators separators(bool specialSeparators, const QString &dezimaltrennung,
                            const QString &tausendertrennung);
// The same as characters the grid shows: the user's where none is declared.
// A list beside such a grid shows its numbers in these.
NumberSeparators shownSeparators(bool specialSeparators, const QString &dezimaltrennung,
                                 const QString &tausendertrennung);

// A number cell with the given decimals. With special separators
// (SpezielleVorgabenGrids 1) the first characters of Dezimaltrennung and
// Tausendertrennung are the cell's separators; otherwise, or where a text is
// empty, the locale's.
CellType numberType(int decimals, bool specialSeparators, const QString &dezimaltrennung,
                    const QString &tausendertrennung, bool showThousands = true);

struct Look
{
    int schriftgroesse = 0;
    QColor baseColor;       // label cells; invalid = leave the background
    bool boldHeader = true; // row 0 bold (all editors but the country settings)
    int labelRows = -1;     // rows of column 1 that hold labels; -1 = all rows
};

// Gives a filled grid the font, header and label column of a settings grid.
// Labels in column 1 are locked and take the base colour.
void apply(GridModel &grid, const Look &look);

} // namespace GridConventions
