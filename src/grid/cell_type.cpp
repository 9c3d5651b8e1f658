/*
 * Builds cell descriptions as plain values. The factories set a kind and its parameters and leave
 * the other members at the struct's defaults; the remaining CellType methods return changed copies
 * or read, so none alters the object it is called on. Separator characters may stay null until
 * they are needed and are then taken from the given set or from the locale.
 */
#include "grid/cell_type.h"

#include <QLocale>

CellType CellType::text(int maxLength)
{
    return CellType{.kind = CellKind::Text, .maxLength = maxLength};
}

CellType CellType::multiLineText(int maxLength)
{
    return CellType{.kind = CellKind::MultiLineText, .maxLength = maxLength};
}

CellType CellType::staticText()
{
    return CellType{.kind = CellKind::StaticText};
}

CellType CellType::integer()
{
    return CellType{.kind = CellKind::Integer, .decimals = 0};
}

CellType CellType::number(int decimals, bool thousands, QChar decimalChar, QChar thousandsChar)
{
    return CellType{.kind = CellKind::Number,
                    .decimals = qBound(0, decimals, 15),
                    .thousands = thousands,
                    .decimalChar = decimalChar,
                    .thousandsChar = thousandsChar};
}

// Limits are only ever narrowed: a field of 0 to 255 cuts the default range to 0 to 255, while a
// 64-bit field still stops at 1e15.
CellType CellType::forWholeField(double lowest, double highest) const
{
    CellType type = *this;
    type.minimum = qMax(type.minimum, lowest);
    type.maximum = qMin(type.maximum, highest);
    type.wholeNumbers = true;
    return type;
}

CellType CellType::forSingleField() const
{
    CellType type = *this;
    type.significantDigits = 7;
    return type;
}

CellType CellType::checkBox()
{
    return CellType{.kind = CellKind::CheckBox};
}

CellType CellType::comboBox(const QString &tabSeparatedItems)
{
    // Splitting an empty text would give one empty item, not an empty list.
    if (tabSeparatedItems.isEmpty())
        return comboBox(QStringList());
    return comboBox(tabSeparatedItems.split(QLatin1Char('\t')));
}

CellType CellType::comboBox(const QStringList &items)
{
    return CellType{.kind = CellKind::ComboBox, .items = items};
}

CellType CellType::button()
{
    return CellType{.kind = CellKind::Button};
}

NumberSeparators NumberSeparators::of(const QLocale &locale)
{
    // Qt returns strings here; only the first character is kept.
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    return {.decimal = point.isEmpty() ? QLatin1Char('.') : point.front(),
            .thousands = group.isEmpty() ? QLatin1Char(',') : group.front()};
}

CellType CellType::withSeparators(const NumberSeparators &separators) const
{
    CellType type = *this;
    // A null in the given set stays null, which leaves the choice to the locale.
    if (type.decimalChar.isNull())
        type.decimalChar = separators.decimal;
    if (type.thousandsChar.isNull())
        type.thousandsChar = separators.thousands;
    return type;
}

QChar CellType::effectiveDecimalChar() const
{
    return decimalChar.isNull() ? NumberSeparators::of(QLocale()).decimal : decimalChar;
}

QChar CellType::effectiveThousandsChar() const
{
    return thousandsChar.isNull() ? NumberSeparators::of(QLocale()).thousands : thousandsChar;
}
