#pragma once

// The workbook library of the .xlsx export is opened by the first export,
// not with the program (masterdata/late_library.h). Its functions keep their
// names: xlsx::fn().workbook_close(book).

#include <QString>

#include <xlsxwriter.h>

namespace xlsx {

#define FT_XLSX_FUNCTIONS(X)                                                                       \
    X(format_set_bold)                                                                             \
    X(format_set_num_format)                                                                       \
    X(format_set_text_wrap)                                                                        \
    X(lxw_strerror)                                                                                \
    X(workbook_add_format)                                                                         \
    X(workbook_add_worksheet)                                                                      \
    X(workbook_close)                                                                              \
    X(workbook_new_opt)                                                                            \
    X(worksheet_freeze_panes)                                                                      \
    X(worksheet_set_column)                                                                        \
    X(worksheet_write_boolean)                                                                     \
    X(worksheet_write_datetime)                                                                    \
    X(worksheet_write_number)                                                                      \
    X(worksheet_write_string)

struct Functions
{
#define FT_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    FT_XLSX_FUNCTIONS(FT_XLSX_MEMBER)
#undef FT_XLSX_MEMBER
};

// Opens the library once (later calls give the first answer); false when it
// or one of its functions cannot be had, with the loader's words in error.
bool available(QString *error = nullptr);
// The library's functions: only after available() said true.
const Functions &fn();

} // namespace xlsx
