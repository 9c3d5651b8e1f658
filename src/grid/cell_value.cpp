/*
 * Converts between cell values, the texts shown for them and the texts typed by the user. Typed
 * text goes through read(), which sends number kinds to parseNumber() and then checks range,
 * fraction and digits, and sends the other kinds to fromTextOf(). Values from elsewhere go through
 * normalised(), which rounds or falls back where read() would refuse. Nothing is kept between
 * calls; results depend on the arguments and, for null separators, on the locale.
 */
#include "grid/cell_value.h"

#include "store/number_text.h"

#include <cmath>

namespace CellValue {

namespace {

std::optional<QVariant> fromTextOf(const CellType &type, const QString &text);

bool isSeparatorForDecimal(QChar c, QChar decimalChar, QChar thousandsChar)
{
    if (c == decimalChar)
        return true;
    // A point or comma that cannot be a thousands separator is taken as the
    // decimal character, so the key pad's decimal key works in any setting.
    return (c == QLatin1Char('.') || c == QLatin1Char(',')) && c != thousandsChar;
}

// An empty optional means no number: null, blank text, unreadable text, infinity or NaN. Telling
// this apart from 0 is what keeps empty cells empty.
std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // Text values are read with a point whatever the cell's separators are. With no thousands
        // character a comma also starts the fraction, so "12,5" gives 12.5 and "1.234,5" gives
        // nothing.
        return parseNumber(text, QLatin1Char('.'), QChar());
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Integers are held as qlonglong; a number beyond its range is no integer.
std::optional<qlonglong> integerOf(const QVariant &value)
{
    const auto n = numberOf(value);
    // The bound lies just below the largest qlonglong (about 9.22e18), so llround() cannot
    // overflow.
    if (!n || std::fabs(*n) > 9.0e18)
        return std::nullopt;
    return qlonglong(std::llround(*n));
}

} // namespace

QString formatNumber(double value, int decimals, QChar decimalChar, QChar thousandsChar)
{
    return NumberText(value, decimals, decimalChar, thousandsChar);
}

std::optional<double> parseNumber(QStringView text, QChar decimalChar, QChar thousandsChar,
                                  int maxDecimals)
{
    // Thousands characters stand only between groups of three digits before
    // the decimal character: "1.234.567,5", but neither "12.5" nor "1234.567"
    // where ',' is the decimal character. Skipping them anywhere would turn a
    // number typed with the other separator ("12.5") into 125.
    const QStringView t = text.trimmed();
    // One character cannot do both jobs. The thousands branch is tested first below, so without
    // this the decimal character would never be recognised.
    if (decimalChar == thousandsChar)
        thousandsChar = QChar();
    QString plain;
    plain.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        plain += t[i++];
    int groups = 0;      // thousands characters seen
    int groupDigits = 0; // digits since the last thousands character (or the start)
    bool seenPoint = false;
    int digits = 0;
    int fractionDigits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            plain += c;
            ++digits;
            // A group longer than three digits is wrong only once a thousands character was seen:
            // with '.' for thousands "1234567" passes and "1.2345" does not.
            if (seenPoint)
                ++fractionDigits;
            else if (++groupDigits > 3 && groups > 0)
                return std::nullopt;
        } else if (seenPoint) {
            return std::nullopt;
        } else if (!thousandsChar.isNull() && c == thousandsChar) {
            // The first group has one to three digits, every later one three.
            if (groupDigits == 0 || groupDigits > 3 || (groups > 0 && groupDigits != 3))
                return std::nullopt;
            ++groups;
            groupDigits = 0;
        } else if (isSeparatorForDecimal(c, decimalChar, thousandsChar)) {
            // The group before the fraction must be complete, so "1.23,5" is refused.
            if (groups > 0 && groupDigits != 3)
                return std::nullopt;
            seenPoint = true;
            plain += QLatin1Char('.');
        } else {
            return std::nullopt;
        }
    }
    // Catches texts without a digit, such as "-", and a last group left short, such as "1.23" with
    // '.' for thousands.
    if (digits == 0 || (groups > 0 && groupDigits != 3))
        return std::nullopt;
    if (maxDecimals >= 0 && fractionDigits > maxDecimals)
        return std::nullopt;
    // Without decimals even a bare decimal character is refused; "5," has no fraction digits and
    // would pass the check above.
    if (maxDecimals == 0 && seenPoint)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString displayText(const CellType &type, const QVariant &value)
{
    switch (type.kind) {
    case CellKind::Number: {
        const auto n = numberOf(value);
        if (!n)
            return QString();
        return formatNumber(*n, type.decimals, type.effectiveDecimalChar(),
                            type.thousands ? type.effectiveThousandsChar() : QChar());
    }
    case CellKind::Integer: {
        const auto n = integerOf(value);
        return n ? QString::number(*n) : QString();
    }
    case CellKind::CheckBox:
        return QString();
    case CellKind::ComboBox: {
        bool ok = false;
        // An index of -1, one past the list or an unreadable value shows as an empty text.
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < type.items.size() ? type.items.at(index) : QString();
    }
    case CellKind::Text:
    case CellKind::MultiLineText:
    case CellKind::StaticText:
    case CellKind::Button:
        break;
    }
    return value.toString();
}

