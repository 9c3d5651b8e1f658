#pragma once

#include "grid/editor_grid.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

// The kinds of cells and rows the settings editors are made of, bound to a
// setting. A field is held by reference: it must outlive the editor (the
// settings records do).
namespace EditorCells {

namespace detail {

// A cell value as a field of any arithmetic type: whole numbers rounded and
// held within the type's range.
template<typename Field> Field toField(double value)
{
    if constexpr (std::is_integral_v<Field>) {
        const double low = double(std::numeric_limits<Field>::min());
        const double high = double(std::numeric_limits<Field>::max());
        return Field(std::clamp(std::round(value), low, high));
    } else {
        return Field(value);
    }
}

// A field's value as a cell shows it. A single-precision value is the number
// of its seven significant digits (as the files hold it): 25.14f is shown as
// 25.14, not as 25.139999, and taken back as the same value.
template<typename Field> double fromField(Field value)
{
    if constexpr (std::is_same_v<Field, float>)
        return QString::number(double(value), 'g', 7).toDouble();
    else
        return double(value);
}

// The type of a cell bound to a field: a whole-number field takes no value
// beyond what it holds and no fraction, a single-precision field no more
// digits than it keeps, so such a value is refused with a message instead of
// being stored cut or rounded.
template<typename Field> CellType withinField(CellType type)
{
    if constexpr (std::is_integral_v<Field>)
        return type.forWholeField(double(std::numeric_limits<Field>::min()),
                                  double(std::numeric_limits<Field>::max()));
    else if constexpr (std::is_same_v<Field, float>)
        return type.forSingleField();
    else
        return type;
}

} // namespace detail

// A locked row label in the base colour.
inline EditorCell label(const QString &caption, int maxLength = 0)
{
    EditorCell cell;
    cell.type = CellType::text(maxLength);
    cell.read = [caption] { return QVariant(caption); };
    cell.locked = true;
    cell.label = true;
    return cell;
}

// A locked cell that only shows a text, in a colour of its own.
inline EditorCell fixed(const QString &caption, const QColor &background = {})
{
    EditorCell cell;
    cell.type = CellType::staticText();
    cell.read = [caption] { return QVariant(caption); };
    cell.locked = true;
    cell.background = background;
    return cell;
}

// A number with the given kind (decimals, separators) bound to a field.
template<typename Field> EditorCell number(Field &field, const CellType &type)
{
    EditorCell cell;
    cell.type = detail::withinField<Field>(type);
    cell.read = [&field] { return QVariant(detail::fromField(field)); };
    cell.write = [&field](const QVariant &v) { field = detail::toField<Field>(v.toDouble()); };
    return cell;
}
template<typename Field> EditorCell number(Field &field, int decimals)
{
    return number(field, CellType::number(decimals));
}

// A whole number bound to a field.
template<typename Field> EditorCell integer(Field &field)
{
    EditorCell cell;
    cell.type = detail::withinField<Field>(CellType::integer());
    cell.read = [&field] { return QVariant(qlonglong(std::llround(double(field)))); };
    cell.write = [&field](const QVariant &v) {
        field = detail::toField<Field>(double(v.toLongLong()));
    };
    return cell;
}

// A list of items whose setting is the chosen item's index plus an offset
// (offset 1: the first item is setting 1). A setting outside the list shows
// no item.
template<typename Field>
EditorCell indexList(Field &field, const QStringList &items, int offset = 0)
{
    EditorCell cell;
    cell.type = CellType::comboBox(items);
    cell.read = [&field, offset] { return QVariant(int(std::lround(double(field))) - offset); };
    cell.write = [&field, offset](const QVariant &v) {
        field = detail::toField<Field>(double(v.toInt() + offset));
    };
    return cell;
}

// A check box whose setting is 0 or 1.
template<typename Field> EditorCell checkBox(Field &field)
{
    EditorCell cell;
    cell.type = CellType::checkBox();
    cell.read = [&field] { return QVariant(field != 0 ? 1 : 0); };
    cell.write = [&field](const QVariant &v) { field = Field(v.toInt() != 0 ? 1 : 0); };
    return cell;
}

// A text of at most maxLength characters (0 = any) bound to a field.
inline EditorCell text(QString &field, int maxLength = 0)
{
    EditorCell cell;
    cell.type = CellType::text(maxLength);
    cell.read = [&field] { return QVariant(field); };
    cell.write = [&field](const QVariant &v) { field = v.toString(); };
    return cell;
}

} // namespace EditorCells

// Rows of the two-column settings grids: a label and a value.
namespace EditorRows {

inline EditorRow labelled(const QString &label, const EditorCell &value,
                          const QString &helpPage = {})
{
    return EditorRow{{EditorCells::label(label), value}, helpPage};
}

// A heading: label and value cell locked, both in the given colour.
inline EditorRow heading(const QString &label, const QColor &colour, const QString &helpPage = {})
{
    EditorCell title = EditorCells::label(label);
    title.background = colour;
    return EditorRow{{title, EditorCells::fixed(QString(), colour)}, helpPage};
}

} // namespace EditorRows
