/*
 * Joins legacy paths with a backslash; an empty base gives the relative path unchanged, not
 * rooted.
 */
#include "import/article_list_files.h"

namespace ArticleListFiles {

QString below(const QString &base, const QString &relative)
{
    if (base.isEmpty() || base.endsWith(QLatin1Char('\\')) || base.endsWith(QLatin1Char('/')))
        return base + relative;
    return base + QLatin1Char('\\') + relative;
}

} // namespace ArticleListFiles
