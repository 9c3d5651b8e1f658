/*
 * Builds account file bytes in memory and lays them over the existing file. Each variant is
 * appended as a 16-bit type code followed by a value whose size depends on the type, in the order
 * and widths the reader expects. Writing to disk is a separate static step that takes the finished
 * bytes, so nothing reaches the file while items are being added.
 */
#include "store/binary_item_writer.h"

#include "store/cp1252_codec.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A stored text's length is a 16-bit count the calculation program reads signed.
constexpr qsizetype MaxTextBytes = std::numeric_limits<qint16>::max();

template<typename T> QByteArray littleEndian(T value)
{
    QByteArray raw(qsizetype(sizeof(T)), Qt::Uninitialized);
    qToLittleEndian(value, raw.data());
    return raw;
}

qint16 toInt16(double value)
{
    // The range is tested before rounding: 32767.4 gives 0, not 32767. NaN and infinities also
    // give 0, since converting them to an integer would be undefined. In the default rounding mode
    // halves go to the even neighbour, so 2.5 is stored as 2 and 3.5 as 4.
    if (!std::isfinite(value) || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max())
        return 0;
    return qint16(std::nearbyint(value));
}

qint32 toInt32(double value)
{
    if (!std::isfinite(value) || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(std::nearbyint(value));
}

} // namespace

void BinaryItemWriter::append16(quint16 value)
{
    m_bytes += littleEndian(value);
}

void BinaryItemWriter::writeInteger(qint16 value)
{
    m_bytes += littleEndian(value);
}

void BinaryItemWriter::writeVariant(const VariantItem &value)
{
    append16(quint16(value.type));
    switch (value.type) {
    case VariantItem::Type::Empty:
        break;
    case VariantItem::Type::Integer:
    case VariantItem::Type::Flag:
        m_bytes += littleEndian(toInt16(value.number));
        break;
    case VariantItem::Type::Long:
        m_bytes += littleEndian(toInt32(value.number));
        break;
    case VariantItem::Type::Single: {
        const float f = float(value.number);
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        m_bytes += littleEndian(bits);
        break;
    }
    case VariantItem::Type::Double: {
        quint64 bits = 0;
        std::memcpy(&bits, &value.number, sizeof bits);
        m_bytes += littleEndian(bits);
        break;
    }
    case VariantItem::Type::Text: {
        // Encoding gives one byte per UTF-16 unit, so cutting at 32767 bytes never splits an
        // encoded character. The length must be appended after the cut to match the bytes that
        // follow.
        QByteArray text = Cp1252::encode(value.text, &m_unencodable);
        if (text.size() > MaxTextBytes)
            text.truncate(MaxTextBytes);
        append16(quint16(text.size()));
        m_bytes += text;
        break;
    }
    }
}

WriteResult BinaryItemWriter::writeFromStart(const QString &legacyPath, const QByteArray &bytes)
{
    QByteArray whole = bytes;
    const QString native = LegacyPath::resolve(legacyPath);
    if (QFileInfo(native).isFile()) {
        QFile old(native);
        if (!old.open(QIODevice::ReadOnly)) {
            // Without the old bytes the rule "bytes past the end stay" cannot be kept.
            WriteResult result;
            result.ok = false;
            result.path = native;
            result.error = old.errorString();
            return result;
        }
        const QByteArray previous = old.readAll();
        // With 10 old bytes and 6 new ones, the last 4 old bytes are appended; when the new
        // content is as long or longer, nothing of the old remains.
        if (previous.size() > whole.size())
            whole += previous.mid(whole.size());
    }
    return LegacyTextWriter::writeBytes(legacyPath, whole);
}
