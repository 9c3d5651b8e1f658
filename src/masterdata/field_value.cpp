/*
 * Converts typed text into the value a field stores, and reads stored numbers back in single
 * precision. fromText chooses a parser by the field's type. The number and date parsers try a
 * cheap hand-written path first and fall back to Qt's general parsing for what that path does not
 * take. A parser reports failure as an empty result, and fromText turns it into a message naming
 * the field. The functions share nothing but constant tables, so they can be called in any order.
 */
#include "masterdata/field_value.h"

#include "store/legacy_number.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

std::optional<double> parseInvariant(QStringView text)
{
    // Made once: building a locale per number cost more than the parse.
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        // Without this option the C locale would read "1,234" as 1234 instead of refusing it.
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    // The locale also accepts "inf" and "nan" as numbers; no field may receive those.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Digits with at most one separator between them ("12", "3,45", "1000.5"),
// 15 digits at most: such a number is exactly the quotient of two numbers a
// double holds exactly, and that quotient is rounded as the general parser
// rounds. Anything else is left to the general parser.
std::optional<double> parsePlain(QStringView text, QChar separator)
{
    // 16 characters are 15 digits and one separator, so the digits collected below cannot overflow
    // a qint64.
    if (text.isEmpty() || text.size() > 16)
        return std::nullopt;
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 digits = 0;
    int count = 0;
    // -1 means no separator yet, 0 or more counts the digits after it. A second separator
    // therefore falls into the refusing branch.
    int decimals = -1;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c.unicode() - u'0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        } else if (c == separator && decimals < 0) {
            decimals = 0;
        } else {
            // A sign or an exponent ends here too, and the caller passes the text on to the
            // general parser.
            return std::nullopt;
        }
    }
    // A separator needs digits on both sides here; the general parser decides
    // about "5." and ".5".
    if (count == 0 || count > 15 || decimals == 0 || (decimals > 0 && text.front() == separator))
        return std::nullopt;
    // "3,45" arrives as digits 345 and decimals 2, giving 345 / 100.
    return decimals > 0 ? double(digits) / powers[decimals] : double(digits);
}

// The point form is tried first whatever separator is configured, so "1.5" is 1.5 even with a
// comma set. "-3,45" fails both plain attempts because of its sign, becomes "-3.45" in the last
// step and is parsed there. "1.234,5" mixes both marks and is refused.
std::optional<double> parseNumber(const QString &raw, QChar decimalSeparator)
{
    const QStringView text = QStringView(raw).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto v = parsePlain(text, QLatin1Char('.')))
        return v;
    // With a comma as the separator, a text holding one is no invariant number
    // (a comma there would be a group separator, which is refused).
    const bool commaForm = decimalSeparator == QLatin1Char(',') && text.contains(u',');
    if (commaForm) {
        if (const auto v = parsePlain(text, decimalSeparator))
            return v;
    } else if (const auto v = parseInvariant(text)) {
        return v;
    }
    // The configured form: exactly the configured separator in place of the point.
    if (decimalSeparator.isNull() || decimalSeparator == QLatin1Char('.') ||
        text.contains(QLatin1Char('.')))
        return std::nullopt;
    QString swapped = text.toString();
    swapped.replace(decimalSeparator, QLatin1Char('.'));
    // Text with a point of its own has already returned, so each point here was a separator:
    // "1,2,3" ends here.
    if (swapped.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    return parseInvariant(swapped);
}

// The value of a run of 1 to 4 ASCII digits; -1 otherwise.
int digitsValue(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 4)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "yyyy-MM-dd" and "d.M.yyyy" without the general date parser, which costs
// a time zone look-up per call and dominated long imports.
std::optional<QString> quickDate(const QString &text)
{
    int y = -1, m = -1, d = -1;
    // Checking the length and both dashes first makes the fixed positions below valid.
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        y = digitsValue(QStringView(text).mid(0, 4));
        m = digitsValue(QStringView(text).mid(5, 2));
        d = digitsValue(QStringView(text).mid(8, 2));
    } else {
        const qsizetype first = text.indexOf(u'.');
        const qsizetype second = first < 0 ? -1 : text.indexOf(u'.', first + 1);
        // For "5.3.2024" first is 1 and second is 3, which leaves four characters for the year. A
        // two-digit year such as "5.3.24" is left to parseDate's own forms.
        if (second < 0 || text.size() - second - 1 != 4 || first > 2 || second - first - 1 > 2)
            return std::nullopt;
        d = digitsValue(QStringView(text).mid(0, first));
        m = digitsValue(QStringView(text).mid(first + 1, second - first - 1));
        y = digitsValue(QStringView(text).mid(second + 1));
    }
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    // Rejects days like 31.2.2024. An empty result only means "not handled here"; parseDate still
    // tries its forms.
    if (!QDate::isValid(y, m, d))
        return std::nullopt;
    // yyyy-MM-dd, as the date's ISO form writes it, without a formatter.
    QString iso(10, u'-');
    // Writes digits from the right and pads with zeros, so month 3 becomes "03". Positions 4 and 7
    // are never written and keep the dashes of the fill.
    const auto put = [&iso](qsizetype at, int value, int width) {
        for (qsizetype i = at + width - 1; i >= at; --i, value /= 10)
            iso[i] = QChar(char16_t(u'0' + value % 10));
    };
    put(0, y, 4);
    put(5, m, 2);
    put(8, d, 2);
    return iso;
}

