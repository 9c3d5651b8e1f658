/*
 * Translates between Windows-1252 bytes and UTF-16 units. Only bytes 0x80 to 0x9F need the table;
 * the others equal their code point. Both directions use the same table, so bytes that are decoded
 * and encoded again come back unchanged.
 */
#include "store/cp1252_codec.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five bytes that have no
// character (they decode to the C1 control of the same value).
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteFor(char16_t c)
{
    // Character 0 must be caught here, because in the loop it would match the first 0 mark in the
    // table and become 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        const char16_t mapped = kHighTable[size_t(i)];
        // The second test covers the unassigned bytes: U+0081 gives 0x81, while U+0080 finds no
        // match and gives -1, as byte 0x80 belongs to the euro sign.
        if (mapped == c || (mapped == 0 && c == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Cp1252 {

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty()) {
        QString none; // empty, made as it always was
        none.reserve(0);
        return none;
    }
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t mapped = b >= 0x80 && b <= 0x9F ? kHighTable[b - 0x80] : char16_t(0);
        *to++ = QChar(mapped ? mapped : char16_t(b));
    }
    return out;
}

QByteArray encode(const QString &text, QString *unencodable)
{
    QByteArray out;
    out.reserve(text.size());
    // A character outside the basic plane is two units in a QString, so it becomes two '?'.
    for (const QChar qc : text) {
        const int b = byteFor(qc.unicode());
        if (b < 0) {
            out.append('?');
            if (unencodable && !unencodable->contains(qc))
                unencodable->append(qc);
        } else {
            out.append(static_cast<char>(b));
        }
    }
    return out;
}

bool canEncode(const QString &text)
{
    for (const QChar qc : text)
        if (byteFor(qc.unicode()) < 0)
            return false;
    return true;
}

} // namespace Cp1252
