#pragma once

#include "import/article_list_rows.h"
#include "import/workbook_reader_process.h"
#include "import/workbook_sheet.h"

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

// The same list with its records handed out one at a time, as the import
// writes them: what read() gives in records, without holding them all.
class Reader
{
public:
    // Reads the list as read() does, telling and logging the same; false
    // when it was not read. Then the records can be taken.
    bool open(const QString &dataPath, bool extraFields, const QString &startDirectory,
              MessagePort &port, const WorkbookReaderLaunch &launch = {});

    const QString &path() const { return m_path; } // legacy path of the list
    const QStringList &header() const { return m_header; }
    // The records of the list, those not taken yet included.
    qsizetype recordCount() const { return m_records; }
    // The next record; every field is set (those the list has not, empty).
    // False after the last.
    bool next(ImportRecord &record);

private:
    QString m_path;
    QStringList m_header;
    WorkbookSheetRows m_sheet;
    QStringList m_cells;
    int m_columns = 0;
    int m_rowNumber = 0;
    qsizetype m_records = 0;
};

} // namespace WorkbookList
