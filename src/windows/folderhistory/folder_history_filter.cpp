/*
 * Turns the typed text into a UTC moment in stages: pattern, calendar date, clock time, then local
 * time to UTC; every stage can refuse.
 */
#include "windows/folderhistory/folder_history_filter.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace FolderHistoryFilter {

std::optional<QDateTime> since(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QDateTime();
    // Anchored at both ends, so trailing text refuses the whole input. Digits alone prove nothing:
    // "2026-02-30" matches here and is refused by the date check below.
    static const QRegularExpression form(
        u"^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"_s);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
        if (!time.isValid())
            return std::nullopt;
    }
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return local.toUTC();
}

} // namespace FolderHistoryFilter
