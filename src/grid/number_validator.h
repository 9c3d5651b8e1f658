#pragma once

#include "grid/cell_type.h"

#include <QValidator>

// Checks typing in a number or integer cell: digits, one sign in front, the
// separator characters (a '.' or ',' that is not the thousands character is
// turned into the cell's decimal character). Other characters are not taken.
// A text that is no clean number of the cell (separators out of place, too
// many decimals, a value outside the range) stays intermediate: the cell
// refuses it when the edit ends.
class NumberValidator : public QValidator
{
    Q_OBJECT

public:
    explicit NumberValidator(const CellType &type, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    CellType m_type;
};
