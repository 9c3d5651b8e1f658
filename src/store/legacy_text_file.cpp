/*
 * Turns the shared text files into lines and back. The reader decodes Windows-1252 bytes, splits
 * them and hands the lines out from one read position, which readLine and readItem both move; the
 * writer encodes lines with CR LF ends and passes the bytes to FileSetWriter.
 */
#include "store/legacy_text_file.h"

#include "store/cp1252_codec.h"
#include "store/file_set_writer.h"
#include "store/legacy_path.h"

#include <QFile>
#include <QFileInfo>

// A folder or an unreadable file gives no value, while an empty file gives an empty array.
std::optional<QByteArray> LegacyTextReader::readWhole(const QString &legacyPath)
{
    QFile file(LegacyPath::resolve(legacyPath));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

LegacyTextReader LegacyTextReader::fromBytes(const QByteArray &bytes)
{
    return LegacyTextReader(splitLines(Cp1252::decode(bytes)));
}

// A failed open also drops the lines of a file opened before.
bool LegacyTextReader::open(const QString &legacyPath)
{
    const auto bytes = readWhole(legacyPath);
    *this = bytes ? fromBytes(*bytes) : LegacyTextReader();
    return bytes.has_value();
}

// Only one empty piece is dropped at the end: "a\r\n\r\n" gives "a" and an empty line, and an
// empty text gives no lines.
QStringList LegacyTextReader::splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line, not a line of its own
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

std::optional<QString> LegacyTextReader::readLine()
{
    if (atEnd())
        return std::nullopt;
    return m_lines.at(m_next++);
}

std::optional<QString> LegacyTextReader::readItem()
{
    const auto line = readLine();
    if (!line)
        return std::nullopt;
    return firstItem(*line);
}

// Quotes protect commas and blanks: "a,b",c in the file gives a,b while the same line without
// quotes gives a. Without a closing quote the rest of the line is the item.
QString LegacyTextReader::firstItem(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('"'))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    }
    const qsizetype comma = trimmed.indexOf(QLatin1Char(','));
    return (comma < 0 ? trimmed : trimmed.left(comma)).trimmed();
}

namespace LegacyTextWriter {

QByteArray encodeLines(const QStringList &lines, QString *unencodable)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Cp1252::encode(line, unencodable);
        bytes += "\r\n";
    }
    return bytes;
}

// write() returns one result for each file added, so the first one exists even when the write
// failed.
WriteResult writeBytes(const QString &legacyPath, const QByteArray &bytes)
{
    FileSetWriter one;
    one.add(legacyPath, bytes);
    return one.write().files.constFirst();
}

// Characters that cannot be encoded do not stop the write; they are reported beside its result.
WriteResult writeLines(const QString &legacyPath, const QStringList &lines)
{
    QString unencodable;
    const QByteArray bytes = encodeLines(lines, &unencodable);
    WriteResult result = writeBytes(legacyPath, bytes);
    result.unencodable = unencodable;
    return result;
}

} // namespace LegacyTextWriter
