#include "import/fixed_width_cut.h"

#include "store/legacy_number.h"

namespace FixedWidthCut {

QString field(const QString &line, double start, qint16 end)
{
    // The start is held as a number and used as a whole position, rounded half
    // to even like every other integer read from the configuration.
    const std::optional<qint32> first = LegacyNumber::toInt32(start);
    if (!first || *first < 1 || end < 1 || end < *first)
        return {};
    if (*first > line.size())
        return {};
    return line.mid(*first - 1, end - *first + 1);
}

ImportRecord cutLine(const QString &line, const ImportDefinition &definition)
{
    ImportRecord record;
    record.source = line;
    for (int i = 1; i <= ImportRecord::BaseFieldCount; ++i) {
        const FixedWidthColBorder &border = definition.FixedWidthColBorders[std::size_t(i)];
        record.field[std::size_t(i)] = field(line, border.Start, border.End);
    }
    return record;
}

} // namespace FixedWidthCut
