// What the workbook reader program writes, as the import parses it. The
// reader program itself runs FreeXL in a process of its own and is not part
// of this target. The import tests the output whole before it makes the rows'
// texts one at a time: what the test told of each row (its width, its first
// cell) must be what the row turns out to be.
#include "import/workbook_reader_output.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QPair<qsizetype, QString>> told;
    const WorkbookReaderOutput checked =
        WorkbookReaderOutput::check(bytes, [&told](qsizetype cells, const QString &first) {
            told.append({cells, first});
        });
    const WorkbookReaderOutput parsed = WorkbookReaderOutput::parse(bytes);
    if (checked.valid != parsed.valid || checked.problem != parsed.problem)
        std::abort();
    if (!parsed.valid)
        return 0;
    if (told.size() != parsed.rows.size())
        std::abort();
    for (qsizetype i = 0; i < told.size(); ++i)
        if (told.at(i).first != parsed.rows.at(i).size() ||
            told.at(i).second != parsed.rows.at(i).value(0))
            std::abort();
    return 0;
}
