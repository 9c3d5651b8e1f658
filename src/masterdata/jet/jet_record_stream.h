#pragma once

#include <QByteArray>

// Splits the output of the Jet reader into its records as it arrives
// (format in jet_reader_format.h). Anything that is not exactly that format
// ends the stream as malformed.
class JetRecordStream
{
public:
    struct Record
    {
        char tag = 0;
        QByteArray payload;
    };

    // A record longer than this is refused; it bounds the memory a reader can
    // make us spend on one value.
    static constexpr qint64 PayloadLimit = 300 * 1024 * 1024;

    void feed(const QByteArray &bytes);
    // The next whole record; false when more bytes are needed or the stream
    // is malformed.
    bool next(Record &record);
    bool malformed() const { return m_malformed; }
    // Bytes fed that form no whole record yet.
    bool pending() const { return m_pos < m_buffer.size(); }

private:
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_malformed = false;
};
