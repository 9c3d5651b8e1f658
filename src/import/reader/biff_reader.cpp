#include "import/reader/biff_reader.h"

#include "import/reader/compound_document.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace F = WorkbookReaderFormat;
using WorkbookReader::Output;

namespace {

// Record types of the workbook stream.
enum : std::uint16_t {
    RecFormula = 0x0006,
    RecEof = 0x000A,
    RecDateMode = 0x0022,
    RecFilePass = 0x002F,
    RecContinue = 0x003C,
    RecBoundSheet = 0x0085,
    RecMulRk = 0x00BD,
    RecRString = 0x00D6,
    RecXf = 0x00E0,
    RecSst = 0x00FC,
    RecLabelSst = 0x00FD,
    RecDimension = 0x0200,
    RecNumber = 0x0203,
    RecLabel = 0x0204,
    RecBoolErr = 0x0205,
    RecString = 0x0207,
    RecRk = 0x027E,
    RecFormat = 0x041E,
    RecBof = 0x0809,
};

constexpr std::uint16_t Biff8Version = 0x0600;
constexpr std::uint16_t Biff5Version = 0x0500;
constexpr std::uint32_t MaxRows = 65536;
constexpr std::uint32_t MaxColumns = 256;
// As many cell formats and date formats as FreeXL keeps.
constexpr std::size_t MaxXfs = 8192;
constexpr std::size_t MaxDateFormats = 2048;

std::uint16_t u16(const char *p)
{
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}
std::uint32_t u32(const char *p)
{
    return std::uint32_t(u16(p)) | std::uint32_t(u16(p + 2)) << 16;
}
double f64(const char *p)
{
    const std::uint64_t bits = std::uint64_t(u32(p)) | std::uint64_t(u32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct Failure
{
    const char *status;
    int code;
};

struct Record
{
    std::uint16_t type = 0;
    std::uint16_t size = 0;
    const char *data = nullptr;
};

// The records of the workbook stream from an offset on.
class Records
{
public:
    Records(std::string_view stream, std::size_t offset)
        : m_stream(stream)
        , m_pos(offset)
    {
    }
    // The next record; false at the stream's end (fewer than four bytes
    // left, or a record of type and size 0: the zeros after the last record)
    // or, with damaged(), for a record that runs beyond it.
    bool next(Record &record)
    {
        if (m_stream.size() - std::min(m_pos, m_stream.size()) < 4)
            return false;
        const char *head = m_stream.data() + m_pos;
        record.type = u16(head);
        record.size = u16(head + 2);
        if (record.type == 0 && record.size == 0)
            return false;
        if (m_stream.size() - m_pos - 4 < record.size) {
            m_damaged = true;
            return false;
        }
        record.data = head + 4;
        m_pos += 4 + std::size_t(record.size);
        return true;
    }
    // The type of the record after the current one, 0 at the end.
    std::uint16_t peekType() const
    {
        return m_stream.size() - m_pos >= 4 ? u16(m_stream.data() + m_pos) : 0;
    }
    bool damaged() const { return m_damaged; }

private:
    std::string_view m_stream;
    std::size_t m_pos;
    bool m_damaged = false;
};

// UTF-16 code units (or the bytes of a compressed string, which are the low
// bytes of the units) to UTF-8. A surrogate without its partner makes the
// text invalid.
class Utf8Text
{
public:
    explicit Utf8Text(std::string &out)
        : m_out(out)
    {
    }
    void latin1(const char *bytes, std::size_t count)
    {
        if (m_high)
            m_bad = true;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c < 0x80) {
                m_out += char(c);
            } else {
                m_out += char(0xC0 | c >> 6);
                m_out += char(0x80 | (c & 0x3F));
            }
        }
    }
    void wide(const char *bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            unit(u16(bytes + 2 * i));
    }
    // Whether the text ended whole.
    bool finish() { return !m_bad && !m_high; }

private:
    void unit(std::uint32_t u)
    {
        if (m_high) {
            if (u < 0xDC00 || u > 0xDFFF) {
                m_bad = true;
                m_high = 0;
            } else {
                put(0x10000 + ((m_high - 0xD800) << 10) + (u - 0xDC00));
                m_high = 0;
                return;
            }
        }
        if (u >= 0xD800 && u <= 0xDBFF)
            m_high = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            m_bad = true;
        else
            put(u);
    }
    void put(std::uint32_t c)
    {
        if (c < 0x80) {
            m_out += char(c);
        } else if (c < 0x800) {
            m_out += char(0xC0 | c >> 6);
            m_out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            m_out += char(0xE0 | c >> 12);
            m_out += char(0x80 | (c >> 6 & 0x3F));
            m_out += char(0x80 | (c & 0x3F));
        } else {
            m_out += char(0xF0 | c >> 18);
            m_out += char(0x80 | (c >> 12 & 0x3F));
            m_out += char(0x80 | (c >> 6 & 0x3F));
            m_out += char(0x80 | (c & 0x3F));
        }
    }

    std::string &m_out;
    std::uint32_t m_high = 0;
    bool m_bad = false;
};

// The data of a record and of the CONTINUE records after it, read as one,
// except inside the characters of a string: there each CONTINUE record
// starts with a byte that tells whether the characters go on compressed
// (one byte) or wide (two).
class Continued
{
public:
    void add(const char *data, std::size_t size) { m_pieces.push_back({data, size}); }
    void clear()
    {
        m_pieces.clear();
        m_piece = 0;
        m_pos = 0;
    }

