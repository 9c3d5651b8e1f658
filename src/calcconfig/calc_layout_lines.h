#pragma once

#include "store/line_layout.h"

// Short forms of the line kinds the configuration files use, so the layout
// tables read like the files.
namespace CalcLayoutLines {

using LineLayout::FieldRef;
using LineLayout::Line;

// A number in double quotes, read as a number.
inline Line quoted(const QString &name, FieldRef field, int index = -1, int index2 = -1)
{
    return LineLayout::value(name, field, LineLayout::Write::Quoted, LineLayout::Read::Number,
                             index, index2);
}

// A number without quotes, read as a number.
inline Line bareNumber(const QString &name, FieldRef field, int index = -1)
{
    return LineLayout::value(name, field, LineLayout::Write::BareNumber, LineLayout::Read::Number,
                             index);
}

// A text without quotes, read as the whole line less one pair of quotes.
inline Line bareText(const QString &name, QString *field, int index = -1, int index2 = -1)
{
    return LineLayout::value(name, field, LineLayout::Write::BareText, LineLayout::Read::Line,
                             index, index2);
}

// A text without quotes, read as the whole line exactly as it stands.
inline Line rawText(const QString &name, QString *field, int index = -1)
{
    return LineLayout::value(name, field, LineLayout::Write::BareText, LineLayout::Read::LineRaw,
                             index);
}

} // namespace CalcLayoutLines