QString editText(const CellType &type, const QVariant &value)
{
    if (type.kind == CellKind::Number) {
        const auto n = numberOf(value);
        return n ? formatNumber(*n, type.decimals, type.effectiveDecimalChar()) : QString();
    }
    return displayText(type, value);
}

Reading read(const CellType &type, const QString &text)
{
    if (!type.isNumeric())
        return {fromTextOf(type, text), Refusal::None};
    // An accepted value that is invalid, unlike the empty optional of a refusal: the cell is
    // emptied instead of keeping its value.
    if (text.trimmed().isEmpty())
        return {QVariant(), Refusal::None};
    const bool isInteger = type.kind == CellKind::Integer;
    const QChar decimal = type.effectiveDecimalChar();
    const QChar thousands = type.effectiveThousandsChar();
    // The number of decimals is not limited here. A cell of two decimals keeps a typed 1.234 in
    // full, since decimals shape only the text shown.
    auto n = parseNumber(text, decimal, thousands, -1);
    if (!n)
        return {std::nullopt, Refusal::NotANumber};
    if (*n < type.minimum || *n > type.maximum)
        return {std::nullopt, Refusal::OutOfRange};
    // Compares values, not spelling, so "12.0" typed with a point as decimal character is still a
    // whole number.
    if ((isInteger || type.wholeNumbers) && *n != std::trunc(*n))
        return {std::nullopt, isInteger ? Refusal::NotANumber : Refusal::Fraction};
    // For seven digits, 25.14 comes back from float as 25.14 and is taken; 1.2345678 comes back as
    // 1.234568 and is refused.
    if (type.significantDigits > 0) {
        // What the field gives back, as many digits as it keeps: a value it
        // cannot keep is refused rather than stored as a neighbour.
        const double kept =
            QString::number(double(float(*n)), 'g', type.significantDigits).toDouble();
        if (kept != *n)
            return {std::nullopt, Refusal::TooManyDigits};
    }
    if (*n == 0.0)
        n = 0.0; // "-0" is 0
    if (isInteger)
        return {QVariant(qlonglong(std::llround(*n))), Refusal::None};
    return {QVariant(*n), Refusal::None};
}

std::optional<QVariant> fromText(const CellType &type, const QString &text)
{
    return read(type, text).value;
}

namespace {

// The value of a text for the kinds that are no numbers.
std::optional<QVariant> fromTextOf(const CellType &type, const QString &text)
{
    switch (type.kind) {
    case CellKind::CheckBox: {
        const QString t = text.trimmed();
        if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QVariant(1);
        // An empty text counts as unchecked; any other word is refused.
        if (t.isEmpty() || t == QLatin1String("0") ||
            t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QVariant(0);
        return std::nullopt;
    }
    case CellKind::ComboBox: {
        // The match is exact, including case and blanks, and the first of equal items wins.
        const qsizetype index = type.items.indexOf(text);
        if (index < 0)
            return std::nullopt;
        return QVariant(int(index));
    }
    case CellKind::Number:
    case CellKind::Integer:
    case CellKind::Text:
    case CellKind::MultiLineText:
    case CellKind::StaticText:
    case CellKind::Button:
        break;
    }
    return QVariant(text);
}

} // namespace

// Unlike read() this applies no range, fraction or digit limits: 12.6 in an integer cell becomes
// 13. Numbers that cannot be read become an invalid value, the form of an empty cell.
QVariant normalised(const CellType &type, const QVariant &value)
{
    switch (type.kind) {
    case CellKind::Number: {
        const auto n = numberOf(value);
        return n ? QVariant(*n) : QVariant();
    }
    case CellKind::Integer: {
        const auto n = integerOf(value);
        return n ? QVariant(*n) : QVariant();
    }
    case CellKind::CheckBox: {
        // A text that fromText() refuses becomes unchecked.
        if (value.typeId() == QMetaType::QString)
            return fromText(type, value.toString()).value_or(QVariant(0));
        return QVariant(value.toInt() != 0 ? 1 : 0);
    }
    case CellKind::ComboBox: {
        bool ok = false;
        const int index = value.toInt(&ok);
        // Text is tried as an index first, so "2" means the third item even if an item is called
        // "2". Other text is looked up among the items, giving -1 when it is not there.
        if (!ok && value.typeId() == QMetaType::QString)
            return QVariant(int(type.items.indexOf(value.toString())));
        return QVariant(ok && index >= 0 && index < type.items.size() ? index : -1);
    }
    case CellKind::Text:
    case CellKind::MultiLineText:
    case CellKind::StaticText:
    case CellKind::Button:
        break;
    }
    // Text kinds hold a QString even for an invalid value, which becomes an empty one.
    return value.isValid() ? QVariant(value.toString()) : QVariant(QString());
}

} // namespace CellValue
