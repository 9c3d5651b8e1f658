#pragma once

#include "calcconfig/import_definition.h"
#include "import/article_list_rows.h"

namespace FixedWidthList {

// Reads DataPath + "VQ_MATDAT\ARTLIST.TXT" (Windows-1252, CR LF) and cuts every
// line into the ten fields of the definition. A missing or unreadable file
// gives no rows.
ArticleListRows read(const QString &dataPath, const ImportDefinition &definition);

} // namespace FixedWidthList