    bool atEnd()
    {
        while (m_piece < m_pieces.size() && m_pos == m_pieces[m_piece].size()) {
            ++m_piece;
            m_pos = 0;
        }
        return m_piece >= m_pieces.size();
    }
    bool bytes(char *into, std::size_t count)
    {
        while (count > 0) {
            if (atEnd())
                return false;
            const std::size_t n = std::min(count, m_pieces[m_piece].size() - m_pos);
            if (into) {
                std::memcpy(into, m_pieces[m_piece].data() + m_pos, n);
                into += n;
            }
            m_pos += n;
            count -= n;
        }
        return true;
    }
    bool skip(std::uint64_t count)
    {
        while (count > 0) {
            if (atEnd())
                return false;
            const std::size_t n =
                std::size_t(std::min<std::uint64_t>(count, m_pieces[m_piece].size() - m_pos));
            m_pos += n;
            count -= n;
        }
        return true;
    }
    bool byte(std::uint8_t &value)
    {
        char c;
        if (!bytes(&c, 1))
            return false;
        value = std::uint8_t(c);
        return true;
    }
    bool word(std::uint16_t &value)
    {
        char b[2];
        if (!bytes(b, 2))
            return false;
        value = u16(b);
        return true;
    }
    bool dword(std::uint32_t &value)
    {
        char b[4];
        if (!bytes(b, 4))
            return false;
        value = u32(b);
        return true;
    }

