/*
 * Builds cell descriptions for the grid, one factory per kind, each setting the fields its kind
 * needs and leaving the others at their defaults. A null separator means that the locale decides,
 * which is looked up at each call of the effective...Char() methods and not stored.
 */
#include "editors/framework/cell_type.h"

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
    // Decimals are held within 0 to 15: a request for 20 gives 15, and -1 gives 0.
    return CellType{.kind = CellKind::Number,
                    .decimals = qBound(0, decimals, 15),
                    .thousands = thousands,
                    .decimalChar = decimalChar,
                    .thousandsChar = thousandsChar};
}

CellType CellType::checkBox()
{
    return CellType{.kind = CellKind::CheckBox};
}

CellType CellType::comboBox(const QString &tabSeparatedItems)
{
    // Splitting an empty string would give a list with one empty item, so the empty case passes an
    // empty list. "a\tb" gives two items.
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

QChar CellType::effectiveDecimalChar() const
{
    if (!decimalChar.isNull())
        return decimalChar;
    // The locale gives a string; only its first character is used, with '.' if it is empty.
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

QChar CellType::effectiveThousandsChar() const
{
    if (!thousandsChar.isNull())
        return thousandsChar;
    const QString group = QLocale().groupSeparator();
    return group.isEmpty() ? QLatin1Char(',') : group.front();
}
