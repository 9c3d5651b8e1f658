/*
 * Turns the record stream of the reader program first into a verdict, then into rows of cell
 * texts. check() walks the stream once and refuses it as a whole at the first deviation;
 * WorkbookReaderRows::next() walks the same bytes again and makes the texts row by row. That
 * second walk reports no damage, so it relies on check() having accepted exactly these bytes. Both
 * walks share the cursor Records and the cell test cellText(), and parse() is simply one walk
 * after the other.
 */
#include "import/workbook_reader_output.h"

#include "import/workbook_cell_text.h"
#include "import/workbook_reader_format.h"

#include <QByteArrayView>

#include <charconv>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
namespace F = WorkbookReaderFormat;

namespace {

struct Record
{
    char tag = 0;
    QByteArrayView payload;
};

// A forward cursor over the records. It keeps a reference, so the byte array must outlive it, and
// after next() gave nothing the position may lie inside a record, so the walk must end there.
class Records
{
public:
    explicit Records(const QByteArray &bytes, qsizetype from = 0)
        : m_bytes(bytes)
        , m_pos(from)
    {
    }

    bool atEnd() const { return m_pos == m_bytes.size(); }
    qsizetype position() const { return m_pos; }

    // The next record, or nothing when the bytes do not hold one.
    std::optional<Record> next()
    {
        // Worked example: for "I2:42\n" the tag is 'I', the length 2, the payload starts at offset
        // 3, and the position ends at 6, just past the line feed.
        const qsizetype size = m_bytes.size();
        if (m_pos >= size)
            return std::nullopt;
        Record record;
        record.tag = m_bytes.at(m_pos++);
        // At most ten digits: a length that fits easily, whatever the input.
        qint64 length = 0;
        int digits = 0;
        // An eleventh digit is still taken so that an overlong length can be told from one of ten
        // digits; ten digits stay far below the range of qint64.
        while (m_pos < size && digits < 11 && m_bytes.at(m_pos) >= '0' &&
               m_bytes.at(m_pos) <= '9') {
            length = length * 10 + (m_bytes.at(m_pos++) - '0');
            ++digits;
        }
        if (digits == 0 || digits > 10 || m_pos >= size || m_bytes.at(m_pos++) != ':')
            return std::nullopt;
        // The 1 keeps room for the closing line feed, so reading it below stays within the bytes.
        // If the ':' was the last byte, the right side is -1 and even length 0 is refused.
        if (length > size - m_pos - 1)
            return std::nullopt;
        // A view into the byte array, not a copy: it holds only while those bytes live unchanged.
        record.payload = QByteArrayView(m_bytes.constData() + m_pos, qsizetype(length));
        m_pos += qsizetype(length);
        if (m_bytes.at(m_pos++) != '\n')
            return std::nullopt;
        return record;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

// True only if the number takes up the whole text: "12x" stops at the 'x' and fails, as do an
// empty text, a leading blank or '+', and a value out of the type's range.
template<typename T> bool parseWhole(QByteArrayView text, T &value)
{
    if (text.isEmpty())
        return false;
    const char *end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    return error == std::errc() && stop == end;
}

// The text of a cell record, or nothing when the record is not a valid cell.
// Without text only the record is tested: a valid cell gives an empty text.
enum class Text { Made, NotMade };
// Both modes must accept the same records, because check() tests with NotMade and the texts are
// made later with Made. Numbers are therefore parsed in either mode, while the payload of a text
// or date cell is not tested in either.
std::optional<QString> cellText(const Record &record, Text text = Text::Made)
{
    const bool made = text == Text::Made;
    switch (record.tag) {
    case F::EmptyCell:
        if (!record.payload.isEmpty())
            return std::nullopt;
        return QString();
    case F::IntegerCell: {
        qint64 value = 0;
        if (!parseWhole(record.payload, value))
            return std::nullopt;
        return made ? QString::number(value) : QString();
    }
    case F::NumberCell: {
        double value = 0;
        if (!parseWhole(record.payload, value))
            return std::nullopt;
        return made ? WorkbookCellText::number(value) : QString();
    }
    case F::TextCell:
        return made ? QString::fromUtf8(record.payload) : QString();
    case F::DateCell:
        return made ? WorkbookCellText::dateFromIso(QString::fromUtf8(record.payload)) : QString();
    default:
        return std::nullopt;
    }
}

std::optional<WorkbookSheet::Status> statusOf(QByteArrayView word)
{
    if (word == F::StatusRead)
        return WorkbookSheet::Status::Read;
    if (word == F::StatusNotAWorkbook)
        return WorkbookSheet::Status::NotAWorkbook;
    if (word == F::StatusNoInformation)
        return WorkbookSheet::Status::NoInformation;
    if (word == F::StatusReadFailed)
        return WorkbookSheet::Status::ReadFailed;
    if (word == F::StatusTooLarge)
        return WorkbookSheet::Status::TooLarge;
    return std::nullopt;
}

WorkbookReaderOutput refused(const QString &problem)
{
    WorkbookReaderOutput output;
    output.problem = problem;
    return output;
}

} // namespace

// The exchange hands over the row and leaves cells as a valid empty list for the next call.
WorkbookReaderOutput WorkbookReaderOutput::parse(const QByteArray &bytes)
{
    WorkbookReaderOutput output = check(bytes);
    if (!output.valid)
        return output;
    WorkbookReaderRows rows(bytes);
    QStringList cells;
    while (rows.next(cells))
        output.rows.append(std::exchange(cells, {}));
    return output;
}

// Nothing collected so far survives a refusal, since refused() starts from a fresh result; valid
// is set last, once every test has passed.
WorkbookReaderOutput WorkbookReaderOutput::check(const QByteArray &bytes, const RowCheck &row)
{
    Records records(bytes);
    std::optional<Record> record = records.next();
    if (!record || record->tag != F::Header || record->payload != F::Version)
        return refused(u"no reader output header"_s);

    WorkbookReaderOutput output;
    bool inRows = false;
    qsizetype rowCount = 0;
    qsizetype cells = -1; // of the row being passed; -1 before the first
    QString first;
    // A row's width is known only when the next Row or the End record arrives, so each row is told
    // one step late. For the records R T T R Z the first R tells nothing, the second tells 2
    // cells, and the call after the loop tells 0.
    const auto rowPassed = [&] {
        if (cells >= 0 && row)
            row(cells, first);
    };
    for (;;) {
        record = records.next();
        if (!record)
            return refused(u"the output breaks off or is damaged"_s);
        if (record->tag == F::End)
            break;
        if (record->tag == F::Sheet) {
            if (inRows)
                return refused(u"a sheet name after the rows"_s);
            output.sheetNames.append(QString::fromUtf8(record->payload));
        } else if (record->tag == F::Row) {
            if (!record->payload.isEmpty())
                return refused(u"a row record with a payload"_s);
            inRows = true;
            rowPassed();
            ++rowCount;
            cells = 0;
            first.clear();
        } else if (cellText(*record, Text::NotMade)) {
            if (!inRows)
                return refused(u"a cell outside a row"_s);
            // Only the first cell's text is made, and only if somebody listens; other cells are
            // merely tested and counted.
            if (cells == 0 && row)
                first = *cellText(*record);
            ++cells;
        } else {
            return refused(u"an unknown or damaged record"_s);
        }
    }
    if (!records.atEnd())
        return refused(u"bytes after the end record"_s);

    const QByteArrayView end = record->payload;
    const qsizetype space = end.indexOf(' ');
    // For "read 0" the space is at 4, giving the word "read" and the code 0. Without a space the
    // status is empty, and the test below stops before it slices.
    const std::optional<WorkbookSheet::Status> status =
        space < 0 ? std::nullopt : statusOf(end.first(space));
    int code = 0;
    if (!status || !parseWhole(end.sliced(space + 1), code))
        return refused(u"a damaged end record"_s);
    if (*status != WorkbookSheet::Status::Read && rowCount > 0)
        return refused(u"rows of a workbook that was not read"_s);
    if (*status == WorkbookSheet::Status::Read && output.sheetNames.isEmpty())
        return refused(u"a workbook read without sheets"_s);
    rowPassed();

    output.valid = true;
    output.status = *status;
    output.libraryCode = code;
    return output;
}

// Each call resumes at m_pos with a new cursor. Header and sheet records are passed over because
// no row has begun yet.
bool WorkbookReaderRows::next(QStringList &cells)
{
    cells.clear();
    Records records(m_bytes, m_pos);
    bool inRow = false;
    for (;;) {
        const qsizetype at = records.position();
        const std::optional<Record> record = records.next();
        // The output was checked whole: it ends with its end record.
        if (!record || record->tag == F::End) {
            // With the position at the very end, the last row is returned once and the following
            // call finds no record and gives false.
            m_pos = m_bytes.size();
            return inRow;
        }
        if (record->tag == F::Row) {
            if (inRow) {
                // The Row record just read opens the following row, so the position goes back to
                // its tag for the next call.
                m_pos = at;
                return true;
            }
            inRow = true;
        } else if (inRow) {
            if (std::optional<QString> text = cellText(*record))
                cells.append(std::move(*text));
        }
    }
}
