#pragma once

#include "grid/cell_type.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// When an edited cell's value is taken into the settings.
enum class CommitWhen {
    OnEdit,           // as soon as it is changed, and again when the cell is left
    OnLeave,          // when the cell is left
    AtSave,           // only when the editor saves
    OnLeaveAndAtSave, // when the cell is left, and all of them again at the save
};

// One cell of a settings grid, declared as data: what it shows, how it is
// edited, where its value comes from and goes to. What a cell leaves unset it
// takes from its column (EditorColumn); a cell that reads a value of its own
// (fixed texts and labels read theirs) takes no binding from the column.
struct EditorCell
{
    std::optional<CellType> type; // unset: the column's kind
    bool locked = false;
    bool label = false; // a row label: locked, in the base colour
    QColor background;  // invalid = the grid's (label cells: the base colour)
    QColor foreground;
    qreal fontSize = 0; // points; 0 = the grid's font
    bool bold = false;
    std::optional<CommitWhen> commit; // unset: the column's

    // What an emptied number or integer cell stands for; invalid = the
    // setting keeps its previous value.
    QVariant whenEmptied;

    // The value (in the form of the cell kind) from the settings.
    std::function<QVariant()> read;
    // Takes an edited value into the settings. Not called for an emptied
    // number or integer cell (unless it sets whenEmptied) nor for a combo box
    // without a choice: the setting keeps its previous value.
    std::function<void(const QVariant &)> write;
    // The background for a value; invalid = leave it.
    std::function<QColor(const QVariant &)> colour;
    // Locks the cell while true (checked whenever the cell is shown again).
    std::function<bool()> lockedWhen;

    bool isBound() const { return bool(read); }
};
