#pragma once

#include "masterdata/change_journal.h"

#include <QChar>
#include <QString>
#include <QStringList>

struct DataPaths;
class DialogTexts;

// "Undo this run" of the folder history window.
namespace FolderRunUndo {

// Undoes the run in the active folder's databases on a connection of its
// own, so that it may run on a thread of its own; the entries it adds name
// the folder history as their source.
RunUndoOutcome undo(const DataPaths &paths, qint64 runId, const JournalContext &context);

// One line per value or record left as it is because it changed since the
// run: table and key, field, what the run wrote and what it holds now.
QStringList leftLines(const RunUndoOutcome &outcome, const DialogTexts &texts, QChar decimal);

} // namespace FolderRunUndo