    // A string as the shared string table, a label and a formula's text
    // hold it: its length (two bytes, or one with shortLength), the option
    // byte, the counts of rich text runs and of phonetic bytes where the
    // options say so, the characters, then the runs and phonetic data,
    // which are passed over.
    bool string(std::string &text, bool shortLength = false)
    {
        std::uint16_t count = 0;
        std::uint8_t options = 0;
        if (shortLength) {
            std::uint8_t c = 0;
            if (!byte(c))
                return false;
            count = c;
        } else if (!word(count)) {
            return false;
        }
        if (!byte(options))
            return false;
        std::uint16_t runs = 0;
        std::uint32_t phonetic = 0;
        if ((options & 0x08) && !word(runs))
            return false;
        if ((options & 0x04) && !dword(phonetic))
            return false;
        Utf8Text utf8(text);
        bool wide = options & 0x01;
        std::size_t left = count;
        while (left > 0) {
            if (m_piece < m_pieces.size() && m_pos == m_pieces[m_piece].size()) {
                // The characters go on in the next record, after its own option byte.
                ++m_piece;
                m_pos = 0;
                std::uint8_t again = 0;
                if (m_piece >= m_pieces.size() || !byte(again))
                    return false;
                wide = again & 0x01;
                continue;
            }
            if (m_piece >= m_pieces.size())
                return false;
            const Piece &piece = m_pieces[m_piece];
            const std::size_t room = piece.size() - m_pos;
            const std::size_t n = std::min(left, wide ? room / 2 : room);
            if (n == 0)
                return false; // half a wide character
            if (wide)
                utf8.wide(piece.data() + m_pos, n);
            else
                utf8.latin1(piece.data() + m_pos, n);
            m_pos += wide ? 2 * n : n;
            left -= n;
        }
        return utf8.finish() && skip(std::uint64_t(runs) * 4 + phonetic);
    }

private:
    using Piece = std::string_view;
    std::vector<Piece> m_pieces;
    std::size_t m_piece = 0;
    std::size_t m_pos = 0;
};

// A string inside one record's data from an offset on.
bool recordString(const Record &record, std::size_t offset, std::string &text,
                  bool shortLength = false)
{
    if (offset > record.size)
        return false;
    Continued data;
    data.add(record.data + offset, record.size - offset);
    return data.string(text, shortLength);
}

// How a number format shows a number, by FreeXL's rules: the built-in date
// (14-17), time (18-21, 45-47) and date-time (22) formats, and a format
// code that has years, months and days with hours (date-time), years with
// months or months with days (date), or hours or seconds with minutes (time),
// counting the letters anywhere in the code.
enum class Shown : char { Number, Date, DateTime, Time };

Shown formatCode(const std::string &code)
{
    int y = 0, m = 0, d = 0, h = 0, s = 0;
    for (const char c : code) {
        switch (c) {
        case 'Y':
        case 'y':
            ++y;
            break;
        case 'M':
        case 'm':
            ++m;
            break;
        case 'D':
        case 'd':
            ++d;
            break;
        case 'H':
        case 'h':
            ++h;
            break;
        case 'S':
        case 's':
            ++s;
            break;
        default:
            break;
        }
    }
    if (y && m && d && h)
        return Shown::DateTime;
    if ((y && m) || (m && d))
        return Shown::Date;
    if ((h && m) || (m && s))
        return Shown::Time;
    return Shown::Number;
}

Shown builtInFormat(std::uint16_t id)
{
    if (id >= 14 && id <= 17)
        return Shown::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Shown::Time;
    if (id == 22)
        return Shown::DateTime;
    return Shown::Number;
}

// The date of a day count as FreeXL gives it: day 1 (and anything before)
// is the 1st January 1900, or the 2nd January 1904 in the 1904 system, and
// every year divisible by four has a 29th February.
std::string dateText(long long count, bool date1904)
{
    constexpr long long Cycle = 4 * 365 + 1;
    const long long start = date1904 ? Cycle + 1 : 0; // days after 1900-01-01
    long long day = start + (count > 1 ? count - 1 : 0);
    long long year = 1900 + 4 * (day / Cycle);
    day %= Cycle;
    bool leap = true;
    if (day >= 366) {
        day -= 366;
        year += 1 + day / 365;
        day %= 365;
        leap = false;
    }
    static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    for (; month < 11; ++month) {
        const int length = Lengths[month] + (month == 1 && leap ? 1 : 0);
        if (day < length)
            break;
        day -= length;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02lld", year, month + 1, day + 1);
    return text;
}

// The whole days of a number as C's conversion of FreeXL gives them: a
// number beyond the int range (or none) counts as INT_MIN.
int wholeDays(double value)
{
    const double days = std::floor(value);
    if (!(days >= double(INT_MIN) && days < 2147483648.0))
        return INT_MIN;
    return int(days);
}

// The time of the fraction of a day: seconds rounded, as FreeXL gives it
// (a fraction that rounds up to a whole day shows as 24:00:00).
std::string timeText(double value)
{
    const int days = wholeDays(value);
    const double seconds = 86400.0 * (value - double(days));
    long long rounded = LLONG_MIN;
    if (std::isfinite(seconds) && std::fabs(seconds) < 9.2e18)
        rounded = std::llround(seconds);
    // FreeXL keeps the rounded seconds in an int.
    const int secs = int(std::uint32_t(std::uint64_t(rounded)));
    const int hours = secs / 3600;
    const int minutes = (secs - hours * 3600) / 60;
    const int rest = secs - hours * 3600 - minutes * 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, rest);
    return text;
}

struct Book
{
    std::vector<std::string> sheetNames;
    std::uint32_t firstSheetOffset = 0;
    std::vector<std::uint16_t> xfFormats; // the number format of each cell format
    std::map<std::uint16_t, Shown> dateFormats;
    std::string strings;                    // the shared strings, one after another
    std::vector<std::uint32_t> stringAt{0}; // where each starts; one more at the end
    bool date1904 = false;

