#pragma once

#include <QString>

// The files of the article import. The lists lie below the data root; the
// workbook reader's log is taken against the start directory of the process.
namespace ArticleListFiles {

inline QString fixedWidthList()
{
    return QStringLiteral("VQ_MATDAT\\ARTLIST.TXT");
}
inline QString shortWorkbook()
{
    return QStringLiteral("VQ_matdat\\artlist.xls");
}
inline QString longWorkbook()
{
    return QStringLiteral("VQ_matdat\\artlist_long.xls");
}
inline QString workbookLog()
{
    return QStringLiteral("VQ_matdat\\artlist_excel_log.TXT");
}
// Written beside the lists after every import run.
inline QString importReport()
{
    return QStringLiteral("VQ_matdat\\artlist_import_report.TXT");
}

// A legacy path below a base directory held with or without a trailing separator.
QString below(const QString &base, const QString &relative);

} // namespace ArticleListFiles
