#pragma once

#include "editors/framework/cell_type.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>

// One row of a two-column settings grid, declared as data: the label in
// column 1, the value cell in column 2, where the value comes from and goes
// to, its colour rule and its help page. The settings editor builds the grid
// from a list of rows and copies every edit through `write`.
struct EditorRow
{
    QString label;
    CellType type = CellType::staticText();
    bool valueLocked = false;
    QColor labelBackground; // invalid = the base colour
    QColor valueBackground; // fixed background; invalid = none (or by `colour`)
    qreal fontSize = 0;     // points for both cells; 0 = the grid's font
    int labelMaxLength = 0; // the label cell's maximum text length; 0 = none
    QString helpPage;       // file name below the help pages; empty = pane emptied

    // The cell value (in the form of the cell kind) from the settings.
    std::function<QVariant()> read;
    // Takes an edited cell value into the settings. Not called for an empty
    // number or integer cell: the setting keeps its previous value.
    std::function<void(const QVariant &)> write;
    // The value cell's background for a value; invalid = leave it.
    std::function<QColor(const QVariant &)> colour;

    bool isHeading() const { return !read; }
};
