#pragma once

// Reads the first sheet of an Office Open XML workbook (.xlsx) from its zip
// archive and writes it as the workbook reader's output
// (workbook_reader_format.h), with the value rules of the .xls reader:
// numbers, texts (shared, inline and the cached results of formulas), dates
// from date-formatted cells, booleans as 1 and 0, empty cells.
#include "import/reader/reader_output.h"

#include <cstdint>

struct zip;

namespace XlsxReader {

// What the reader unpacks at most. A part that says it is larger, or turns
// out larger while it is unpacked, is refused with the status too-large and
// nothing of the sheet is given.
struct Limits
{
    std::uint64_t sheetPart = std::uint64_t(1) << 30;           // the sheet's XML
    std::uint64_t sharedStringsPart = std::uint64_t(256) << 20; // the shared strings
    std::uint64_t otherPart = std::uint64_t(16) << 20;          // workbook, styles, relationships
    std::uint64_t output = std::uint64_t(256) << 20;            // the records of the rows
};

// Whether the bytes open a zip archive ("PK\3\4"; an empty archive is no workbook).
bool looksLikeZip(const char *bytes, std::size_t size);

// Reads the workbook in the open archive; writes the sheet names, the rows of
// the first sheet (columns 1..columns; stopping before the first row at or
// after stopFrom whose first cell is empty, -1: every row) and the End record.
void read(zip *archive, int columns, int stopFrom, WorkbookReader::Output &out,
          const Limits &limits = {});

// The same for an archive held in memory (the fuzz target).
void readBytes(const char *bytes, std::size_t size, int columns, int stopFrom,
               WorkbookReader::Output &out, const Limits &limits = {});

} // namespace XlsxReader
