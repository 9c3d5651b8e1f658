/*
 * Gives tests a temporary folder and file helpers that take paths relative to it. The helpers
 * resolve those paths through file(), and the line helpers add Windows-1252 conversion on top of
 * the byte helpers.
 */
#include "support/temp_root.h"

#include "store/cp1252_codec.h"
#include "store/legacy_text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempRoot::TempRoot()
{
    m_dir.setAutoRemove(true);
}

QString TempRoot::file(const QString &relative) const
{
    QString rel = relative;
    // Outside Windows a backslash is an ordinary file name character, so "a\b" would otherwise
    // name one file.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return m_dir.path() + QLatin1Char('/') + rel;
}

void TempRoot::writeBytes(const QString &relative, const QByteArray &bytes) const
{
    const QString path = file(relative);
    // Missing parent folders are made here, so a test needs no mkdir first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void TempRoot::writeLines(const QString &relative, const QStringList &lines) const
{
    writeBytes(relative, LegacyTextWriter::encodeLines(lines));
}

QByteArray TempRoot::readBytes(const QString &relative) const
{
    return readFileBytes(file(relative));
}

QStringList TempRoot::readLines(const QString &relative) const
{
    return LegacyTextReader::splitLines(Cp1252::decode(readBytes(relative)));
}

void TempRoot::mkdir(const QString &relative) const
{
    QDir().mkpath(file(relative));
}

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