    Shown shownBy(std::uint16_t xf) const
    {
        if (xf >= xfFormats.size())
            return Shown::Number;
        const std::uint16_t format = xfFormats[xf];
        const Shown builtIn = builtInFormat(format);
        if (builtIn != Shown::Number)
            return builtIn;
        const auto custom = dateFormats.find(format);
        return custom == dateFormats.end() ? Shown::Number : custom->second;
    }
};

// The shared string table: the SST record and its CONTINUE records.
bool readStrings(Continued &data, Book &book)
{
    std::uint32_t total = 0;
    std::uint32_t unique = 0;
    if (!data.dword(total) || !data.dword(unique))
        return false;
    // A second table takes the place of the first.
    book.strings.clear();
    book.stringAt.assign(1, 0);
    // The count is the writer's word; the strings are taken as far as the
    // records hold them, and a cell that names one beyond is refused.
    for (std::uint32_t i = 0; i < unique && !data.atEnd(); ++i) {
        if (!data.string(book.strings) || book.strings.size() > UINT32_MAX)
            return false;
        book.stringAt.push_back(std::uint32_t(book.strings.size()));
    }
    return true;
}

std::optional<Failure> readGlobals(Records &records, Book &book)
{
    const Failure damaged{F::StatusNotAWorkbook, F::XlsDamagedRecords};
    Record record;
    Continued data;
    while (records.next(record)) {
        switch (record.type) {
        case RecEof:
            return std::nullopt;
        case RecFilePass:
            return Failure{F::StatusNotAWorkbook, F::XlsEncrypted};
        case RecDateMode:
            if (record.size < 2)
                return damaged;
            book.date1904 = u16(record.data) != 0;
            break;
        case RecBoundSheet: {
            if (record.size < 8)
                return damaged;
            std::string name;
            if (!recordString(record, 6, name, true))
                return damaged;
            if (book.sheetNames.empty())
                book.firstSheetOffset = u32(record.data);
            book.sheetNames.push_back(std::move(name));
            break;
        }
        case RecXf:
            if (record.size < 4)
                return damaged;
            if (book.xfFormats.size() < MaxXfs)
                book.xfFormats.push_back(u16(record.data + 2));
            break;
        case RecFormat: {
            if (record.size < 2)
                return damaged;
            std::string code;
            if (!recordString(record, 2, code))
                return damaged;
            const Shown shown = formatCode(code);
            if (shown != Shown::Number && book.dateFormats.size() < MaxDateFormats)
                book.dateFormats.emplace(u16(record.data), shown);
            break;
        }
        case RecSst:
            data.clear();
            data.add(record.data, record.size);
            while (records.peekType() == RecContinue && records.next(record))
                data.add(record.data, record.size);
            if (!readStrings(data, book))
                return damaged;
            break;
        default:
            break;
        }
    }
    // A stream that ends without the globals' EOF has lost records.
    return damaged;
}

// The cells of the first sheet as records of the output, in the order of the
// sheet (a cell given twice: the later one).
struct Cell
{
    std::uint32_t row;
    std::uint32_t column;
    std::uint32_t start; // in Sheet::bytes
    std::uint32_t size;
};

class Sheet
{
public:
    // size: the bytes of the sheet's records, for a first guess of what its
    // cells take.
    // limit: what the cells may take at most (the output's limit).
    Sheet(const Book &book, int columns, std::size_t size, std::uint64_t limit)
        : m_book(book)
        , m_columns(std::uint32_t(columns))
        , m_limit(std::min<std::uint64_t>(limit, UINT32_MAX / 2))
    {
        m_bytes.reserve(std::size_t(std::min<std::uint64_t>(size, m_limit)));
        m_cells.reserve(size / 16);
    }

