#pragma once

#include "store/variant_item.h"

#include <QByteArray>

// Reads the items of a binary account file one after the other: variant items
// (type code + value) and bare 16-bit integers, all little-endian.
class BinaryItemReader
{
public:
    enum class Status {
        Ok,
        PastEnd,     // the file ends before the item does; the value is unchanged
        UnknownType, // the type code is none of the stored types; the value is unchanged
    };

    explicit BinaryItemReader(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    Status readVariant(VariantItem &value);
    Status readInteger(qint16 &value);

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    bool take(qsizetype count, QByteArray &out);

    QByteArray m_bytes;
    qsizetype m_pos = 0;
};
