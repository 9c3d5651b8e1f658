/*
 * Judges the text of a numeric cell while it is typed, using the separators of its cell type. The
 * text is first brought to the cell's decimal character, then parsed; unfinished input stays
 * Intermediate so that typing can go on.
 */
#include "editors/framework/number_validator.h"

#include "editors/framework/cell_value.h"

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
        // Replaces one character by one, so the length and the cursor position stay right. With
        // decimal ',' and a space for thousands, "1.5" becomes "1,5"; with '.' for thousands it
        // stays as typed.
        for (QChar &c : input) {
            if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && c != thousands)
                c = decimal;
        }
    }
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("+"))
        return Intermediate;
    const auto value =
        CellValue::parseNumber(trimmed, decimal, thousands, isInteger ? 0 : m_type.decimals);
    if (!value) {
        // A lone decimal character after the sign is the start of a fraction.
        if (!isInteger && (trimmed == decimal || trimmed == QString(QLatin1Char('-') + decimal)))
            return Intermediate;
        return Invalid;
    }
    // With a minimum of 10, the "1" on the way to "15" must not be blocked.
    if (*value < m_type.minimum || *value > m_type.maximum)
        return Intermediate;
    return Acceptable;
}
