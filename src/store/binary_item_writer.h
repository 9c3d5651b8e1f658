#pragma once

#include "store/variant_item.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QString>

// Builds the bytes of a binary account file item by item (the counterpart of
// BinaryItemReader).
class BinaryItemWriter
{
public:
    void writeVariant(const VariantItem &value);
    void writeInteger(qint16 value);

    const QByteArray &bytes() const { return m_bytes; }
    // Characters stored as '?' because Windows-1252 lacks them.
    const QString &unencodable() const { return m_unencodable; }

    // The account files are written in place from their start and never
    // shortened: bytes of an older, longer file past the new end stay (the
    // readers never reach them). Done safely: the old bytes are read, the new
    // ones laid over them from the start, and the whole is written through a
    // temporary file, so a failed write leaves the old file whole.
    static WriteResult writeFromStart(const QString &legacyPath, const QByteArray &bytes);

private:
    void append16(quint16 value);

    QByteArray m_bytes;
    QString m_unencodable;
};