    std::optional<Failure> read(Records &records);
    void write(int stopFrom, Output &out, const BiffReader::Limits &limits, bool &tooLarge);

private:
    bool place(std::uint32_t row, std::uint32_t column);
    void add(std::uint32_t row, std::uint32_t column, char tag, std::string_view text);
    void number(std::uint32_t row, std::uint32_t column, std::uint16_t xf, double value);
    void rk(std::uint32_t row, std::uint32_t column, std::uint16_t xf, std::uint32_t value);

    const Book &m_book;
    std::uint32_t m_columns;
    std::uint64_t m_limit;
    std::uint32_t m_rows = 0;
    std::uint32_t m_sheetColumns = 0;
    bool m_dimension = false;
    std::uint32_t m_maxRow = 0;
    std::uint32_t m_maxColumn = 0;
    bool m_outside = false;
    std::string m_bytes;
    std::vector<Cell> m_cells;
};

bool Sheet::place(std::uint32_t row, std::uint32_t column)
{
    if (m_dimension) {
        if (row >= m_rows || column >= m_sheetColumns) {
            m_outside = true;
            return false;
        }
    } else {
        m_maxRow = std::max(m_maxRow, row);
        m_maxColumn = std::max(m_maxColumn, column);
    }
    return column < m_columns;
}

void Sheet::add(std::uint32_t row, std::uint32_t column, char tag, std::string_view text)
{
    if (!place(row, column))
        return;
    const std::size_t start = m_bytes.size();
    Output::format(m_bytes, tag, text);
    m_cells.push_back({row, column, std::uint32_t(start), std::uint32_t(m_bytes.size() - start)});
}

void Sheet::number(std::uint32_t row, std::uint32_t column, std::uint16_t xf, double value)
{
    switch (m_book.shownBy(xf)) {
    case Shown::Date:
        return add(row, column, F::DateCell, dateText(wholeDays(value), m_book.date1904));
    case Shown::DateTime:
        return add(row, column, F::DateCell,
                   dateText(wholeDays(value), m_book.date1904) + ' ' + timeText(value));
    case Shown::Time:
        return add(row, column, F::TextCell, timeText(value));
    case Shown::Number:
        break;
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    add(row, column, F::NumberCell, std::string_view(text, std::size_t(result.ptr - text)));
}

// An RK value: an integer (shifted by two bits) or the high half of a
// double, either of them possibly a hundredth.
void Sheet::rk(std::uint32_t row, std::uint32_t column, std::uint16_t xf, std::uint32_t value)
{
    const bool hundredth = value & 0x01;
    if (value & 0x02) {
        const std::int32_t whole = std::int32_t(value) >> 2;
        if (hundredth)
            return number(row, column, xf, double(whole) / 100.0);
        switch (m_book.shownBy(xf)) {
        case Shown::Date:
            return add(row, column, F::DateCell, dateText(whole, m_book.date1904));
        case Shown::DateTime:
            return add(row, column, F::DateCell, dateText(whole, m_book.date1904) + " 00:00:00");
        case Shown::Time:
            return add(row, column, F::TextCell, "00:00:00");
        case Shown::Number:
            break;
        }
        return add(row, column, F::IntegerCell, std::to_string(whole));
    }
    const std::uint64_t bits = std::uint64_t(value & 0xFFFFFFFCu) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    number(row, column, xf, hundredth ? d / 100.0 : d);
}

const char *errorText(std::uint8_t code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    default:
        return "#N/A";
    }
}

std::optional<Failure> Sheet::read(Records &records)
{
    const Failure damaged{F::StatusReadFailed, F::XlsDamagedSheet};
    const Failure outside{F::StatusReadFailed, F::XlsCellOutside};
    Record record;
    if (!records.next(record) || record.type != RecBof)
        return damaged;
    int depth = 0; // inside a chart or other substream of the sheet
    // A formula whose text result follows in a STRING record.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> pendingText;
    Continued data;
    while (records.next(record)) {
        const std::uint16_t type = record.type;
        if (type == RecBof) {
            ++depth;
            continue;
        }
        if (type == RecEof) {
            if (depth == 0)
                break;
            --depth;
            continue;
        }
        if (depth > 0 || type == RecContinue)
            continue;
        if (type != RecString)
            pendingText.reset();
        const char *p = record.data;
        const std::size_t size = record.size;
        const bool cell = type == RecNumber || type == RecRk || type == RecMulRk ||
                          type == RecLabelSst || type == RecLabel || type == RecRString ||
                          type == RecBoolErr || type == RecFormula;
        if (cell && size < 6)
            return damaged;
        const std::uint32_t row = cell ? u16(p) : 0;
        const std::uint32_t column = cell ? u16(p + 2) : 0;
        const std::uint16_t xf = cell ? u16(p + 4) : 0;
        switch (type) {
        case RecDimension:
            if (size < 12)
                return damaged;
            m_rows = u32(p + 4);
            m_sheetColumns = u16(p + 10);
            if (m_rows > MaxRows || m_sheetColumns > MaxColumns)
                return damaged;
            m_dimension = true;
            break;
        case RecNumber:
            if (size < 14)
                return damaged;
            number(row, column, xf, f64(p + 6));
            break;
        case RecRk:
            if (size < 10)
                return damaged;
            rk(row, column, xf, u32(p + 6));
            break;
        case RecMulRk: {
            if (size < 6)
                return damaged;
            const std::size_t count = (size - 6) / 6;
            for (std::size_t i = 0; i < count; ++i)
                rk(row, column + std::uint32_t(i), u16(p + 4 + 6 * i), u32(p + 6 + 6 * i));
            break;
        }
        case RecLabelSst: {
            if (size < 10)
                return damaged;
            const std::uint32_t index = u32(p + 6);
            if (index >= m_book.stringAt.size() - 1)
                return outside;
            const std::uint32_t start = m_book.stringAt[index];
            const std::string_view text(m_book.strings.data() + start,
                                        m_book.stringAt[index + 1] - start);
            if (!text.empty())
                add(row, column, F::TextCell, text);
            else
                place(row, column);
            break;
        }
        case RecLabel:
        case RecRString: {
            std::string text;
            if (!recordString(record, 6, text))
                return damaged;
            if (!text.empty())
                add(row, column, F::TextCell, text);
            else
                place(row, column);
            break;
        }
        case RecBoolErr:
            if (size < 8)
                return damaged;
            // Error values too, as FreeXL gives them: 1 for any but #NULL!.
            add(row, column, F::IntegerCell, p[6] != 0 ? "1" : "0");
            break;
        case RecFormula:
            if (size < 20)
                return damaged;
            if (u16(p + 12) != 0xFFFF) {
                number(row, column, xf, f64(p + 6));
            } else {
                switch (std::uint8_t(p[6])) {
                case 0: // the text follows in a STRING record
                    if (place(row, column))
                        pendingText.emplace(row, column);
                    break;
                case 1:
                    add(row, column, F::IntegerCell, p[8] != 0 ? "1" : "0");
                    break;
                case 2:
                    add(row, column, F::TextCell, errorText(std::uint8_t(p[8])));
                    break;
                default: // an empty text
                    place(row, column);
                    break;
                }
            }
            break;
        case RecString:
            if (pendingText) {
                data.clear();
                data.add(p, size);
                while (records.peekType() == RecContinue && records.next(record))
                    data.add(record.data, record.size);
                std::string text;
                if (!data.string(text))
                    return damaged;
                if (!text.empty()) {
                    // Placed with the formula already.
                    const std::size_t start = m_bytes.size();
                    Output::format(m_bytes, F::TextCell, text);
                    m_cells.push_back({pendingText->first, pendingText->second,
                                       std::uint32_t(start),
                                       std::uint32_t(m_bytes.size() - start)});
                }
                pendingText.reset();
            }
            break;
        default:
            break;
        }
        if (m_outside)
            return outside;
        // Cells beyond what the output may hold are refused before they
        // fill the memory.
        if (m_bytes.size() > m_limit)
            return Failure{F::StatusTooLarge, F::XlsTooLarge};
    }
    if (records.damaged())
        return damaged;
    if (!m_dimension) {
        // Without a DIMENSION record the sheet reaches to its last cell (one
        // empty row and column for a sheet without cells, as FreeXL has it).
        m_rows = m_maxRow + 1;
        m_sheetColumns = m_maxColumn + 1;
    }
    return std::nullopt;
}

void Sheet::write(int stopFrom, Output &out, const BiffReader::Limits &limits, bool &tooLarge)
{
    const auto before = [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), before))
        std::stable_sort(m_cells.begin(), m_cells.end(), before);
    static constexpr char Empty[] = "E0:\n";
    // Rows come only with the status read: the size is known before the
    // first row goes out.
    static constexpr char RowStart[] = "R0:\n";
    const auto walk = [&](bool emit) {
        std::uint64_t size = 0;
        std::size_t next = 0;
        for (std::uint32_t r = 0; r < m_rows; ++r) {
            if (emit)
                out.append(RowStart);
            size += 4;
            bool firstEmpty = true;
            for (std::uint32_t c = 0; c < m_columns; ++c) {
                const Cell *cell = nullptr;
                // The later of cells given twice.
                while (next < m_cells.size() && m_cells[next].row == r && m_cells[next].column == c)
                    cell = &m_cells[next++];
                if (cell) {
                    if (emit)
                        out.append(std::string_view(m_bytes).substr(cell->start, cell->size));
                    size += cell->size;
                    if (c == 0)
                        firstEmpty = false;
                } else {
                    if (emit)
                        out.append(Empty);
                    size += 4;
                }
            }
            if (emit ? !out.ok() : size > limits.output)
                break;
            // The list ends at its first row without a key. The caller decides
            // that again on the texts; stopping here only spares it the rest.
            if (stopFrom >= 0 && r >= std::uint32_t(stopFrom) && firstEmpty)
                break;
        }
        return size;
    };
    if (walk(false) > limits.output) {
        tooLarge = true;
        return;
    }
    walk(true);
}

} // namespace

