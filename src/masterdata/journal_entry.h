#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

// One entry of a data folder's journal of changes.
struct JournalEntry
{
    enum class Kind {
        Edit,          // one field of one record: old and new value
        NewRecord,     // a record added: newValue holds its values (JSON object text)
        DeletedRecord, // a record deleted: oldValue holds all its values (JSON object text)
        Run,           // an import, transfer, bulk update or undo of a run: details
        FileSave,      // a file written: field is the file, old/new the changed lines
    };

    qint64 id = 0;
    QDateTime at; // UTC
    QString user;
    QString osUser;
    QString host;
    QString source; // window or command
    Kind kind = Kind::Edit;
    QString table;       // empty for runs over several tables and file saves
    qint64 recordId = 0; // the record's row id; 0 when none
    QString recordKey;   // the record's key as it was when the entry was made
    QString field;       // Edit: the field; FileSave: the file
    QVariant oldValue;   // null when the field was empty
    QVariant newValue;
    qint64 runId = 0;    // the run an entry belongs to (a Run entry: its own id)
    QJsonObject details; // Run: kind of run, options and counts; Edit: "undoOf" and the like

    // "edit", "new", "deleted", "run", "file"; and back (false for another word).
    static QString kindName(Kind kind);
    static bool kindFromName(const QString &name, Kind &kind);
    // The entry as a JSON object (the command-line tool's output form).
    QJsonObject toJson() const;
};

// What the journal's query selects; every filter is optional. Entries come
// newest first, offset and limit page through them.
struct JournalFilter
{
    QString table;       // exactly this table (case-insensitive)
    QString key;         // records with exactly this key
    qint64 recordId = 0; // this record's row id (with table)
    QDateTime since;     // entries at or after this time
    QString user;        // the signed-in user (or, when no user signed in, the OS user)
    qint64 runId = 0;    // the entries of one run (the run entry included)
    qint64 offset = 0;
    int limit = 200;
};
