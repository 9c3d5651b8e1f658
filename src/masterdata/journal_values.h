#pragma once

#include "masterdata/database_schema.h"

#include <QLocale>
#include <QString>
#include <QVariant>

// How the journal keeps a field's value: as it is in the SQLite file, as
// text on the server (the text a number converts back from exactly).
namespace JournalValues {

inline QVariant toStored(const QVariant &v, bool server)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return server ? QVariant(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"))
                      : QVariant(v.toBool() ? 1 : 0);
    if (!server)
        return v;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

// A value the journal gave back, in the type the field stores.
inline QVariant typed(const Field *field, const QVariant &v)
{
    if (!field || !v.isValid() || v.isNull())
        return v.isValid() && !v.isNull() ? v : QVariant();
    switch (field->type) {
    case FieldType::Single: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : v;
    }
    case FieldType::Integer:
    case FieldType::YesNo:
    case FieldType::Counter: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : v;
    }
    default:
        return v.toString();
    }
}

} // namespace JournalValues
