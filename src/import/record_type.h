#pragma once

#include <QString>

#include <array>

// The four kinds of article an import row can be, and their tables.
enum class RecordType { None, Plastics, Colours, Packaging, AdditionalParts };

namespace RecordTypes {

// The record type of a source by the six prefixes (index 1..6): 1, 2, 3
// plastics, 4 colours, 5 packaging, 6 additional parts. An entry matches when
// it is not blank and the source begins with it exactly; the last matching
// entry decides, so a longer prefix placed after a shorter one wins.
RecordType of(const QString &source, const std::array<QString, 7> &prefixes);

// Table and key field of a record type.
QString tableName(RecordType type);
QString keyField(RecordType type);
QString displayName(RecordType type);

} // namespace RecordTypes
