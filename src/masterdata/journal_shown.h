#pragma once

#include "masterdata/journal_entry.h"

#include <QChar>
#include <QHash>
#include <QString>

// How the history windows show an entry of the journal in a list and on
// paper: the same words in the list of a record and of the folder.
namespace JournalShown {

// The words the dialog language gives.
struct Texts
{
    QString recordAdded = QStringLiteral("(neuer Datensatz)");
    QString recordDeleted = QStringLiteral("(Datensatz gelöscht)");
    QString run = QStringLiteral("(Lauf %1)"); // %1 the run's number
};

// Local time, to the second.
QString when(const QDateTime &utc);
// The signed-in user (the system user where none signed in), with the
// system user and the workstation where they add something.
QString who(const JournalEntry &entry);
// The field's heading (as headings give it, else its name), or what
// happened to the record, or the run.
QString field(const JournalEntry &entry, const Texts &texts,
              const QHash<QString, QString> &headings = {});
// A stored value as text: numbers with the decimal separator given (a
// single-precision number with the seven digits it keeps), empty for none.
QString value(const QVariant &stored, QChar decimal);
// The old and the new side of an entry: a field's values; the values of a
// new or deleted record one after the other ("Feld: Wert; …"); a run's
// kind and counts.
QString oldSide(const JournalEntry &entry, QChar decimal,
                const QHash<QString, QString> &headings = {});
QString newSide(const JournalEntry &entry, QChar decimal,
                const QHash<QString, QString> &headings = {});
// What a run entry ran ("import", "transfer", "bulk-update", "undo-run").
QString runKind(const JournalEntry &entry);
// The window or command, and the run it belongs to.
QString where(const JournalEntry &entry, const Texts &texts);

} // namespace JournalShown
