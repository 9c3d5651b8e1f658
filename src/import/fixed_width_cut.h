#pragma once

#include "calcconfig/import_definition.h"
#include "import/import_record.h"

#include <QString>

namespace FixedWidthCut {

// The text of the line from position start to position end (1-based,
// inclusive), untrimmed. A line shorter than end yields what is there, one
// that ends before start an empty text. Borders below 1 or an end before the
// start yield an empty text as well.
QString field(const QString &line, double start, qint16 end);

// Cuts a line into the ten fields of a record; the line becomes its source.
ImportRecord cutLine(const QString &line, const ImportDefinition &definition);

} // namespace FixedWidthCut
