#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Every file below a folder (hidden ones too), by relative path, with a
// checksum of its bytes: taken before and after a step, they show which
// files the step wrote. The journal of changes is left out.
using FileChecksums = QMap<QString, QByteArray>;

FileChecksums fileChecksums(const QString &dir);

// The files whose checksum differs, that appeared or that vanished.
QStringList changedFiles(const FileChecksums &before, const FileChecksums &after);
