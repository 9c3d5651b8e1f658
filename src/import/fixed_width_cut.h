#pragma once

#include "calcconfig/import_definition.h"
#include "import/import_record.h"

#include <QList>
#include <QString>

#include <array>

namespace FixedWidthCut {

// The text of the line from position start to position end (1-based,
// inclusive), untrimmed. A line shorter than end yields what is there, one
// that ends before start an empty text. Borders below 1 or an end before the
// start yield an empty text as well.
QString field(const QString &line, double start, qint16 end);

// The ten borders of a definition as whole positions, worked out once for a
// whole list; a field whose borders cut nothing has first = 0.
struct Borders
{
    struct Span
    {
        qsizetype first = 0; // 1-based
        qsizetype last = 0;
    };
    std::array<Span, ImportRecord::BaseFieldCount + 1> span{}; // [1..10]

    explicit Borders(const ImportDefinition &definition);
    // Whether field i (1..10) has borders that cut something out of a line.
    bool has(int field) const { return span[std::size_t(field)].first > 0; }
};

// The fields (1..10, ascending) whose borders are missing, zero or reversed:
// they read nothing from any line.
QList<int> fieldsWithoutBorders(const ImportDefinition &definition);

// Cuts a line into the ten fields of a record; the line becomes its source.
ImportRecord cutLine(const QString &line, const ImportDefinition &definition);
// The same into a record that is reused line after line.
void cutLine(const QString &line, const Borders &borders, ImportRecord &record);

} // namespace FixedWidthCut
