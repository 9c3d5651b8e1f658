/*
 * Joins the path as plain text: dataPath must end with a separator.
 */
#include "editors/help_page.h"

using namespace Qt::StringLiterals;

QString HelpPagePath(const QString &dataPath, const QString &dialogsprache, const QString &file)
{
    return dataPath + u"vq_init\\dialog\\"_s + dialogsprache.right(3) + u"\\helppages\\"_s + file;
}
