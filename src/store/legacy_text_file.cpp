#include "store/legacy_text_file.h"

#include "store/cp1252_codec.h"
#include "store/legacy_path.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool LegacyTextReader::open(const QString &legacyPath)
{
    m_lines.clear();
    m_next = 0;
    QFile file(LegacyPath::resolve(legacyPath));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    m_lines = splitLines(Cp1252::decode(file.readAll()));
    return true;
}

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

WriteResult writeBytes(const QString &legacyPath, const QByteArray &bytes)
{
    WriteResult result;
    result.path = LegacyPath::resolve(legacyPath);
    const QFileInfo existing(result.path);
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.exists() &&
        (!existing.isFile() || !existing.isWritable() || !(existing.permissions() & anyWrite))) {
        // Renaming over a read-only file would succeed (even more so as root);
        // respect the read-only flag instead.
        result.ok = false;
        result.error = QStringLiteral("The file is read-only.");
        return result;
    }
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.ok = false;
        result.error = file.errorString();
        return result;
    }
    if (file.write(bytes) != bytes.size()) {
        result.ok = false;
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.error = file.errorString();
    }
    return result;
}

WriteResult writeLines(const QString &legacyPath, const QStringList &lines)
{
    QString unencodable;
    const QByteArray bytes = encodeLines(lines, &unencodable);
    WriteResult result = writeBytes(legacyPath, bytes);
    result.unencodable = unencodable;
    return result;
}

} // namespace LegacyTextWriter
