#include "import/workbook_cell_text.h"

#include <QLocale>

#include <cmath>

namespace WorkbookCellText {

QString number(double value)
{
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

} // namespace WorkbookCellText
