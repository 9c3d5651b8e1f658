/*
 * Decodes little-endian items from a byte array held in memory, moving a single read position
 * forward. Each read goes through one bounds check, and a variant's type code decides how many
 * bytes follow it. Results are handed out only once the whole item has been read.
 */
#include "store/binary_item_reader.h"

#include "store/cp1252_codec.h"

#include <QtEndian>

#include <cstring>

bool BinaryItemReader::take(qsizetype count, QByteArray &out)
{
    // With 10 bytes and the position at 9, a request for 2 finds 1 left, moves the position to 10
    // and fails. A request for 0 bytes still succeeds at the end, so an empty text may be the last
    // item.
    if (m_bytes.size() - m_pos < count) {
        m_pos = m_bytes.size(); // nothing after a short item can be trusted
        return false;
    }
    out = m_bytes.mid(m_pos, count);
    m_pos += count;
    return true;
}

BinaryItemReader::Status BinaryItemReader::readInteger(qint16 &value)
{
    QByteArray raw;
    if (!take(2, raw))
        return Status::PastEnd;
    value = qFromLittleEndian<qint16>(raw.constData());
    return Status::Ok;
}

BinaryItemReader::Status BinaryItemReader::readVariant(VariantItem &value)
{
    QByteArray raw;
    if (!take(2, raw))
        return Status::PastEnd;
    // On an unknown code the position already stands behind its two bytes, and the length of the
    // value cannot be known, so the item cannot be skipped.
    const quint16 code = qFromLittleEndian<quint16>(raw.constData());
    if (!VariantItem::isKnownType(code))
        return Status::UnknownType;

    // Filled locally and copied out at the end, so a short item leaves the caller's value as it
    // was.
    VariantItem item;
    item.type = VariantItem::Type(code);
    switch (item.type) {
    case VariantItem::Type::Empty:
        break;
    case VariantItem::Type::Integer:
    case VariantItem::Type::Flag:
        if (!take(2, raw))
            return Status::PastEnd;
        item.number = qFromLittleEndian<qint16>(raw.constData());
        break;
    case VariantItem::Type::Long:
        if (!take(4, raw))
            return Status::PastEnd;
        item.number = qFromLittleEndian<qint32>(raw.constData());
        break;
    case VariantItem::Type::Single: {
        if (!take(4, raw))
            return Status::PastEnd;
        const quint32 bits = qFromLittleEndian<quint32>(raw.constData());
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        item.number = f;
        break;
    }
    case VariantItem::Type::Double: {
        if (!take(8, raw))
            return Status::PastEnd;
        const quint64 bits = qFromLittleEndian<quint64>(raw.constData());
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        item.number = d;
        break;
    }
    case VariantItem::Type::Text: {
        if (!take(2, raw))
            return Status::PastEnd;
        const quint16 length = qFromLittleEndian<quint16>(raw.constData());
        if (!take(length, raw))
            return Status::PastEnd;
        item.text = Cp1252::decode(raw);
        break;
    }
    }
    value = item;
    return Status::Ok;
}
