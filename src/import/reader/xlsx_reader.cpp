/*
 * Turns the first sheet of an Office Open XML workbook into tagged records of rows and cells,
 * after the names of its sheets. Parts of the zip archive are unpacked piece by piece into a pull
 * parser, whose tokens go to a handler for that part. Relationships lead from the package to the
 * workbook and from there to the shared strings, the styles and the sheet. Strings and styles are
 * gathered in a Book before the sheet is walked, since a cell is converted as soon as it ends. A
 * failing step gives a status and code, which read() writes as the closing record.
 */
#include "import/reader/xlsx_reader.h"

#include <QDate>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace F = WorkbookReaderFormat;
using WorkbookReader::Output;
using XlsxReader::Limits;

namespace {

// The outcome of a step: go on, or end with a status and code.
struct Failure
{
    // Success is an empty optional, not a Failure with a null status: Output::end() builds a
    // string from the status.
    const char *status = nullptr;
    int code = 0;
};

// One part of the archive, unpacked in pieces into an XML reader.
class Part
{
public:
    // A name the archive lacks leaves found() false and sets no failure, so the caller decides
    // whether it can do without the part. Errors on an entry that exists are kept in the flags and
    // come out through failure().
    Part(zip_t *archive, const std::string &name, std::uint64_t limit)
        : m_limit(limit)
    {
        const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
        if (index < 0)
            return;
        m_found = true;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0) {
            m_damaged = true;
            return;
        }
        // A size the archive declares beyond the limit is refused before
        // anything is unpacked.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
            m_tooLarge = true;
            return;
        }
        m_file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        if (!m_file)
            m_damaged = true;
    }
    Part(const Part &) = delete;
    Part &operator=(const Part &) = delete;
    ~Part()
    {
        if (m_file)
            zip_fclose(m_file);
    }

    bool found() const { return m_found; }

    // The failure of the part, if any, as the given step reports it.
    std::optional<Failure> failure(const char *damagedStatus) const
    {
        if (m_tooLarge)
            return Failure{F::StatusTooLarge, F::XlsxTooLarge};
        if (m_damaged)
            return Failure{damagedStatus, F::XlsxDamagedArchive};
        return std::nullopt;
    }

    // The next token; reads more of the part when the reader runs dry. A
    // part that ends early, breaks off or passes the limit gives Invalid.
    QXmlStreamReader::TokenType next(QXmlStreamReader &xml)
    {
        // A new parser holds no data, so the first readNext() reports a premature end and brings
        // in the first piece. That is the error QXmlStreamReader recovers from once addData()
        // gives it more; others are returned at once.
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token != QXmlStreamReader::Invalid ||
                xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                return token;
            if (!feed(xml))
                return QXmlStreamReader::Invalid;
        }
    }

private:
    bool feed(QXmlStreamReader &xml)
    {
        if (!m_file || m_tooLarge || m_damaged)
            return false;
        char buffer[1 << 16];
        const zip_int64_t got = zip_fread(m_file, buffer, sizeof buffer);
        if (got < 0) {
            m_damaged = true;
            return false;
        }
        // The bytes are used up while the XML still wants more. No flag is set, so walk() reports
        // damaged XML, not a damaged archive.
        if (got == 0)
            return false;
        m_read += std::uint64_t(got);
        // Counted on the unpacked bytes too, as the declared size may be absent or wrong. With a
        // limit of 100, a part of 100 bytes passes; a piece that brings the total to 101 is
        // refused before the parser sees it.
        if (m_read > m_limit) {
            m_tooLarge = true;
            return false;
        }
        xml.addData(QByteArray(buffer, qsizetype(got)));
        return true;
    }

    zip_file_t *m_file = nullptr;
    std::uint64_t m_limit = 0;
    std::uint64_t m_read = 0;
    bool m_found = false;
    bool m_tooLarge = false;
    bool m_damaged = false;
};

