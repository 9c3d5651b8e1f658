/*
 * Maps the columns of a Jet database to columns of the program's own databases and converts their
 * cells. fromJet or fromField builds a Target, definition writes its SQL declaration, and convert
 * turns a reader's tag and payload into a value for that Target. Declaration and values should
 * come from the same Target, since its kind decides both. A cell that does not fit never stops the
 * work: convert returns a problem text with a replacement or null value. displayText stands apart
 * and only makes short text for showing a cell.
 */
#include "masterdata/jet/jet_columns.h"

#include "masterdata/database_setup.h"
#include "masterdata/field_value.h"
#include "masterdata/jet/jet_reader_format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
namespace F = JetReaderFormat;

namespace JetColumns {

namespace {

// Day 0 of Jet's date serials. Serial 1 is 1899-12-31 and serial 45000 is 2023-03-15.
const QDate &dateBase()
{
    static const QDate base(1899, 12, 30);
    return base;
}

// Succeeds only when the whole payload is consumed, so "12x" and "12 " are refused. from_chars
// ignores the locale; the decimal mark is always a point.
template<typename T> std::optional<T> parse(const QByteArray &text)
{
    if (text.isEmpty())
        return std::nullopt;
    T value{};
    const char *end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Whole ten-thousandths as exact decimal text without trailing zeros.
QString moneyText(qint64 units)
{
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit the signed type.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000; fraction != 0) {
        // The padding to four digits keeps the place value: 12050 units leave 2050 and give
        // "1.205", while 500 units leave "0500" and give "0.05".
        QString digits = u"%1"_s.arg(fraction, 4, 10, QChar(u'0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    // The sign is added last because the whole part can be 0: -500 units must read "-0.05".
    return negative ? u'-' + text : text;
}

// A value of the reader as a number, for the numeric columns.
struct Number
{
    // A double holds whole numbers exactly only up to 2^53, so integer carries the full 64-bit
    // value beside it.
    double value = 0;
    bool whole = false; // value is a whole number given exactly
    qint64 integer = 0; // when whole
};

// Empty for payloads that do not parse and for tags with no numeric meaning here, such as dates
// and bytes.
std::optional<Number> number(char tag, const QByteArray &payload)
{
    switch (tag) {
    case F::BoolValue:
        return Number{payload == "1" ? -1.0 : 0.0, true, payload == "1" ? -1 : 0};
    case F::IntValue:
        if (const auto i = parse<qint64>(payload))
            return Number{double(*i), true, *i};
        return std::nullopt;
    case F::MoneyValue:
        if (const auto units = parse<qint64>(payload)) {
            // 20000 units are the whole number 2; 25000 units are 2.5 and not whole, and integer
            // then holds just the truncated 2.
            const bool whole = *units % 10000 == 0;
            return Number{double(*units) / 10000.0, whole, *units / 10000};
        }
        return std::nullopt;
    case F::SingleValue:
        if (const auto f = parse<float>(payload))
            return Number{double(*f), false, 0};
        return std::nullopt;
    case F::DoubleValue:
        if (const auto d = parse<double>(payload))
            return Number{*d, false, 0};
        return std::nullopt;
    case F::TextValue:
    case F::CutTextValue:
    case F::OtherValue: {
        bool ok = false;
        // Read in the C locale, so "1.5" is a number and "1,5" is not. The result is not marked
        // whole; wholeNumber checks that itself.
        const double d = QString::fromUtf8(payload).trimmed().toDouble(&ok);
        if (ok)
            return Number{d, false, 0};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> wholeNumber(const Number &n)
{
    if (n.whole)
        return n.integer;
    // The limit lies just below 2^53, where every whole double is still exact. 7.0 passes as 7,
    // while 7.5 is refused rather than rounded.
    if (!std::isfinite(n.value) || n.value != std::trunc(n.value) || std::fabs(n.value) > 9.0e15)
        return std::nullopt;
    return qint64(n.value);
}

bool isText(char tag)
{
    return tag == F::TextValue || tag == F::CutTextValue || tag == F::OtherValue;
}

// The value is what gets stored despite the problem; by default that is null.
Converted refused(const QString &problem, QVariant value = {})
{
    return {std::move(value), problem};
}

} // namespace

Target fromJet(const QString &name, int type, int size, int precision, int scale, bool jet4)
{
    Target t{.name = name};
    switch (type) {
    case F::Bool:
        t.kind = Kind::YesNo;
        break;
    case F::Byte:
    case F::Int:
    case F::LongInt:
    case F::Complex:
        t.kind = Kind::Integer;
        break;
    case F::Money:
        t.kind = Kind::Money;
        break;
    case F::Float:
        t.kind = Kind::Single;
        break;
    case F::Double:
        t.kind = Kind::Double;
        break;
    case F::DateTime:
        t.kind = Kind::Date;
        break;
    case F::Binary:
    case F::Ole:
        t.kind = Kind::Blob;
        break;
    case F::Text:
        t.kind = Kind::Text;
        // Jet 4 gives a text column's size in bytes at two per character, so 100 means 50
        // characters. The lower bound keeps a declared size of 0 from producing VARCHAR(0).
        t.size = qBound(1, jet4 ? size / 2 : size, 255);
        break;
    case F::RepId:
        t.kind = Kind::Text;
        t.size = 38; // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
        break;
    case F::Numeric:
        t.kind = Kind::Decimal;
        t.precision = qBound(1, precision, 38);
        // Bounded by the precision already corrected above, so the scale cannot exceed it:
        // precision 10 with scale 12 becomes (10,10).
        t.scale = qBound(0, scale, t.precision);
        break;
    // A type not listed becomes Memo, the kind with no length limit, which takes every tag but a
    // binary or unknown one.
    default:
        t.kind = Kind::Memo;
        break;
    }
    return t;
}

Target fromField(const Field &field)
{
    Target t{.name = field.name, .size = field.size};
    switch (field.type) {
    case FieldType::Text:
        t.kind = Kind::Text;
        break;
    case FieldType::Memo:
        t.kind = Kind::Memo;
        break;
    case FieldType::Single:
        t.kind = Kind::Single;
        break;
    case FieldType::Integer:
        t.kind = Kind::Integer;
        break;
    case FieldType::YesNo:
        t.kind = Kind::YesNo;
        break;
    case FieldType::Date:
        t.kind = Kind::Date;
        break;
    case FieldType::Counter:
        t.kind = Kind::Counter;
        break;
    }
    return t;
}

QString definition(const Target &column)
{
    // The kinds our schema has are declared as its fields are.
    const auto asField = [&](FieldType type) {
        // Going through columnDefinition keeps these declarations identical to those of tables
        // created from the schema.
        return DatabaseSetup::columnDefinition(
            Field{.name = column.name, .type = type, .size = column.size});
    };
    const QString name = quotedIdentifier(column.name);
    switch (column.kind) {
    case Kind::Text:
        return asField(FieldType::Text);
    case Kind::Memo:
        return asField(FieldType::Memo);
    case Kind::Single:
        return asField(FieldType::Single);
    case Kind::Integer:
        return asField(FieldType::Integer);
    case Kind::YesNo:
        return asField(FieldType::YesNo);
    case Kind::Date:
        return asField(FieldType::Date);
    case Kind::Counter:
        return asField(FieldType::Counter);
    case Kind::Double:
        return name + u" DOUBLE"_s;
    case Kind::Money:
        // A 64-bit count of ten-thousandths reaches 922337203685477.5807, which is 19 digits with
        // 4 after the point.
        return name + u" DECIMAL(19,4)"_s;
    case Kind::Decimal:
        return name + u" DECIMAL(%1,%2)"_s.arg(column.precision).arg(column.scale);
    case Kind::Blob:
        return name + u" BLOB"_s;
    }
    return name;
}

// Gives "yyyy-MM-dd", followed by the time only when it is not midnight. Serial 2.5 is "1900-01-01
// 12:00:00".
std::optional<QString> dateText(double serial)
{
    // Days as far as the year 9999 and back to the year 1.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return std::nullopt;
    // Truncation goes towards zero, which suits Jet's negative serials: -1.25 is day -1 plus a
    // quarter day, so 1899-12-29 06:00:00, not 18:00 of the day before.
    const double day = std::trunc(serial);
    qint64 days = qint64(day);
    // The fraction is the time of day also for days before the base.
    qint64 seconds = std::llround(std::fabs(serial - day) * 86400.0);
    if (seconds >= 86400) {
        // Rounded up to the next midnight, also for days before the base.
        seconds -= 86400;
        // 1.999999 rounds to 86400 seconds and becomes day 2 at midnight. Without the carry the
        // time would be an invalid 24:00:00.
        days += 1;
    }
    const QDate date = dateBase().addDays(days);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    QString text = u"%1-%2-%3"_s.arg(date.year(), 4, 10, QChar(u'0'))
                       .arg(date.month(), 2, 10, QChar(u'0'))
                       .arg(date.day(), 2, 10, QChar(u'0'));
    if (seconds != 0)
        text += u" "_s + QTime(0, 0).addSecs(int(seconds)).toString(u"HH:mm:ss"_s);
    return text;
}

// The inverse of dateText, and as strict: only its two forms are read, so a "T" between date and
// time or a time without seconds is refused.
std::optional<double> dateSerial(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed.left(10), u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return std::nullopt;
    int seconds = 0;
    if (trimmed.size() > 10) {
        const QTime time = QTime::fromString(trimmed.mid(10).trimmed(), u"HH:mm:ss"_s);
        if (!time.isValid() || trimmed.at(10) != u' ')
            return std::nullopt;
        seconds = time.msecsSinceStartOfDay() / 1000;
    }
    const double days = double(dateBase().daysTo(date));
    const double fraction = seconds / 86400.0;
    // Before the base the time is subtracted, mirroring dateText: 1899-12-29 06:00:00 is -1 - 0.25
    // = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

Converted convert(char tag, const QByteArray &payload, const Target &column)
{
    // The payload of a BadValue is the reader's problem text, not data. It must be handled before
    // the switch, or a text column would store the message as its content.
    if (tag == F::BadValue)
        return refused(QString::fromUtf8(payload),
                       column.kind == Kind::YesNo ? QVariant(qint64(0)) : QVariant());
    if (tag == F::NullValue)
        // A yes/no field holds no null: an empty one reads as "no".
        return {column.kind == Kind::YesNo ? QVariant(qint64(0)) : QVariant(), QString()};

    // A cut text is still stored, with this note as its problem. The branches that can receive
    // text pass it along, so a result may hold both a usable value and a problem.
    const QString cut =
        tag == F::CutTextValue
            ? u"the text is longer than %1 bytes and was cut there"_s.arg(payload.size())
            : QString();
    switch (column.kind) {
    case Kind::Text:
    case Kind::Memo:
        if (isText(tag))
            return {QString::fromUtf8(payload), cut};
        if (tag == F::DateValue) {
            const auto serial = parse<double>(payload);
            if (const auto t = serial ? dateText(*serial) : std::nullopt)
                return {*t, {}};
            return refused(u"the date lies outside the years 1 to 9999"_s);
        }
        if (tag == F::MoneyValue) {
            if (const auto units = parse<qint64>(payload))
                return {moneyText(*units), {}};
            return refused(u"not a number"_s);
        }
        if (tag == F::BoolValue)
            return {payload == "1" ? u"-1"_s : u"0"_s, {}};
        // The reader's digits are taken over as they stand, so no rounding through a double
        // changes them.
        if (tag == F::IntValue || tag == F::SingleValue || tag == F::DoubleValue)
            return {QString::fromLatin1(payload), {}};
        return refused(u"a binary value cannot be stored as text"_s);

    case Kind::Single: {
        const auto n = number(tag, payload);
        if (!n)
            return refused(u"not a number"_s);
        if (const auto f = FieldValue::toSingleChecked(n->value))
            return {FieldValue::fromSingle(*f), cut};
        return refused(u"the number lies beyond single precision"_s);
    }
    case Kind::Double:
    case Kind::Money:
    case Kind::Decimal: {
        // Passed on as text because a double would lose digits beyond about 15, and a Decimal may
        // have up to 38.
        if (column.kind == Kind::Decimal && tag == F::OtherValue)
            return {QString::fromUtf8(payload), {}};
        const auto n = number(tag, payload);
        if (!n || !std::isfinite(n->value))
            return refused(u"not a number"_s);
        // number() has already parsed this payload, so the second parse cannot come back empty.
        if (column.kind == Kind::Money && tag == F::MoneyValue) {
            // Exact as a double only up to 2^53 ten-thousandths.
            const qint64 units = *parse<qint64>(payload);
            // The limit is 900719925474.0992. Beyond it neighbouring ten-thousandths can share one
            // double, so the rounded value is stored and the problem reports it.
            if (units > (qint64(1) << 53) || units < -(qint64(1) << 53))
                return refused(u"kept as %1: the database keeps at most 15 digits exactly"_s.arg(
                                   n->value, 0, 'f', 4),
                               n->value);
        }
        return {n->value, cut};
    }
    case Kind::Integer:
    case Kind::Counter: {
        const auto n = number(tag, payload);
        const auto whole = n ? wholeNumber(*n) : std::nullopt;
        if (!whole)
            return refused(u"not a whole number"_s);
        // Record numbers start at 1. This also stops a BoolValue of yes, which number() turns into
        // -1.
        if (column.kind == Kind::Counter && *whole <= 0)
            return refused(u"not a record number"_s);
        return {*whole, cut};
    }
    case Kind::YesNo: {
        const auto n = number(tag, payload);
        // The replacement is 0 and not null, as the column is declared NOT NULL and an insert of
        // null would fail.
        if (!n)
            return refused(u"neither yes nor no"_s, qint64(0));
        return {qint64(n->value != 0 ? -1 : 0), cut};
    }
    case Kind::Date: {
        if (tag == F::DateValue) {
            const auto serial = parse<double>(payload);
            if (const auto t = serial ? dateText(*serial) : std::nullopt)
                return {*t, {}};
            return refused(u"the date lies outside the years 1 to 9999"_s);
        }
        if (isText(tag)) {
            const QString text = QString::fromUtf8(payload);
            // Going through the serial brings the text to the stored form: "2024-03-05 00:00:00"
            // becomes "2024-03-05".
            if (const auto serial = dateSerial(text))
                return {*dateText(*serial), {}};
        }
        return refused(u"not a date"_s);
    }
    case Kind::Blob:
        // The bytes are stored undecoded, for text as well.
        if (tag == F::BytesValue || isText(tag))
            return {payload, cut};
        return refused(u"not a binary value"_s);
    }
    return refused(u"unknown column kind"_s);
}

QString displayText(char tag, const QByteArray &payload)
{
    constexpr int shown = 60;
    switch (tag) {
    case F::NullValue:
        return u"(null)"_s;
    case F::BoolValue:
        return payload == "1" ? u"yes"_s : u"no"_s;
    case F::MoneyValue:
        // A payload that does not parse leaves the switch and is shown as raw text below; dates do
        // the same.
        if (const auto units = parse<qint64>(payload))
            return moneyText(*units);
        break;
    case F::BytesValue:
        return u"(%1 bytes)"_s.arg(payload.size());
    case F::BadValue:
        return u"(unreadable)"_s;
    case F::DateValue:
        // A serial outside the years 1 to 9999 is shown as the number itself, for example "date
        // 5000000".
        if (const auto serial = parse<double>(payload))
            return dateText(*serial).value_or(u"date %1"_s.arg(QString::fromLatin1(payload)));
        break;
    default:
        break;
    }
    const QString text = QString::fromUtf8(payload);
    return text.size() > shown ? text.left(shown) + u"…"_s : text;
}

} // namespace JetColumns
