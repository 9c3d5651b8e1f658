#pragma once

#include "import/record_type.h"

#include <QList>
#include <QString>

// What the import writes into one field of a record, declared as data: one
// table per record type, with and without the extra fields.
struct RecordFieldWrite
{
    enum class From {
        Key,          // the key of the row
        Field,        // field `index` of the row as read
        FieldTrimmed, // field `index` trimmed of blanks
        CostBasis,    // the given cost basis when overridden, else field 5
        Nothing,      // only the fill value, and only into a field that holds none
    };
    enum class Fill {
        Never, // the value as it is
        Blank, // the fill value when the value is empty after trimming
        Empty, // the fill value when the value is empty (blanks count as a value)
        Null,  // the fill value when the stored field holds no value
    };

    QString field;
    From from = From::Nothing;
    int index = 0;
    Fill fill = Fill::Never;
    QString fillText;
};

namespace RecordFieldWrites {

// The fields written for a record type, in the order they are assigned.
const QList<RecordFieldWrite> &of(RecordType type, bool extraFields);

} // namespace RecordFieldWrites
