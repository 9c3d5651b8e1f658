#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

struct DataPaths;
class DialogTexts;

// "Undo this run" of the folder history window, as it reports it.
namespace FolderRunUndo {

struct Outcome
{
    QString error; // the reason when nothing was undone
    qint64 restoredValues = 0;
    qint64 removedRecords = 0; // records the run had added
    // One line per value or record left as it is, because it changed since
    // the run: table, key, field, what it holds now and what the run wrote.
    QStringList left;
};

// Undoes the run in the active folder's databases, as the window's own work
// (source "FolderHistory").
Outcome undo(const DataPaths &paths, qint64 runId, const DialogTexts &texts, QChar decimal);

} // namespace FolderRunUndo
