#pragma once

#include "import/import_record.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rows of an article list as read from its source.
struct ArticleListRows
{
    bool read = false;  // the source could be opened and read
    QString path;       // legacy path of the source
    QStringList header; // the header row of the long workbook
    QList<ImportRecord> records;
};
