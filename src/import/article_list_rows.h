#pragma once

#include "import/import_record.h"

#include <QList>
#include <QString>
#include <QStringList>

// Why a fixed-width list gave no rows. (A workbook that cannot be read is
// told by its reader, in the words of the workbook messages.)
enum class ListProblem {
    None,
    Missing,    // no such file
    Unreadable, // it cannot be opened or read to its end (locked, no right, a folder)
    NotText,    // it holds bytes no text list holds (a workbook named like the list)
};

// The rows of an article list as read from its source.
struct ArticleListRows
{
    bool read = false; // the source could be opened and read
    ListProblem problem = ListProblem::None;
    QString path;       // legacy path of the source
    QStringList header; // the header row of the long workbook
    QList<ImportRecord> records;
};
