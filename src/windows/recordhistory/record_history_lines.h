#pragma once

#include "masterdata/journal_shown.h"
#include "windows/recordhistory/record_history_grid.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>

struct DataPaths;

namespace RecordHistory {

// The record the list is of.
struct Record
{
    QString table; // as the schema names it
    qint64 rowId = 0;
    QHash<QString, QString> headings; // field -> the heading its window shows
};

// Every change the journal of the active folder holds of the record, newest
// first. A folder without a journal yet has none; error says why the
// journal could not be read.
QList<Line> linesOf(const DataPaths &paths, const Record &record, const JournalShown::Texts &texts,
                    QChar decimal, QString &error);

} // namespace RecordHistory
