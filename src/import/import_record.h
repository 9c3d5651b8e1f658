#pragma once

#include <QString>

#include <array>

// One row of an article list, every value as text as read. Fields 1 to 10 are
// key, designation, date, supplier and three quantity/value pairs; 11 to 27 are
// the extra fields of the long workbook. Index 0 is unused.
struct ImportRecord
{
    static constexpr int BaseFieldCount = 10;
    static constexpr int FieldCount = 27;

    std::array<QString, FieldCount + 1> field{};
    // Line of the text file or row of the sheet (1-based) the record came from.
    int lineNumber = 0;
    // What the record-type prefixes are compared with: the whole line of a
    // fixed-width file, field 1 of a workbook row.
    QString source;
};
