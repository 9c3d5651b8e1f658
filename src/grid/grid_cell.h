#pragma once

#include "grid/cell_type.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

#include <optional>

// One cell of a grid: its kind, value and look. Unset look values fall back to
// the grid's defaults.
struct GridCell
{
    CellType type;
    QVariant value; // form by kind, see CellValue
    bool locked = false;
    QColor background;  // invalid = the grid's background
    QColor foreground;  // invalid = the grid's text colour
    QString fontName;   // empty = the grid's font
    qreal fontSize = 0; // points; 0 = the grid's size
    std::optional<bool> bold;
    std::optional<bool> italic;
    Qt::Alignment alignment; // none = by kind (numbers right, check boxes centred)
};