// Runs through the tokens of a part; the handler takes each. Gives the
// failure of the part or of its XML.
template<typename Handler>
std::optional<Failure> walk(Part &part, const char *damagedStatus, Handler &&handle)
{
    QXmlStreamReader xml;
    for (;;) {
        const QXmlStreamReader::TokenType token = part.next(xml);
        if (token == QXmlStreamReader::Invalid) {
            // The part is asked first: when unpacking breaks off, the parser merely sees XML that
            // ends early, and its error would name the wrong cause.
            if (std::optional<Failure> failure = part.failure(damagedStatus))
                return failure;
            return Failure{damagedStatus, F::XlsxDamagedXml};
        }
        if (token == QXmlStreamReader::EndDocument)
            return std::nullopt;
        // A stop counts as success, so a handler that stops because of an error has to keep that
        // error itself, as readSheet() does in problem.
        if (!handle(xml, token))
            return std::nullopt; // the handler has what it needs
    }
}

bool isStart(const QXmlStreamReader &xml, QXmlStreamReader::TokenType token, QStringView name)
{
    return token == QXmlStreamReader::StartElement && xml.name() == name;
}
bool isEnd(const QXmlStreamReader &xml, QXmlStreamReader::TokenType token, QStringView name)
{
    return token == QXmlStreamReader::EndElement && xml.name() == name;
}

// The relationship id of an element (r:id in any namespace).
QString relationshipId(const QXmlStreamReader &xml)
{
    for (const QXmlStreamAttribute &attribute : xml.attributes())
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    return {};
}

// A relationship's target as a part name: relative to the folder of the part
// that names it, or from the archive's root when it starts with a slash.
std::string partName(const std::string &folder, const QString &target)
{
    // With the folder "xl/", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and
    // "../custom/a.xml" becomes "custom/a.xml". A step above the root is dropped.
    std::string path = target.toStdString();
    if (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    else
        path = folder + path;
    // Resolve "./" and "../" steps.
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string step =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string name;
    for (const std::string &step : steps)
        name += (name.empty() ? "" : "/") + step;
    return name;
}

// Keeps the slash so that a name can follow directly: "xl/workbook.xml" gives "xl/", a part at the
// root gives an empty folder.
std::string folderOf(const std::string &part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}
std::string relationshipsOf(const std::string &part)
{
    const std::size_t slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folderOf(part) + "_rels/" + file + ".rels";
}

// The relationships of a part by id, with their types.
struct Relationship
{
    QString type;
    QString target;
};
using Relationships = std::map<QString, Relationship>;

// An archive without this part is no failure: the map stays as it was, and read() falls back to
// the usual workbook name or ends for want of a sheet. Of two relationships with the same id the
// later one counts.
std::optional<Failure> readRelationships(zip_t *archive, const std::string &name,
                                         const Limits &limits, const char *damagedStatus,
                                         Relationships &relationships)
{
    Part part(archive, name, limits.otherPart);
    if (!part.found())
        return std::nullopt;
    return walk(part, damagedStatus, [&](QXmlStreamReader &xml, QXmlStreamReader::TokenType token) {
        if (isStart(xml, token, u"Relationship")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.value(QLatin1StringView("TargetMode")) != u"External")
                relationships[attributes.value(QLatin1StringView("Id")).toString()] = {
                    attributes.value(QLatin1StringView("Type")).toString(),
                    attributes.value(QLatin1StringView("Target")).toString()};
        }
        return true;
    });
}

// The type is a URI whose front differs between the transitional and strict variants of the
// standard, while its last step is the same. The slash keeps a longer word with the same ending
// from matching.
bool typeIs(const QString &type, QStringView last)
{
    return type.endsWith(QLatin1Char('/') + last.toString());
}

// Text of the workbook with its escapes "_xHHHH_" taken back.
void appendText(std::string &text, QStringView piece)
{
    if (!piece.contains(u"_x")) {
        text += piece.toUtf8().toStdString();
        return;
    }
    // Collected as UTF-16 and converted at the end, so two escapes that form a surrogate pair, as
    // in "_xD83D__xDE00_", become one character.
    QString plain;
    plain.reserve(piece.size());
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece.at(i) == u'_' && i + 6 < piece.size() && piece.at(i + 1) == u'x' &&
            piece.at(i + 6) == u'_') {
            bool ok = false;
            const uint code = piece.sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                plain += QChar(char16_t(code));
                // With the loop's own step this passes the seven characters of the escape. The
                // character it made is not looked at again, so "_x005F_x000D_" gives the literal
                // text "_x000D_".
                i += 6;
                continue;
            }
        }
        plain += piece.at(i);
    }
    text += plain.toUtf8().toStdString();
}

