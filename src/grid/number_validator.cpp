#include "grid/number_validator.h"

#include "grid/cell_value.h"

NumberValidator::NumberValidator(const CellType &type, QObject *parent)
    : QValidator(parent)
    , m_type(type)
{
}

QValidator::State NumberValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    const bool isInteger = m_type.kind == CellKind::Integer;
    const QChar decimal = m_type.effectiveDecimalChar();
    const QChar thousands = m_type.effectiveThousandsChar();
    if (!isInteger) {
        for (QChar &c : input) {
            if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && c != thousands)
                c = decimal;
        }
    }
    // Every character typed is kept: a text that is no value of the cell
    // ("1e5", "abc", a number beyond the field's range) stays as typed, and the
    // cell refuses it as a whole with a message when the edit ends, instead of
    // dropping keystrokes and keeping a different number ("1e40" as 140).
    if (!CellValue::read(m_type, input).value)
        return Intermediate;
    return Acceptable;
}
