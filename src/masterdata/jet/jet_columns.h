#pragma once

#include "masterdata/database_schema.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// What a column of a Jet table becomes in our database, and how its values
// are converted.
namespace JetColumns {

// The kinds of column a converted table has: the field types of our schema
// and the Jet types it lacks.
enum class Kind {
    Text,    // up to size characters
    Memo,    // text without length limit
    Single,  // single precision, as our schema stores it
    Double,  // double precision
    Integer, // whole number
    YesNo,   // -1 yes, 0 no
    Date,    // ISO text "yyyy-MM-dd" with " hh:mm:ss" when a time is given
    Money,   // four decimals; stored as a number, exact up to 900 billion
    Decimal, // the library's text form of a Jet decimal
    Blob,    // binary fields and OLE objects, bytes as stored
    Counter, // our schema's record number
};

struct Target
{
    QString name;
    Kind kind = Kind::Text;
    int size = 255;     // characters of a Text column
    int precision = 18; // of a Decimal column
    int scale = 0;
};

// The column of a Jet column type (libmdb numbering) with its size, precision
// and scale as the reader gives them; jet4 when the file stores text as
// Unicode (sizes in bytes).
Target fromJet(const QString &name, int type, int size, int precision, int scale, bool jet4);
// The column of a field of our schema.
Target fromField(const Field &field);
// The column definition in CREATE TABLE.
QString definition(const Target &column);

struct Converted
{
    QVariant value;  // what is written (null when nothing could be)
    QString problem; // empty when the value was converted as it stands
};

// Converts one value of the reader (tag and payload, jet_reader_format.h) for
// the column.
Converted convert(char tag, const QByteArray &payload, const Target &column);

// A Jet date (days since 1899-12-30, the fraction the time of day also for
// days before it) as our date text, to the second; empty when it lies
// outside the years 1 … 9999 or is no number.
std::optional<QString> dateText(double serial);
// Our date text as a Jet date; empty when the text is no date.
std::optional<double> dateSerial(const QString &text);

// The value of a reader record for a person to read in a report.
QString displayText(char tag, const QByteArray &payload);

} // namespace JetColumns