// How a number format shows a number.
enum class Shown : char { Number, Date, DateTime, Time };

// For ids whose code a file need not carry; readStyles() asks here when the styles part has no
// code for the id. 14 gives Date, 22 DateTime, 45 Time, and 0 or an unknown id Number.
Shown builtInFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return Shown::Date;
    if (id == 22)
        return Shown::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return Shown::Time;
    return Shown::Number;
}

// A format code by the letters it shows outside quotes, escapes and colours.
Shown customFormat(const QString &code)
{
    bool date = false;
    bool time = false;
    // The letter m means months or minutes, which is settled after the loop: "mm:ss" has a time
    // letter beside it and is a Time, "mmm" alone is a Date, "yyyy-mm-dd hh:mm" is a DateTime. The
    // last m of "h:mm AM/PM" does no harm for the same reason.
    bool month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == u';')
            break; // the first section decides
        if (c == u'"') {
            // Quoted text is jumped over whole, so the letters of a unit such as "days" make no
            // date. A quote left open ends the scan with what was found so far.
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                break;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                break;
            const QString inside = code.sliced(i + 1, close - i - 1).toLower();
            // Colours, conditions and locales stand in brackets too. Elapsed time is one letter
            // repeated, as in [h] or [mm]; [Magenta] starts with m but mixes letters, so it is
            // skipped.
            if (!inside.isEmpty() && (inside.count(inside.at(0)) == inside.size()) &&
                (inside.at(0) == u'h' || inside.at(0) == u'm' || inside.at(0) == u's'))
                time = true; // elapsed time
            i = close;
        } else if (code.sliced(i).startsWith(QLatin1String("general"), Qt::CaseInsensitive)) {
            i += 6; // the keyword, not its letters
        } else if (c == u'e' && i + 1 < code.size() &&
                   (code.at(i + 1) == u'+' || code.at(i + 1) == u'-')) {
            ++i; // the exponent of a scientific format
        } else if (c == u'y' || c == u'd' || c == u'e') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            month = true;
        }
    }
    if (month && !time)
        date = true;
    if (date && time)
        return Shown::DateTime;
    if (date)
        return Shown::Date;
    if (time)
        return Shown::Time;
    return Shown::Number;
}

// What the cells of the sheet refer to. Both lists are looked up by position, so an entry left
// out, even an empty string, would shift the ones behind it.
struct Book
{
    std::vector<std::string> sharedStrings;
    std::vector<Shown> cellFormats; // by style index
    bool date1904 = false;
};

// Without this part the table stays empty, and a cell that refers to it then counts as damaged.
std::optional<Failure> readSharedStrings(zip_t *archive, const std::string &name,
                                         const Limits &limits, Book &book)
{
    Part part(archive, name, limits.sharedStringsPart);
    if (!part.found())
        return std::nullopt;
    // Formatted text is split into runs with a t element in each. They are joined, because the
    // text is cleared at the start of si and not of t. Phonetic readings under rPh are no part of
    // the cell's text and are left out.
    std::string text;
    int phonetic = 0;
    bool inText = false;
    return walk(part, F::StatusReadFailed,
                [&](QXmlStreamReader &xml, QXmlStreamReader::TokenType token) {
                    if (token == QXmlStreamReader::Characters) {
                        if (inText && phonetic == 0)
                            appendText(text, xml.text());
                    } else if (isStart(xml, token, u"si")) {
                        text.clear();
                    } else if (isEnd(xml, token, u"si")) {
                        book.sharedStrings.push_back(text);
                    } else if (isStart(xml, token, u"rPh")) {
                        ++phonetic;
                    } else if (isEnd(xml, token, u"rPh")) {
                        --phonetic;
                    } else if (isStart(xml, token, u"t")) {
                        inText = true;
                    } else if (isEnd(xml, token, u"t")) {
                        inText = false;
                    }
                    return true;
                });
}

