/*
 * Turns numbers and dates from a workbook into the texts the import reads.
 */
#include "import/workbook_cell_text.h"

#include <QLocale>

#include <cmath>

namespace WorkbookCellText {

QString number(double value)
{
    // Catches negative zero too, which would otherwise print as "-0", and infinities and NaN.
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-9 && magnitude < 1e15)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    QString text = QString::number(value, 'E', QLocale::FloatingPointShortest);
    return text;
}

QString date(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString dateFromIso(const QString &isoText)
{
    const QDate day = QDate::fromString(isoText.left(10), Qt::ISODate);
    if (!day.isValid())
        return isoText;
    // "2024-03-05 14:30:00" gives "05.03.2024 14:30:00"; with 00:00:00 only the date remains.
    const QString rest = isoText.mid(10).trimmed();
    const QString shown = date(day);
    return rest.isEmpty() || rest == QLatin1String("00:00:00")
               ? shown
               : QString(shown + QLatin1Char(' ') + rest);
}

} // namespace WorkbookCellText
