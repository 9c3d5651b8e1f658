/*
 * Runs poppler's command-line tools as child processes and returns their standard output as text;
 * a tool that cannot start, exceeds 60 seconds or exits non-zero yields an empty string.
 */
#include "support/pdf_text.h"

#include <QProcess>

using namespace Qt::StringLiterals;

QString pdfText(const QString &pdf, bool layout)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << u"-layout"_s;
    // The "-" sends the text to standard output instead of a file.
    args << pdf << u"-"_s;
    p.start(u"pdftotext"_s, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString &pdf, const QString &field)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        // The colon keeps a shorter name from matching a longer one: "Page" does not match "Pages:
        // 3".
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}
