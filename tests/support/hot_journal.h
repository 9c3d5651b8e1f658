#pragma once

#include <QString>

// Leaves the database as a writer that was killed in the middle of a change
// leaves it: the file partly written and a journal beside it that must be
// rolled back before anyone can read. The half-made change is a table named
// Unfinished, which the roll-back removes. False when no journal came about.
bool leaveHotJournal(const QString &nativeDatabasePath);
