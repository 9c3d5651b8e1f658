#pragma once

#include <QList>
#include <QString>

class QIODevice;

// The container of an Excel 97 workbook: a compound document (version 3,
// sectors of 512 bytes) holding one stream. A stream under 4,096 bytes lies
// in the mini stream (sectors of 64 bytes, with its own allocation table);
// a larger one in sectors of its own. The allocation table grows past the
// 109 entries of the header through further sectors (DIFAT) as needed.
namespace CompoundDocument {

inline constexpr int SectorSize = 512;
inline constexpr int MiniSectorSize = 64;
inline constexpr qint64 MiniStreamCutoff = 4096;

// Writes a document with one stream named streamName (at most 31
// characters) whose bytes are those of the parts, read in order from their
// current position to their end. Every write is checked; false and a reason
// when one failed.
bool write(QIODevice &out, const QString &streamName, const QList<QIODevice *> &parts,
           QString *error);

} // namespace CompoundDocument