namespace BiffReader {

bool read(std::string_view file, int columns, int stopFrom, Output &out, const Limits &limits)
{
    if (!CompoundDocument::hasSignature(file.data(), file.size()))
        return false;
    const auto end = [&out](const Failure &failure) {
        out.end(failure.status, failure.code);
        return true;
    };

    static constexpr std::string_view Names[] = {"Workbook", "Book"};
    std::string storage;
    std::string_view stream;
    std::size_t found = 0;
    switch (CompoundDocument::readStream(file, Names, 2, storage, stream, found)) {
    case CompoundDocument::Failure::None:
        break;
    case CompoundDocument::Failure::NoStream:
        return end({F::StatusNotAWorkbook, F::XlsNoWorkbookStream});
    default:
        return end({F::StatusNotAWorkbook, F::XlsDamagedContainer});
    }

    // Step 1: is it a workbook, and of which version?
    Records records(stream, 0);
    Record bof;
    if (!records.next(bof) || bof.type != RecBof || bof.size < 4)
        return end({F::StatusNotAWorkbook, F::XlsDamagedRecords});
    const std::uint16_t version = u16(bof.data);
    if (version == Biff5Version)
        return false;
    if (version != Biff8Version)
        return end({F::StatusNotAWorkbook, F::XlsDamagedRecords});
    // Every record of the stream must end within it: a record whose length
    // is damaged throws the rest out of step.
    {
        Records all(stream, 0);
        Record record;
        while (all.next(record)) {
        }
        if (all.damaged())
            return end({F::StatusNotAWorkbook, F::XlsDamagedRecords});
    }
    Book book;
    if (const std::optional<Failure> failure = readGlobals(records, book))
        return end(*failure);

    // Step 2: list the sheets.
    if (book.sheetNames.empty())
        return end({F::StatusNoInformation, 0});
    for (const std::string &name : book.sheetNames)
        out.record(F::Sheet, name);

    // Step 3: read the first sheet.
    if (book.firstSheetOffset >= stream.size())
        return end({F::StatusReadFailed, F::XlsDamagedSheet});
    Records sheetRecords(stream, book.firstSheetOffset);
    Sheet sheet(book, columns, stream.size() - book.firstSheetOffset, limits.output);
    if (const std::optional<Failure> failure = sheet.read(sheetRecords))
        return end(*failure);
    bool tooLarge = false;
    sheet.write(stopFrom, out, limits, tooLarge);
    if (tooLarge)
        return end({F::StatusTooLarge, F::XlsTooLarge});
    return end({F::StatusRead, 0});
}

} // namespace BiffReader