std::optional<Failure> readStyles(zip_t *archive, const std::string &name, const Limits &limits,
                                  Book &book)
{
    Part part(archive, name, limits.otherPart);
    if (!part.found())
        return std::nullopt;
    std::map<int, QString> customCodes;
    std::vector<int> formatIds;
    // cellStyleXfs holds xf elements as well, but the style index of a cell counts those in
    // cellXfs.
    bool inCellFormats = false;
    const std::optional<Failure> failure = walk(
        part, F::StatusReadFailed, [&](QXmlStreamReader &xml, QXmlStreamReader::TokenType token) {
            if (isStart(xml, token, u"numFmt")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                customCodes[attributes.value(QLatin1StringView("numFmtId")).toInt()] =
                    attributes.value(QLatin1StringView("formatCode")).toString();
            } else if (isStart(xml, token, u"cellXfs")) {
                inCellFormats = true;
            } else if (isEnd(xml, token, u"cellXfs")) {
                inCellFormats = false;
            } else if (inCellFormats && isStart(xml, token, u"xf")) {
                formatIds.push_back(xml.attributes().value(QLatin1StringView("numFmtId")).toInt());
            }
            return true;
        });
    if (failure)
        return failure;
    // Resolved after the walk, so codes and ids may come in either order. A code from the file
    // goes before the built-in meaning of the same id.
    for (const int id : formatIds) {
        const auto custom = customCodes.find(id);
        book.cellFormats.push_back(custom != customCodes.end() ? customFormat(custom->second)
                                                               : builtInFormat(id));
    }
    return std::nullopt;
}

// "A1" style column letters, 0-based; -1 when there are none or too many.
int columnOf(QStringView reference)
{
    // The letters are digits of base 26 that count from 1: "AB12" gives 1 * 26 + 2 = 28, so index
    // 27. "XFD" gives 16384, the last column allowed. A fourth letter is refused before the sum
    // can grow further, and what follows the letters is not looked at.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i) {
        const char16_t c = reference.at(i).toUpper().unicode();
        if (c < u'A' || c > u'Z' || i >= 3)
            return -1;
        column = column * 26 + (c - u'A' + 1);
    }
    return i == 0 || column > 16384 ? -1 : column - 1;
}

// The whole text must be the number: "12a", " 12" and a value outside the range of the type give
// false. std::from_chars ignores the locale and takes no leading plus sign, so writeCell() removes
// one first.
template<typename T> bool parseWhole(const std::string &text, T &value)
{
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::string twoDigits(int value)
{
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

// Needs 0 to 86399 seconds, which writeDate() ensures; 3661 gives "01:01:01".
std::string timeText(long long seconds)
{
    return twoDigits(int(seconds / 3600)) + ':' + twoDigits(int(seconds / 60 % 60)) + ':' +
           twoDigits(int(seconds % 60));
}

// A cell of a date format: its date, date and time, or time as the .xls
// reader gives them; nothing when the number is no date.
bool writeDate(std::string &bytes, double serial, Shown shown, bool date1904)
{
    // The cast below needs a finite number in range. On false nothing has been written, and
    // writeCell() gives the value as a plain number instead.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) // up to 9999-12-31
        return false;
    // The whole part counts days and the fraction is a share of a day: 45352.75 is day 45352 and
    // 64800 seconds, which is 2024-03-01 18:00:00.
    long long days = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - double(days)) * 86400.0);
    // Rounding can reach a full day: a fraction of 0.999999 gives 86399.9136 seconds, rounded to
    // 86400, which would read as 24:00:00. It becomes midnight of the next day.
    if (seconds >= 86400) {
        ++days;
        seconds = 0;
    }
    // Handled before the dates, so that a mere time such as 0.5 is written although day 0 has no
    // date.
    if (shown == Shown::Time) {
        Output::format(bytes, F::TextCell, timeText(seconds));
        return true;
    }
    QDate day;
    // The 1900 system counts a 29th February 1900 that did not exist as day 60, so the base moves
    // back by one day behind it: 59 gives 1900-02-28 from 1899-12-31, and 61 gives 1900-03-01 from
    // 1899-12-30.
    if (date1904)
        day = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        day = QDate(1899, 12, 30).addDays(days);
    else if (days >= 1 && days < 60)
        day = QDate(1899, 12, 31).addDays(days);
    else
        return false; // day 0 and the 29th February 1900 the format counts
    std::string text = day.toString(Qt::ISODate).toStdString();
    if (shown == Shown::DateTime)
        text += ' ' + timeText(seconds);
    Output::format(bytes, F::DateCell, text);
    return true;
}

