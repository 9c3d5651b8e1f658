#pragma once

#include "grid/cell_type.h"

#include <QString>

class DialogTexts;

// The message shown when a grid cell refuses a typed text (a number written
// with the other separator, letters in a number cell): the request for a
// number with a sample of the form the cell accepts ("1.234,56").
struct RefusedValueMessage
{
    QString text;
    QString title;
};

// texts may be null; missing entries fall back to a text in both languages.
// A typed number that the cell refuses for lying outside its range (a field
// that cannot hold it) is told with the range instead.
RefusedValueMessage refusedValueMessage(const DialogTexts *texts, const CellType &type,
                                        const QString &typed = {});
