#pragma once

#include "grid/cell_type.h"

#include <QString>

class DialogTexts;
class MessagePort;

// The message shown when a grid cell refuses a typed text (a number written
// with the other separator, letters in a number cell): the request for a
// number with a sample of the form the cell accepts ("1.234,56").
struct RefusedValueMessage
{
    QString text;
    QString title;
};

// texts may be null; missing entries fall back to a text in both languages.
// The message names the refused text and why: a text that is no number of
// the cell shows the form the cell reads, a number beyond the field's range
// the range, a number the field would keep rounded what it would keep.
RefusedValueMessage refusedValueMessage(const DialogTexts *texts, const CellType &type,
                                        const QString &typed = {});

// Tells the message of a refused text: every grid that edits numbers tells it
// so, with the exclamation icon.
void tellRefusedValue(MessagePort &port, const DialogTexts *texts, const CellType &type,
                      const QString &typed);
