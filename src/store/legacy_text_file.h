#pragma once

#include "store/write_result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A Windows-1252 text file read line by line. Lines end with CR LF; LF alone
// and a missing final line end are accepted too.
class LegacyTextReader
{
public:
    LegacyTextReader() = default;
    explicit LegacyTextReader(const QStringList &lines)
        : m_lines(lines)
    {
    }

    // Reads the whole file; false (and no lines) when it cannot be opened.
    bool open(const QString &legacyPath);
    // The lines of a file's bytes, read as open() reads the file.
    static LegacyTextReader fromBytes(const QByteArray &bytes);
    // The whole content of a regular file; empty optional when it cannot be read.
    static std::optional<QByteArray> readWhole(const QString &legacyPath);

    bool atEnd() const { return m_next >= m_lines.size(); }
    qsizetype lineNumber() const { return m_next; } // lines consumed so far
    const QStringList &lines() const { return m_lines; }

    // The next line as it stands; empty optional past the end.
    std::optional<QString> readLine();
    // The first item of the next line: a quoted item without its quotes (commas
    // kept), otherwise the text up to the first comma, blanks trimmed.
    std::optional<QString> readItem();
    void skipLine() { readLine(); }

    static QString firstItem(const QString &line);
    static QStringList splitLines(const QString &text);

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

namespace LegacyTextWriter {

// The bytes of a file: every line encoded to Windows-1252 and ended by CR LF.
QByteArray encodeLines(const QStringList &lines, QString *unencodable = nullptr);

// Writes the lines to a temporary file beside the target and renames it over
// the old file. On failure the old file stays as it was.
WriteResult writeLines(const QString &legacyPath, const QStringList &lines);

// Writes raw bytes the same safe way.
WriteResult writeBytes(const QString &legacyPath, const QByteArray &bytes);

} // namespace LegacyTextWriter