std::optional<QString> parseDate(const QString &raw)
{
    const QString text = raw.trimmed();
    if (const auto quick = quickDate(text))
        return quick;
    static const QStringList dateForms{u"yyyy-MM-dd"_s, u"d.M.yyyy"_s, u"d.M.yy"_s};
    for (const QString &form : dateForms) {
        QDate d = QDate::fromString(text, form);
        if (d.isValid()) {
            // Qt places a two-digit year in the 1900s. Years 00 to 29 move to 2000 to 2029, while
            // 30 to 99 stay, so "1.2.24" is 2024 and "1.2.45" is 1945.
            if (form == u"d.M.yy"_s && d.year() < 1930)
                d = d.addYears(100);
            return d.toString(Qt::ISODate);
        }
    }
    // Reached only when no pure date form fits. The result always carries seconds, so "5.3.2024
    // 14:30" is stored as "2024-03-05 14:30:00".
    static const QStringList dateTimeForms{u"yyyy-MM-dd hh:mm:ss"_s, u"yyyy-MM-ddThh:mm:ss"_s,
                                           u"d.M.yyyy hh:mm:ss"_s, u"d.M.yyyy hh:mm"_s};
    for (const QString &form : dateTimeForms) {
        const QDateTime dt = QDateTime::fromString(text, form);
        if (dt.isValid())
            return dt.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    }
    return std::nullopt;
}

// Yes is stored as -1, not 1. Words are compared in lower case; other text must be a number, where
// any non-zero value is yes. Empty text is neither and is refused.
std::optional<int> parseYesNo(const QString &raw, QChar decimalSeparator)
{
    const QString text = raw.trimmed().toLower();
    static const QStringList yes{u"true"_s, u"wahr"_s, u"yes"_s, u"ja"_s};
    static const QStringList no{u"false"_s, u"falsch"_s, u"no"_s, u"nein"_s};
    if (yes.contains(text))
        return -1;
    if (no.contains(text))
        return 0;
    if (const auto v = parseNumber(text, decimalSeparator))
        return *v != 0.0 ? -1 : 0;
    return std::nullopt;
}

QString refused(const Field &field, const QString &text, const char *what)
{
    return u"value \"%1\" refused for field %2: %3"_s.arg(text, field.name, QLatin1String(what));
}

} // namespace

namespace FieldValue {

std::optional<float> toSingleChecked(double value)
{
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

std::optional<float> parseSingle(const QString &text, QChar decimalSeparator)
{
    const auto v = parseNumber(text, decimalSeparator);
    return v ? toSingleChecked(*v) : std::nullopt;
}

// Empty text is accepted by Text and Memo only; the other types refuse it. Text and Memo keep the
// text untrimmed, whereas numbers, dates and yes/no values ignore outer spaces.
Conversion fromText(const Field &field, const QString &text, QChar decimalSeparator)
{
    switch (field.type) {
    case FieldType::Text:
        if (text.size() > field.size)
            return {{}, refused(field, text, "text longer than the field")};
        return {text, {}};
    case FieldType::Memo:
        return {text, {}};
    case FieldType::Single: {
        const auto v = parseNumber(text, decimalSeparator);
        if (!v)
            return {{}, refused(field, text, "not a number")};
        // The value is rounded to single precision before it is stored as a double: "0.1" is kept
        // as 0.10000000149..., the same number a later read returns.
        if (const auto single = toSingleChecked(*v))
            return {fromSingle(*single), {}};
        return {{}, refused(field, text, "number out of range")};
    }
    case FieldType::Integer: {
        const auto v = parseNumber(text, decimalSeparator);
        if (!v)
            return {{}, refused(field, text, "not a number")};
        if (const auto i = LegacyNumber::toInt32(*v))
            return {QVariant(*i), {}};
        return {{}, refused(field, text, "number out of range")};
    }
    case FieldType::YesNo:
        if (const auto v = parseYesNo(text, decimalSeparator))
            return {QVariant(*v), {}};
        return {{}, refused(field, text, "not a yes/no value")};
    case FieldType::Date:
        if (const auto d = parseDate(text))
            return {*d, {}};
        return {{}, refused(field, text, "not a date")};
    case FieldType::Counter:
        return {{}, refused(field, text, "the record identifier cannot be written")};
    }
    return {{}, refused(field, text, "unknown field type")};
}

// Null, NaN and non-numeric values count as 0. Empty is left for infinities and numbers too large
// for a float, which lets callers tell overflow from "no value".
std::optional<float> storedSingle(const QVariant &stored)
{
    if (stored.isNull())
        return 0.0f;
    bool ok = false;
    const double v = stored.toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0.0f;
    return toSingleChecked(v);
}

float toSingle(const QVariant &stored)
{
    if (const auto v = storedSingle(stored))
        return *v;
    // storedSingle is empty only for a number beyond the range, so the value is not zero here and
    // its sign picks the infinity.
    return stored.toDouble() < 0.0 ? -std::numeric_limits<float>::infinity()
                                   : std::numeric_limits<float>::infinity();
}

bool toYesNo(const QVariant &stored)
{
    return !stored.isNull() && stored.toDouble() != 0.0;
}

} // namespace FieldValue
