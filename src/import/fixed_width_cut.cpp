/*
 * Turns configured column borders into whole 1-based spans and copies those columns out of a line.
 * Single fields and whole records both go through spanOf() for the borders and cut() for the text,
 * so they follow the same rules. An unusable border becomes a span with first 0, which cuts
 * nothing.
 */
#include "import/fixed_width_cut.h"

#include "store/legacy_number.h"

namespace FixedWidthCut {

namespace {

// The start is held as a number and used as a whole position, rounded half
// to even like every other integer read from the configuration.
Borders::Span spanOf(double start, qint16 end)
{
    // The checks see the rounded start: 2.5 to 2 becomes the valid span 2 to 2.
    const std::optional<qint32> first = LegacyNumber::toInt32(start);
    if (!first || *first < 1 || end < 1 || end < *first)
        return {};
    return {*first, end};
}

QString cut(const QString &line, const Borders::Span &span)
{
    if (span.first < 1 || span.first > line.size())
        return {};
    // Both ends are inclusive, hence the + 1: 3 to 5 takes three characters from index 2, and
    // mid() stops at the line's end.
    return line.mid(span.first - 1, span.last - span.first + 1);
}

} // namespace

QString field(const QString &line, double start, qint16 end)
{
    return cut(line, spanOf(start, end));
}

Borders::Borders(const ImportDefinition &definition)
{
    for (int i = 1; i <= ImportRecord::BaseFieldCount; ++i) {
        const FixedWidthColBorder &border = definition.FixedWidthColBorders[std::size_t(i)];
        span[std::size_t(i)] = spanOf(border.Start, border.End);
    }
}

QList<int> fieldsWithoutBorders(const ImportDefinition &definition)
{
    const Borders borders(definition);
    QList<int> fields;
    for (int i = 1; i <= ImportRecord::BaseFieldCount; ++i)
        if (!borders.has(i))
            fields.append(i);
    return fields;
}

void cutLine(const QString &line, const Borders &borders, ImportRecord &record)
{
    record.source = line;
    for (int i = 1; i <= ImportRecord::BaseFieldCount; ++i)
        record.field[std::size_t(i)] = cut(line, borders.span[std::size_t(i)]);
}

ImportRecord cutLine(const QString &line, const ImportDefinition &definition)
{
    ImportRecord record;
    cutLine(line, Borders(definition), record);
    return record;
}

} // namespace FixedWidthCut