// 42.0 becomes the IntegerCell "42" and 0.1 a NumberCell with the shortest text that reads back as
// the same double. The tests for a finite and small value also keep the cast to long long in
// range.
void writeNumber(std::string &bytes, double value)
{
    // Whole numbers of the size the .xls format keeps as integers.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 536870912.0) {
        Output::format(bytes, F::IntegerCell, std::to_string(static_cast<long long>(value)));
        return;
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    Output::format(bytes, F::NumberCell, std::string_view(text, std::size_t(result.ptr - text)));
}

// "2024-03-01T10:00:00" of a date cell (t="d") as the .xls reader gives a date.
void writeIsoDate(std::string &bytes, const std::string &value)
{
    // 19 characters hold a date and time to the second, so "2024-03-01T10:00:00.000Z" loses its
    // fraction and zone. A value that does not start with a date goes out uncut as text.
    std::string text = value.substr(0, 19);
    if (text.size() > 10 && text[10] == 'T')
        text[10] = ' ';
    if (QDate::fromString(QString::fromStdString(text.substr(0, 10)), Qt::ISODate).isValid())
        Output::format(bytes, F::DateCell, text);
    else
        Output::format(bytes, F::TextCell, value);
}

// One cell as it was read.
struct Cell
{
    int column = -1;
    QString type;
    int style = 0;
    std::string value;   // <v>
    std::string inline_; // <is>
};

// The cell's record; gives false when the cell is empty.
bool writeCell(std::string &bytes, const Cell &cell, const Book &book, bool &damaged)
{
    // An empty string leaves the cell as empty as one without a value, so it can end the list too
    // when it stands in the first column.
    const auto text = [&bytes](const std::string &value) {
        if (value.empty())
            return false;
        Output::format(bytes, F::TextCell, value);
        return true;
    };
    if (cell.type == u"s") {
        std::size_t index = 0;
        if (!parseWhole(cell.value, index) || index >= book.sharedStrings.size()) {
            damaged = true;
            return false;
        }
        return text(book.sharedStrings[index]);
    }
    if (cell.type == u"inlineStr")
        return text(cell.inline_);
    if (cell.type == u"str" || cell.type == u"e")
        return text(cell.value);
    // Tested after the string types, since an inline string has its text in <is> and needs no <v>.
    if (cell.value.empty())
        return false;
    if (cell.type == u"b") {
        Output::format(bytes, F::IntegerCell,
                       cell.value == "1" || cell.value == "true" ? "1" : "0");
        return true;
    }
    if (cell.type == u"d") {
        writeIsoDate(bytes, cell.value);
        return true;
    }
    double value = 0;
    std::string digits = cell.value;
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    if (!parseWhole(digits, value)) {
        damaged = true;
        return false;
    }
    // A style index outside the table, or a workbook without styles, leaves the cell a plain
    // number.
    const Shown shown = cell.style >= 0 && std::size_t(cell.style) < book.cellFormats.size()
                            ? book.cellFormats[std::size_t(cell.style)]
                            : Shown::Number;
    // A serial without a date, such as 60 in the 1900 system, falls through and is written as a
    // number.
    if (shown != Shown::Number && writeDate(bytes, value, shown, book.date1904))
        return true;
    writeNumber(bytes, value);
    return true;
}

