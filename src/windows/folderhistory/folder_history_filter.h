#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the folder history window narrows the journal to, as the user typed it.
namespace FolderHistoryFilter {

// The "since" filter: a local date ("2026-03-01"), a local date and time
// ("2026-03-01 14:30", seconds and a "T" between allowed) or nothing; the
// moment in UTC, invalid for an empty text. Anything else is refused (empty
// optional), never read in part.
std::optional<QDateTime> since(const QString &typed);

} // namespace FolderHistoryFilter
