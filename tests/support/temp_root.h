#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary data root for a test, with helpers to place and read files.
class TempRoot
{
public:
    TempRoot();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // The data root in the shared form, with a trailing backslash.
    QString dataPath() const { return m_dir.path() + QLatin1Char('\\'); }
    // Native path of a file below the root; "a\b" and "a/b" both work.
    QString file(const QString &relative) const;

    void writeBytes(const QString &relative, const QByteArray &bytes) const;
    // Lines encoded as Windows-1252, each ended by CR LF.
    void writeLines(const QString &relative, const QStringList &lines) const;
    QByteArray readBytes(const QString &relative) const;
    QStringList readLines(const QString &relative) const;
    void mkdir(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readFileBytes(const QString &path);
