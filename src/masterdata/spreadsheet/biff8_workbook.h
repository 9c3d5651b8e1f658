#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class QIODevice;

// An Excel 97 workbook (BIFF8) with one sheet, written cell by cell. Texts
// go into the shared string table, numbers into RK records where they fit
// and NUMBER records otherwise. Cells and strings are kept in temporary
// files, so a large sheet costs little memory; save() puts the workbook
// stream together inside a compound document.
class Biff8Workbook
{
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxSheetNameLength = 31;

    // A sheet name as the format allows it: at most 31 characters, none of
    // : \ / ? * [ ] (each replaced by '_'), never empty.
    static QString sheetName(const QString &wanted);

    explicit Biff8Workbook(const QString &sheetName);
    ~Biff8Workbook();

    // False (and error()) when the temporary files cannot be made.
    bool open();

    // The cell format of a number column: decimals shown (-1 general) and
    // whether texts wrap. Returns the format to hand to the cell functions.
    int numberFormat(int decimals);
    int textFormat(bool wrap);
    int headingFormat();
    // Column width in characters of the default font.
    void setColumnWidth(int column, double characters);

    // A cell holds at most this many UTF-16 units; addText cuts a longer
    // text there (before a character that would not fit whole).
    static constexpr int MaxTextLength = 32767;
    static QString cellText(const QString &text);

    // Cells outside the sheet's limits are refused (false).
    bool addNumber(int row, int column, double value, int format);
    bool addText(int row, int column, const QString &text, int format);
    bool addBoolean(int row, int column, bool value, int format);

    // Writes the whole document; false and error() when a write failed.
    bool save(QIODevice &out);
    QString error() const { return m_error; }

private:
    struct Xf
    {
        int font = 0;
        int format = 0;
        bool wrap = false;
    };

    int xfFor(const Xf &xf);
    bool writeCell(const QByteArray &record);
    bool addString(const QString &text, quint32 &index);
    void sstWrite(const QByteArray &bytes);
    QByteArray globals(qint64 sheetOffset) const;
    QByteArray sheetHead() const;

    QString m_sheetName;
    QString m_error;
    std::unique_ptr<QTemporaryFile> m_cells;
    std::unique_ptr<QTemporaryFile> m_sst; // the SST record with its CONTINUE records
    QList<Xf> m_xfs;                       // cell formats beyond the 16 defaults
    QHash<int, int> m_customFormats;       // decimals → format number
    QHash<QString, quint32> m_strings;
    quint32 m_stringTotal = 0;
    // The SST as it is written: bytes in the current record, offsets of
    // every eighth string (stream offset from the SST start, offset in its record).
    int m_recordFill = 0;
    qint64 m_sstBytes = 0;
    qint64 m_recordStart = 0;
    QList<std::pair<qint64, int>> m_buckets;
    int m_bucketSize = 8;
    QByteArray m_pending;
    QList<double> m_widths;
    int m_rows = 0;
    int m_columns = 0;
    bool m_ok = true;
};
