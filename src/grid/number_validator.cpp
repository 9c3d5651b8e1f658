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
    // Letters and other characters that never belong to a number are not
    // taken; a number put together wrongly ("12.5" where '.' groups thousands,
    // a fraction in an integer cell) stays as typed, so the cell refuses it
    // with a message when the edit ends instead of dropping a keystroke and
    // keeping a different number.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool sign =
            (c == QLatin1Char('-') || c == QLatin1Char('+')) && input.left(i).trimmed().isEmpty();
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !sign && !c.isSpace() && c != decimal && c != thousands &&
            c != QLatin1Char('.') && c != QLatin1Char(','))
            return Invalid;
    }
    const auto value =
        CellValue::parseNumber(input, decimal, thousands, isInteger ? 0 : m_type.decimals);
    if (!value || *value < m_type.minimum || *value > m_type.maximum)
        return Intermediate;
    return Acceptable;
}
