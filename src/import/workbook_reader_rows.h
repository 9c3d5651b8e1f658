#pragma once

#include <QByteArray>
#include <QStringList>

#include <utility>

// The rows of a workbook reader output that WorkbookReaderOutput::check()
// found valid, their cells made into texts one row at a time: a sheet of many
// rows is never held as texts whole. (Its code lies beside the parser of the
// same records, in workbook_reader_output.cpp.)
class WorkbookReaderRows
{
public:
    WorkbookReaderRows() = default;
    explicit WorkbookReaderRows(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    // The cells of the next row (cells is cleared first); false after the last.
    bool next(QStringList &cells);

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};
