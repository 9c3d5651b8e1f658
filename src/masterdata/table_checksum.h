#pragma once

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <vector>

// A checksum over the rows of a table that comes out the same on both
// engines for the same values, so that a copy can be compared with its
// source. It is the SHA-256 of a canonical text of each row, in row id
// order: the row id, then every value, each
//
//   n                    for no value (null)
//   b<length>:<bytes>    for bytes
//   s<length>:<text>     for anything else, as UTF-8; numbers in their
//                        shortest form that reads back as the same number
//
// and a line end after the row. A whole number and the same number stored as
// text give the same form (a date field of SQLite may hold either), a
// number with a fraction is written as the shortest text of its double.
class TableChecksum
{
public:
    TableChecksum();
    ~TableChecksum();
    TableChecksum(const TableChecksum &) = delete;
    TableChecksum &operator=(const TableChecksum &) = delete;

    // value: as PreparedStatement::value() types it; an invalid or null
    // variant is no value.
    void addRow(qint64 rowId, const QVariantList &values);
    qint64 rows() const { return m_rows; }
    // Lower-case hex digits.
    QByteArray hex() const;

    // The canonical form of one value, as it goes into the checksum.
    static QByteArray canonical(const QVariant &value);

private:
    struct Digest;
    void flush() const;

    std::unique_ptr<Digest> m_digest;
    qint64 m_rows = 0;
    mutable std::vector<char> m_pending; // rows not yet hashed
    mutable std::size_t m_pendingSize = 0;
};
