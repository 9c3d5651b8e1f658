#pragma once

#include "editors/framework/cell_type.h"

#include <QValidator>

// Checks typing in a number or integer cell: digits, one sign in front, the
// cell's decimal character (a '.' or ',' that is not the thousands character
// is turned into it) with at most the cell's decimals, thousands characters in
// the whole part. A value outside the cell's range stays intermediate.
class NumberValidator : public QValidator
{
    Q_OBJECT

public:
    explicit NumberValidator(const CellType &type, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    CellType m_type;
};
