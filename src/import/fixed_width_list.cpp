#include "import/fixed_width_list.h"

#include "import/article_list_files.h"
#include "import/fixed_width_cut.h"
#include "store/legacy_text_file.h"

namespace FixedWidthList {

ArticleListRows read(const QString &dataPath, const ImportDefinition &definition)
{
    ArticleListRows rows;
    rows.path = ArticleListFiles::below(dataPath, ArticleListFiles::fixedWidthList());
    LegacyTextReader reader;
    if (!reader.open(rows.path))
        return rows;
    rows.read = true;
    rows.records.reserve(reader.lines().size());
    int lineNumber = 0;
    for (const QString &line : reader.lines()) {
        ImportRecord record = FixedWidthCut::cutLine(line, definition);
        record.lineNumber = ++lineNumber;
        rows.records.append(std::move(record));
    }
    return rows;
}

} // namespace FixedWidthList
