#pragma once

#include <QList>
#include <QString>

#include <optional>

// Which record the record history window lists. A window opens another only
// by its code and a whole number (WindowHost::openWindow), so the master
// table windows leave the record here and open the history on the number
// this gives them.
struct RecordHistoryRequest
{
    // One field of the table as the window shows it.
    struct Field
    {
        QString name;    // as the database spells it
        QString heading; // the label the window shows
    };

    QString table;      // the table as the schema names it
    QString tableShown; // the caption the window gives it
    qint64 rowId = 0;   // the record, as every write names it
    QString key;        // its key as the window shows it
    QList<Field> fields;
};

namespace RecordHistoryRequests {

// The code of the window that lists them.
inline const QString WindowCode = QStringLiteral("RecordHistory");

// Keeps a request and gives the number to open the window on (from 1 on).
// Only the last few requests are kept.
int put(const RecordHistoryRequest &request);
// The request of a number; empty for one never given or no longer kept.
std::optional<RecordHistoryRequest> find(int number);

} // namespace RecordHistoryRequests
