#pragma once

#include "grid/cell_type.h"

#include <QValidator>

// Checks typing in a number or integer cell. A '.' or ',' that is not the
// thousands character is turned into the cell's decimal character, so the key
// pad's decimal key works in any setting; no other character is changed or
// dropped. A text that is no value of the cell stays intermediate: the cell
// refuses it as a whole when the edit ends.
class NumberValidator : public QValidator
{
    Q_OBJECT

public:
    explicit NumberValidator(const CellType &type, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    CellType m_type;
};
