#include "masterdata/table_checksum.h"

#include <QStringEncoder>

#include <openssl/evp.h>

#include <charconv>
#include <cstring>

namespace {

// Rows are hashed in pieces of this size: the digest of the pieces is the
// digest of the whole text.
constexpr qsizetype hashPiece = 64 * 1024;

void appendNumber(QByteArray &out, qint64 n)
{
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, end - buffer);
}

void appendTagged(QByteArray &out, char tag, QByteArrayView bytes)
{
    out += tag;
    appendNumber(out, bytes.size());
    out += ':';
    out += bytes;
}

// A text as "s<length>:<UTF-8>", encoded straight into the line: the bytes
// go after room for the longest length and move up to meet it.
void appendText(QByteArray &out, QStringView text)
{
    const qsizetype head = out.size();
    constexpr qsizetype lengthRoom = 22; // 's', up to 20 digits, ':'
    const qsizetype most = text.size() * 3;
    out.resize(head + lengthRoom + most);
    char *bytes = out.data() + head + lengthRoom;
    QStringEncoder utf8(QStringEncoder::Utf8);
    const qsizetype length = utf8.appendToBuffer(bytes, text) - bytes;
    char prefix[lengthRoom];
    prefix[0] = 's';
    char *end = std::to_chars(prefix + 1, prefix + lengthRoom - 1, length).ptr;
    *end++ = ':';
    const qsizetype prefixLength = end - prefix;
    char *at = out.data() + head;
    std::memmove(at + prefixLength, bytes, std::size_t(length));
    std::memcpy(at, prefix, std::size_t(prefixLength));
    out.resize(head + prefixLength + length);
}

void appendValue(QByteArray &out, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        out += 'n';
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        appendTagged(out, 'b', *static_cast<const QByteArray *>(value.constData()));
        return;
    case QMetaType::Double: {
        // The shortest text that reads back as the same double, as the
        // server's text form of a double gives it.
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
        appendTagged(out, 's',
                     ec == std::errc() ? QByteArrayView(buffer, end - buffer)
                                       : QByteArrayView("?"));
        return;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool: {
        char buffer[24];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.toLongLong());
        appendTagged(out, 's', QByteArrayView(buffer, end - buffer));
        return;
    }
    case QMetaType::QString:
        appendText(out, *static_cast<const QString *>(value.constData()));
        return;
    default:
        appendText(out, value.toString());
        return;
    }
}

} // namespace

// SHA-256 through OpenSSL's implementation, which uses the processor's
// instructions for it: a copy hashes each table twice, several hundred
// megabytes for a large one.
struct TableChecksum::Digest
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    ~Digest() { EVP_MD_CTX_free(context); }
};

TableChecksum::TableChecksum()
    : m_digest(std::make_unique<Digest>())
{
    EVP_DigestInit_ex(m_digest->context, EVP_sha256(), nullptr);
    m_pending.reserve(hashPiece + 4096);
}

TableChecksum::~TableChecksum() = default;

void TableChecksum::addRow(qint64 rowId, const QVariantList &values)
{
    appendNumber(m_pending, rowId);
    for (const QVariant &v : values) {
        m_pending += ' ';
        appendValue(m_pending, v);
    }
    m_pending += '\n';
    if (m_pending.size() >= hashPiece)
        flush();
    ++m_rows;
}

void TableChecksum::flush() const
{
    EVP_DigestUpdate(m_digest->context, m_pending.constData(), std::size_t(m_pending.size()));
    m_pending.resize(0); // keeps its room
}

QByteArray TableChecksum::hex() const
{
    flush();
    // The digest of what was added so far, from a copy, so that rows may follow.
    EVP_MD_CTX *copy = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX_copy_ex(copy, m_digest->context);
    EVP_DigestFinal_ex(copy, digest, &length);
    EVP_MD_CTX_free(copy);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

QByteArray TableChecksum::canonical(const QVariant &value)
{
    QByteArray out;
    appendValue(out, value);
    return out;
}
