/*
 * Feeds rows one at a time into a running SHA-256, so the text of only one row is held at once.
 * addRow() builds that text in m_line through appendValue(), which canonical() uses as well. The
 * order of the rows enters the result, so the caller has to keep to it.
 */
#include "masterdata/table_checksum.h"

#include <charconv>

namespace {

void appendValue(QByteArray &out, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        out += 'n';
        return;
    }
    // The length in front keeps values apart even when a text holds spaces or line ends: "a b"
    // becomes s3:a b.
    const auto tagged = [&out](char tag, QByteArrayView bytes) {
        out += tag;
        out += QByteArray::number(bytes.size());
        out += ':';
        out += bytes;
    };
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        tagged('b', *static_cast<const QByteArray *>(value.constData()));
        return;
    case QMetaType::Double: {
        // The shortest text that reads back as the same double, as the
        // server's text form of a double gives it.
        char buffer[32];
        // A whole double gets no decimal point: 2.0 becomes s1:2, just as the integer 2 does.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
        tagged('s', ec == std::errc() ? QByteArrayView(buffer, end - buffer) : QByteArrayView("?"));
        return;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        tagged('s', QByteArray::number(value.toLongLong()));
        return;
    default:
        tagged('s', value.toString().toUtf8());
        return;
    }
}

} // namespace

TableChecksum::TableChecksum()
    : m_hash(QCryptographicHash::Sha256)
{
}

void TableChecksum::addRow(qint64 rowId, const QVariantList &values)
{
    // Row 7 with the values 12 and null gives "7 s2:12 n" and the line end.
    m_line.clear();
    m_line += QByteArray::number(rowId);
    for (const QVariant &v : values) {
        m_line += ' ';
        appendValue(m_line, v);
    }
    m_line += '\n';
    m_hash.addData(m_line);
    ++m_rows;
}

QByteArray TableChecksum::hex() const
{
    return m_hash.resultView().toByteArray().toHex();
}

QByteArray TableChecksum::canonical(const QVariant &value)
{
    QByteArray out;
    appendValue(out, value);
    return out;
}
