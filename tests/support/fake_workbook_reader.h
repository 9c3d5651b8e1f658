#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A stand-in for the workbook reader program: a shell script in the folder
// with the output at hand in the file "output" (the script finds it in
// $OUTPUT). Gives the script's path, or nothing when it cannot be written.
inline QString fakeWorkbookReader(const QTemporaryDir &dir, const QString &script,
                                  const QByteArray &output)
{
    QFile data(dir.filePath(QStringLiteral("output")));
    if (!data.open(QIODevice::WriteOnly) || data.write(output) != output.size())
        return {};
    data.close();
    QFile program(dir.filePath(QStringLiteral("reader")));
    const QByteArray text =
        "#!/bin/sh\nOUTPUT='" + QFile::encodeName(data.fileName()) + "'\n" + script.toUtf8() + '\n';
    if (!program.open(QIODevice::WriteOnly) || program.write(text) != text.size())
        return {};
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program.fileName();
}