// Gathers the sheet's records in rows, which may hold part of the sheet after a failure and must
// then be dropped, as read() does. columns must be at least 1, because the first column is the key
// that decides where the list ends. A stopFrom of -1 turns that end off.
std::optional<Failure> readSheet(zip_t *archive, const std::string &name, int columns, int stopFrom,
                                 const Limits &limits, const Book &book, std::string &rows)
{
    Part part(archive, name, limits.sheetPart);
    if (!part.found())
        return Failure{F::StatusReadFailed, F::XlsxNoSheet};

    constexpr long long maxRows = 1048576;
    std::vector<std::string> cells(
        static_cast<std::size_t>(columns)); // the records of the row's cells
    // Tells which entries of cells belong to the current row. It is reset when a row starts, while
    // cells keeps its old records, so it must be asked first.
    std::vector<bool> filled(static_cast<std::size_t>(columns));
    long long lastRow = -1; // 0-based
    // -1 outside a row element, so that a cell between rows is noticed and refused.
    long long row = -1;
    // The lowest column the next cell may have, and the one it gets when it carries no reference.
    int nextColumn = 0;
    bool inData = false;
    bool stopped = false;
    std::optional<Failure> problem;
    Cell cell;
    enum class Into { Nothing, Value, InlineText } into = Into::Nothing;
    int phonetic = 0;
    bool inInline = false;

    const auto emptyRow = [&]() {
        Output::format(rows, F::Row);
        for (int c = 0; c < columns; ++c)
            Output::format(rows, F::EmptyCell);
    };
    const auto tooMuch = [&]() {
        // Tested after whole rows, so rows can pass the limit by the records of one row before
        // reading ends.
        if (rows.size() <= limits.output)
            return false;
        problem = Failure{F::StatusTooLarge, F::XlsxTooLarge};
        return true;
    };
    // Rows missing between the last one and this one are empty rows. The
    // list ends at its first row without a key: the caller decides that again
    // on the texts; stopping here only spares it the rest.
    const auto reach = [&](long long target) {
        // With lastRow 2 and a target of 5, rows 3 and 4 are written; with a stopFrom of 3, row 3
        // is written and ends the list. The limit is tested inside the loop because a tiny file
        // can name a row near 1048576 and so ask for about a million empty ones.
        for (long long r = lastRow + 1; r < target; ++r) {
            emptyRow();
            if ((stopFrom >= 0 && r >= stopFrom) || tooMuch())
                return false;
        }
        return true;
    };

    const std::optional<Failure> failure = walk(
        part, F::StatusReadFailed, [&](QXmlStreamReader &xml, QXmlStreamReader::TokenType token) {
            // The parser may hand out one text in several pieces, so they are appended, and the
            // cell is not converted before its end element.
            if (token == QXmlStreamReader::Characters) {
                if (into == Into::Value)
                    appendText(cell.value, xml.text());
                else if (into == Into::InlineText && phonetic == 0)
                    appendText(cell.inline_, xml.text());
                return true;
            }
            if (token == QXmlStreamReader::StartElement) {
                const QStringView element = xml.name();
                if (element == u"sheetData") {
                    inData = true;
                } else if (!inData) {
                } else if (element == u"row") {
                    const QStringView number = xml.attributes().value(QLatin1StringView("r"));
                    bool ok = true;
                    // Row numbers count from 1; a row without one follows the last. They must
                    // rise: a repeated or smaller number counts as damaged XML, and so does 0,
                    // which becomes -1 here.
                    const long long r = number.isEmpty() ? lastRow + 1 : number.toLongLong(&ok) - 1;
                    if (!ok || r <= lastRow || r >= maxRows) {
                        problem = Failure{F::StatusReadFailed, F::XlsxDamagedXml};
                        return false;
                    }
                    // The list has ended or problem is set. stopped suits both, since problem is
                    // looked at first after the walk.
                    if (!reach(r) || tooMuch()) {
                        stopped = true;
                        return false;
                    }
                    row = r;
                    nextColumn = 0;
                    std::fill(filled.begin(), filled.end(), false);
                } else if (element == u"c") {
                    if (row < 0) {
                        problem = Failure{F::StatusReadFailed, F::XlsxDamagedXml};
                        return false;
                    }
                    const QXmlStreamAttributes attributes = xml.attributes();
                    const QStringView reference = attributes.value(QLatin1StringView("r"));
                    cell = Cell();
                    // The column comes from the letters of the reference; its row number is not
                    // compared with the current row. Cells must go from left to right: after a C,
                    // a second C or a B counts as damaged.
                    cell.column = reference.isEmpty() ? nextColumn : columnOf(reference);
                    if (cell.column < 0 || cell.column < nextColumn) {
                        problem = Failure{F::StatusReadFailed, F::XlsxDamagedXml};
                        return false;
                    }
                    nextColumn = cell.column + 1;
                    cell.type = attributes.value(QLatin1StringView("t")).toString();
                    cell.style = attributes.value(QLatin1StringView("s")).toInt();
                } else if (element == u"v") {
                    into = Into::Value;
                } else if (element == u"is") {
                    inInline = true;
                } else if (inInline && element == u"rPh") {
                    ++phonetic;
                } else if (inInline && element == u"t") {
                    into = Into::InlineText;
                }
                return true;
            }
            if (token != QXmlStreamReader::EndElement || !inData)
                return true;
            const QStringView element = xml.name();
            if (element == u"v" || element == u"t") {
                into = Into::Nothing;
            } else if (element == u"rPh") {
                --phonetic;
            } else if (element == u"is") {
                inInline = false;
            } else if (element == u"c") {
                // A cell beyond the wanted columns has its position checked but is not converted,
                // so a bad value there does not fail the sheet.
                if (cell.column < columns) {
                    std::string &bytes = cells[std::size_t(cell.column)];
                    bytes.clear();
                    bool damaged = false;
                    filled[std::size_t(cell.column)] = writeCell(bytes, cell, book, damaged);
                    if (damaged) {
                        problem = Failure{F::StatusReadFailed, F::XlsxDamagedXml};
                        return false;
                    }
                }
            } else if (element == u"row") {
                // Written when the row ends, so that columns the file left out get an EmptyCell
                // and a row has as many cell records as columns asks for.
                Output::format(rows, F::Row);
                for (int c = 0; c < columns; ++c) {
                    if (filled[std::size_t(c)])
                        rows += cells[std::size_t(c)];
                    else
                        Output::format(rows, F::EmptyCell);
                }
                lastRow = row;
                row = -1;
                // With a stopFrom of 1, row 0 may lack a key; row 1 without one is still written
                // and then ends the list. The size is asked last, so a list that ends here is not
                // refused for its final row.
                if ((stopFrom >= 0 && lastRow >= stopFrom && !filled[0]) || tooMuch()) {
                    stopped = true;
                    return false;
                }
            } else if (element == u"sheetData") {
                // What follows the rows, such as merged cells, is not needed and stays unparsed.
                return false;
            }
            return true;
        });
    if (problem)
        return problem;
    if (failure && !stopped)
        return failure;
    return std::nullopt;
}

