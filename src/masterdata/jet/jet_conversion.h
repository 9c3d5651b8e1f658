#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/jet/jet_reader_process.h"

#include <QList>
#include <QString>
#include <QStringList>

// Converts a Jet (Access) database that a Windows installation left at a
// database path into our database: every user table with its rows, the
// field types mapped, texts from the file's code page. Tables of our schema
// get our field types (and the fields the file lacks); other tables keep
// theirs. The Jet file is kept beside the database as "<name>.jet-original";
// our database is written to a temporary file and put in its place only when
// it is complete, so a failed conversion leaves the file as it was.
namespace JetConversion {

// What a database path holds.
enum class FileKind {
    Missing,
    Unreadable,  // no read permission
    OurDatabase, // an SQLite file
    Jet,         // a Jet file (Jet 3 or later, also the ACE format)
    Other,       // neither
};
FileKind classify(const QString &nativePath);

// Where the Jet file is kept after the conversion.
QString originalPath(const QString &nativePath);

struct TableReport
{
    QString jetName;
    QString name; // in our database (the schema's spelling for our tables)
    bool ourTable = false;
    qint64 rows = 0;
    int columns = 0;
};

// A value that could not be converted as it stands: written as noted in
// problem (often as null), or the whole row left out.
struct ValueProblem
{
    QString table;
    qint64 row = 0; // 1-based, in the file's order
    QString column; // empty when the whole row was left out
    QString value;
    QString problem;
};

inline constexpr int ProblemLimit = 1000; // problems listed; all are counted

struct Report
{
    QString database;    // native path of our database
    QString original;    // where the Jet file is kept
    int jetVersion = -1; // 0 Jet 3, 1 Jet 4, 2 … ACE
    int codePage = 0;
    QList<TableReport> tables;
    QList<ValueProblem> problems;
    qint64 problemCount = 0;

    qint64 rows() const;
};

enum class Failure {
    None,
    Missing,        // no file at the path
    Unreadable,     // no read permission
    NotJet,         // neither a Jet database nor ours (or already ours)
    Damaged,        // the library found the file damaged or truncated
    ReaderFailed,   // the reader crashed, hung or could not be started
    OriginalExists, // "<name>.jet-original" is there already
    WriteFailed,    // our database could not be written or put in place
};

struct Result
{
    Failure failure = Failure::None;
    QString message; // one line, or more for a damaged file
    Report report;

    bool ok() const { return failure == Failure::None; }
};

// Converts the Jet database at the legacy path for the database kind.
Result convert(const QString &legacyPath, DatabaseKind kind, const JetReaderLaunch &launch = {});

} // namespace JetConversion
