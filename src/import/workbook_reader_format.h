#pragma once

// The output of the workbook reader program (ftconfig-xlsread), which reads a
// workbook in a process of its own so that a damaged file cannot take the
// program down. Shared by the reader and the core's parser; plain C++ so that
// the reader needs no Qt.
//
// The output is a sequence of records, each
//     TAG LENGTH ':' PAYLOAD '\n'
// with a one-letter tag, the payload's length in decimal digits and exactly
// that many payload bytes. The records come in this order:
//     Header                    payload Version
//     Sheet ...                 one per sheet, its name in UTF-8
//     Row Cell... ...           one Row per sheet row, then its cells
//     End                       payload "<status> <library code>"
// Rows come only with the status Read. Text is UTF-8.
namespace WorkbookReaderFormat {

inline constexpr char Version[] = "ftconfig-xlsread 1";

inline constexpr char Header = 'F';
inline constexpr char Sheet = 'S';
inline constexpr char Row = 'R';
inline constexpr char End = 'Z';

// Cells, by what the sheet holds.
inline constexpr char EmptyCell = 'E';   // no payload
inline constexpr char IntegerCell = 'I'; // decimal digits with an optional '-'
inline constexpr char NumberCell = 'N';  // the shortest text that reads back as the same double
inline constexpr char TextCell = 'T';    // text as it stands (also times)
inline constexpr char DateCell = 'D';    // "YYYY-MM-DD", optionally followed by " HH:MM:SS"

// The status words of the End record.
inline constexpr char StatusRead[] = "read";
inline constexpr char StatusNotAWorkbook[] = "not-a-workbook";
inline constexpr char StatusNoInformation[] = "no-information";
inline constexpr char StatusReadFailed[] = "read-failed";

// Arguments: the workbook's path, the number of columns to read and the
// first row (0-based) from which a row with an empty first cell ends the
// reading (-1: read every row).
inline constexpr int ArgumentCount = 3;

} // namespace WorkbookReaderFormat
