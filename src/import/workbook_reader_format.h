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
// A part of an Office Open XML workbook (.xlsx) that unpacks, or a sheet
// whose output runs, beyond the reader's limits: refused, not unpacked.
inline constexpr char StatusTooLarge[] = "too-large";

// The library codes of the End record for an .xlsx workbook (the .xls reader
// gives the workbook library's own, which are small numbers).
inline constexpr int XlsxNoWorkbookPart = 9001; // a zip archive without a workbook part
inline constexpr int XlsxDamagedArchive = 9002; // the archive or a part cannot be unpacked
inline constexpr int XlsxDamagedXml = 9003;     // a part is no well-formed workbook XML
inline constexpr int XlsxNoSheet = 9004;        // the workbook names no sheet, or not its part
inline constexpr int XlsxTooLarge = 9005;       // a part or the output beyond the limits

// The library codes of the End record for an Excel 97 workbook that our own
// reader reads (biff_reader.h); FreeXL, which reads the older versions, gives
// its own.
inline constexpr int XlsDamagedContainer = 9101; // the compound document's header, tables or chains
inline constexpr int XlsNoWorkbookStream = 9102; // the document holds no workbook stream
inline constexpr int XlsDamagedRecords = 9103;   // the workbook's records are damaged
inline constexpr int XlsEncrypted = 9104;        // the workbook is protected by a password
inline constexpr int XlsDamagedSheet = 9105;     // the first sheet's records are damaged
inline constexpr int XlsCellOutside = 9106; // a cell outside the sheet's dimension, or of no string
inline constexpr int XlsTooLarge = 9107;    // the file or the output beyond the limits

// Which reader reads a file is decided by its content: a zip archive is read
// as an Office Open XML workbook, a compound document whose workbook stream
// is BIFF8 (Excel 97 and later) by our own reader, anything else (BIFF5/7,
// and the BIFF2-4 files that are no compound document) by FreeXL.
//
// Arguments: the workbook's path, the number of columns to read and the
// first row (0-based) from which a row with an empty first cell ends the
// reading (-1: read every row).
inline constexpr int ArgumentCount = 3;

} // namespace WorkbookReaderFormat
