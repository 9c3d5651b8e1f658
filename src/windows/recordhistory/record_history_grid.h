#pragma once

#include "grid/editor_grid.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class DialogTexts;
namespace PrintSources {
struct Source;
}

// The changes of one record as the record history window lists them and
// prints them: one grid, declared once, that the window shows and the print
// key prints.
namespace RecordHistory {

// One change as a line of the list.
struct Line
{
    QDateTime when; // UTC; shown in local time
    QString who;    // the signed-in user (and the system user where they differ)
    QString field;  // the field's label, or what happened to the record
    QString oldValue;
    QString newValue;
    QString where; // the window or command that made the change
};

// The columns, left to right.
enum Column { When = 1, Who, Field, OldValue, NewValue, Where, ColumnCount = Where };

// The time as the list shows it: local time, to the second.
QString timeShown(const QDateTime &utc);

// The grid of the lines, newest first as given, headings in the dialog
// language. The grid holds the lines it is given.
EditorGrid grid(std::shared_ptr<const QList<Line>> lines, const DialogTexts &texts);

// The print key of the list.
extern const PrintSources::Source PrintSource;

} // namespace RecordHistory