// Owns the archive that readBytes() opens; zip_discard() closes it without writing changes back.
class Archive
{
public:
    explicit Archive(zip_t *archive)
        : m_archive(archive)
    {
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;
    ~Archive()
    {
        if (m_archive)
            zip_discard(m_archive);
    }

private:
    zip_t *m_archive;
};

} // namespace

namespace XlsxReader {

// These bytes head a file entry, with which a zip archive usually starts; an archive without
// entries begins differently and gives false. The size is tested before the bytes are touched.
bool looksLikeZip(const char *bytes, std::size_t size)
{
    return size >= 4 && std::memcmp(bytes, "PK\3\4", 4) == 0;
}

// Leaves the archive open for its owner to close, and writes one End record on each way out. Rows
// are held back until the sheet has been read, so a failing sheet leaves no Row record, though the
// sheet names are already in the output.
void read(zip_t *archive, int columns, int stopFrom, Output &out, const Limits &limits)
{
    const auto end = [&out](const Failure &failure) { out.end(failure.status, failure.code); };

    // Step 1: is it a workbook? The package's relationships name the
    // workbook part; without them the usual name is taken.
    Relationships package;
    if (const std::optional<Failure> failure =
            readRelationships(archive, "_rels/.rels", limits, F::StatusNotAWorkbook, package))
        return end(*failure);
    std::string workbookName;
    // Targets of the package start at the archive's root, hence the empty folder. If several
    // relationships match, the last in order of id counts.
    for (const auto &[id, relationship] : package)
        if (typeIs(relationship.type, u"officeDocument"))
            workbookName = partName(std::string(), relationship.target);
    if (workbookName.empty())
        workbookName = "xl/workbook.xml";
    Part workbook(archive, workbookName, limits.otherPart);
    if (!workbook.found())
        return end({F::StatusNotAWorkbook, F::XlsxNoWorkbookPart});

    // Step 2: list the sheets.
    Book book;
    std::vector<std::pair<QString, QString>> sheets; // name, relationship id
    // Well-formed XML of another kind is thereby refused as no workbook, and not reported as a
    // workbook without sheets.
    bool isWorkbook = false;
    if (const std::optional<Failure> failure =
            walk(workbook, F::StatusNoInformation,
                 [&](QXmlStreamReader &xml, QXmlStreamReader::TokenType token) {
                     if (token != QXmlStreamReader::StartElement)
                         return true;
                     if (xml.name() == u"workbook") {
                         isWorkbook = true;
                     } else if (xml.name() == u"workbookPr") {
                         const QStringView value =
                             xml.attributes().value(QLatin1StringView("date1904"));
                         book.date1904 = value == u"1" || value == u"true";
                     } else if (xml.name() == u"sheet") {
                         sheets.emplace_back(
                             xml.attributes().value(QLatin1StringView("name")).toString(),
                             relationshipId(xml));
                     }
                     return true;
                 }))
        return end(*failure);
    if (!isWorkbook)
        return end({F::StatusNotAWorkbook, F::XlsxNoWorkbookPart});
    if (sheets.empty())
        return end({F::StatusNoInformation, F::XlsxNoSheet});
    for (const auto &sheet : sheets)
        out.record(F::Sheet, sheet.first.toStdString());

    // Step 3: read the first sheet, with the shared strings and the styles.
    const std::string folder = folderOf(workbookName);
    Relationships parts;
    if (const std::optional<Failure> failure = readRelationships(
            archive, relationshipsOf(workbookName), limits, F::StatusReadFailed, parts))
        return end(*failure);
    std::string sheetName;
    // The map goes in order of ids, so the sheet may come up before the strings or styles it
    // needs. Its name is therefore just noted here, and the sheet is read after the loop.
    for (const auto &[id, relationship] : parts) {
        const std::string name = partName(folder, relationship.target);
        std::optional<Failure> failure;
        if (typeIs(relationship.type, u"sharedStrings"))
            failure = readSharedStrings(archive, name, limits, book);
        else if (typeIs(relationship.type, u"styles"))
            failure = readStyles(archive, name, limits, book);
        if (failure)
            return end(*failure);
        if (id == sheets.front().second)
            sheetName = name;
    }
    if (sheetName.empty())
        return end({F::StatusReadFailed, F::XlsxNoSheet});
    std::string rows;
    if (const std::optional<Failure> failure =
            readSheet(archive, sheetName, columns, stopFrom, limits, book, rows))
        return end(*failure);
    out.append(rows);
    out.end(F::StatusRead, 0);
}

void readBytes(const char *bytes, std::size_t size, int columns, int stopFrom, Output &out,
               const Limits &limits)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes. They are not copied, so they must stay valid until
    // this function returns.
    zip_source_t *source = zip_source_buffer_create(bytes, size, 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // zip_open_from_source() takes over the source when it succeeds; after a failure it is
        // still ours to free.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        out.end(F::StatusNotAWorkbook, F::XlsxDamagedArchive);
        return;
    }
    zip_error_fini(&error);
    // Discards the archive when the function ends, by which time read() has closed its parts.
    Archive hold(archive);
    read(archive, columns, stopFrom, out, limits);
}

} // namespace XlsxReader
