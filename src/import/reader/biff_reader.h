#pragma once

// Reads the first sheet of an Excel 97 workbook (BIFF8 in a compound
// document) and writes it as the workbook reader's output
// (workbook_reader_format.h), with the value rules FreeXL gives the older
// versions: texts (shared strings continued over any number of records,
// labels, rich strings), numbers (integers of RK records as integers), dates,
// date-times and times by the cell's number format in the 1900 or 1904
// system, booleans and error cells as 1 and 0; beyond FreeXL, the cached
// results of formulas (numbers, texts, booleans, error values as their text).
#include "import/reader/reader_output.h"

#include <cstdint>
#include <string_view>

namespace BiffReader {

struct Limits
{
    std::uint64_t output = std::uint64_t(256) << 20; // the records of the rows
};

// Reads the workbook in the file's bytes; writes the sheet names, the rows of
// the first sheet (columns 1..columns; stopping after the first row at or
// after stopFrom whose first cell is empty, -1: every row) and the End
// record. Gives false, having written nothing, for a workbook it leaves to
// FreeXL: no compound document, or a workbook stream of BIFF5/7.
bool read(std::string_view file, int columns, int stopFrom, WorkbookReader::Output &out,
          const Limits &limits = {});

} // namespace BiffReader
