/*
 * Cuts a byte stream into records made of a tag letter, a decimal length, a colon, the payload and
 * a newline. Bytes collect in m_buffer; m_pos marks the end of the last record handed out and
 * moves only past a whole one, so an incomplete record is parsed again from its tag. Once
 * malformed, the stream stays so.
 */
#include "masterdata/jet/jet_record_stream.h"

void JetRecordStream::feed(const QByteArray &bytes)
{
    if (m_malformed)
        return;
    // Drop what was taken before the buffer grows.
    if (m_pos > 0 && m_pos >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer += bytes;
}

bool JetRecordStream::next(Record &record)
{
    if (m_malformed)
        return false;
    const qsizetype size = m_buffer.size();
    qsizetype pos = m_pos;
    if (pos >= size)
        return false;
    const char tag = m_buffer.at(pos++);
    if (!((tag >= 'A' && tag <= 'Z') || (tag >= 'a' && tag <= 'z'))) {
        m_malformed = true;
        return false;
    }
    // At most ten digits: a length that fits easily, whatever the input.
    qint64 length = 0;
    int digits = 0;
    while (pos < size && digits <= 10 && m_buffer.at(pos) >= '0' && m_buffer.at(pos) <= '9') {
        length = length * 10 + (m_buffer.at(pos++) - '0');
        ++digits;
    }
    if (digits > 10 || length > PayloadLimit || (pos < size && digits == 0) ||
        (pos < size && m_buffer.at(pos) != ':')) {
        m_malformed = true;
        return false;
    }
    // For "x5:Hello\n" pos is 2 here, and the 6 bytes after the colon are exactly payload plus
    // newline.
    if (pos >= size || size - pos - 1 < length + 1)
        return false; // the rest has not arrived yet
    ++pos;            // ':'
    if (m_buffer.at(pos + qsizetype(length)) != '\n') {
        m_malformed = true;
        return false;
    }
    record.tag = tag;
    record.payload = m_buffer.mid(pos, qsizetype(length));
    m_pos = pos + qsizetype(length) + 1;
    return true;
}
