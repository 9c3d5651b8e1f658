#include "masterdata/table_checksum.h"

#include <QStringEncoder>

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Rows are hashed in pieces of this size: the digest of the pieces is the
// digest of the whole text.
constexpr qsizetype hashPiece = 64 * 1024;

// The canonical text of rows, written into memory of its own without the
// checks a QByteArray makes on every append.
class Line
{
public:
    explicit Line(std::vector<char> &bytes)
        : m_bytes(bytes)
    {
    }
    // Room for n more bytes at at().
    char *room(std::size_t n)
    {
        if (m_bytes.size() - m_size < n)
            m_bytes.resize(std::max(m_bytes.size() * 2, m_size + n));
        return m_bytes.data() + m_size;
    }
    void grow(std::size_t n) { m_size += n; }
    void put(char c) { *room(1) = c, ++m_size; }
    void put(const char *bytes, std::size_t n)
    {
        std::memcpy(room(n), bytes, n);
        m_size += n;
    }
    void number(qint64 n)
    {
        char *at = room(24);
        m_size += std::size_t(std::to_chars(at, at + 24, n).ptr - at);
    }
    void tagged(char tag, const char *bytes, std::size_t n)
    {
        put(tag);
        number(qint64(n));
        put(':');
        put(bytes, n);
    }
    std::size_t size() const { return m_size; }
    void clear() { m_size = 0; }

private:
    std::vector<char> &m_bytes;
    std::size_t m_size = 0;
};

// A text as "s<length>:<UTF-8>", encoded straight into the line: the bytes
// go after room for the longest length and move up to meet it.
void appendText(Line &out, QStringView text)
{
    constexpr std::size_t lengthRoom = 22; // 's', up to 20 digits, ':'
    char *head = out.room(lengthRoom + std::size_t(text.size()) * 3);
    char *bytes = head + lengthRoom;
    QStringEncoder utf8(QStringEncoder::Utf8);
    const std::size_t length = std::size_t(utf8.appendToBuffer(bytes, text) - bytes);
    char prefix[lengthRoom];
    prefix[0] = 's';
    char *end = std::to_chars(prefix + 1, prefix + lengthRoom - 1, length).ptr;
    *end++ = ':';
    const std::size_t prefixLength = std::size_t(end - prefix);
    std::memmove(head + prefixLength, bytes, length);
    std::memcpy(head, prefix, prefixLength);
    out.grow(prefixLength + length);
}

void appendValue(Line &out, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        out.put('n');
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        out.tagged('b', bytes.constData(), std::size_t(bytes.size()));
        return;
    }
    case QMetaType::Double: {
        // The shortest text that reads back as the same double, as the
        // server's text form of a double gives it.
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
        if (ec == std::errc())
            out.tagged('s', buffer, std::size_t(end - buffer));
        else
            out.tagged('s', "?", 1);
        return;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool: {
        char buffer[24];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.toLongLong());
        out.tagged('s', buffer, std::size_t(end - buffer));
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
    m_pending.resize(hashPiece + 4096);
}

TableChecksum::~TableChecksum() = default;

void TableChecksum::addRow(qint64 rowId, const QVariantList &values)
{
    Line line(m_pending);
    line.grow(m_pendingSize);
    line.number(rowId);
    for (const QVariant &v : values) {
        line.put(' ');
        appendValue(line, v);
    }
    line.put('\n');
    m_pendingSize = line.size();
    if (m_pendingSize >= std::size_t(hashPiece))
        flush();
    ++m_rows;
}

void TableChecksum::flush() const
{
    EVP_DigestUpdate(m_digest->context, m_pending.data(), m_pendingSize);
    m_pendingSize = 0;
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
    std::vector<char> bytes;
    Line line(bytes);
    appendValue(line, value);
    return QByteArray(bytes.data(), qsizetype(line.size()));
}
