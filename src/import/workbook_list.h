#pragma once

#include "import/article_list_rows.h"
#include "import/workbook_reader_process.h"

class MessagePort;

namespace WorkbookList {

// Reads the article list workbook of the data root: "VQ_matdat\artlist.xls"
// (ten columns, data from row 1) or, with the extra fields on,
// "VQ_matdat\artlist_long.xls" (27 columns, row 1 a header, data from row 2);
// without it the same name ending in ".xlsx". Either may hold an Excel 97 or
// an Office Open XML workbook: the reader goes by the content.
// The rows end before the first data row whose first column is empty. The
// reading is logged to "VQ_matdat\artlist_excel_log.TXT" below the start
// directory; a failing step is told through the port. The workbook is read by
// the reader program the launch names (by default the one beside the program).
ArticleListRows read(const QString &dataPath, bool extraFields, const QString &startDirectory,
                     MessagePort &port, const WorkbookReaderLaunch &launch = {});

} // namespace WorkbookList
