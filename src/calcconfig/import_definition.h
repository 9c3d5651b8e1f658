#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// One field of a fixed-width line: 1-based, inclusive character positions.
struct FixedWidthColBorder
{
    double Start = 0;
    qint16 End = 0;
};

// The definition of the data import, held by file 05. Pair 10 of the column
// borders is not stored in the file; it lives in memory only.
struct ImportDefinition
{
    QString DatenFormat;                                        // "FixedWidth" or "EXCEL"
    std::array<QString, 7> Zuordnung{};                         // [1..6] record-type prefixes
    std::array<FixedWidthColBorder, 11> FixedWidthColBorders{}; // [1..10]; file 05 holds 1..9
    QString Sondereinstellung;                                  // carried
};
