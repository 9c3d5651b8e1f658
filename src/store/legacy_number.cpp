/*
 * Turns numbers into the text form of the shared files and back, independent of the user's locale.
 * Formatting lets Qt produce the digits and then reshapes exponent and leading zero. Parsing first
 * finds where the number ends and converts just that piece. The integer conversions are a separate
 * step for the caller, so a text can be a valid number and still not fit its setting.
 */
#include "store/legacy_number.h"

#include <cmath>
#include <limits>

namespace {

// Formats like C's %g with the given precision, then brings the result into
// the invariant file form: exponent as "E+15"/"E-05", no zero before a point.
QString formatSignificant(double value, int precision)
{
    // Negative zero also compares equal to 0.0, so no "-0" is written.
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    // Infinity has no form in the file, so a large finite number stands for it and can be parsed
    // again.
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1E+308") : QStringLiteral("-1E+308");

    QString text = QString::number(value, 'g', precision);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = e < 0 ? text : text.left(e);
    QString exponent;
    if (e >= 0) {
        QString digits = text.mid(e + 1);
        QChar sign = QLatin1Char('+');
        if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
            sign = digits.at(0);
            digits.remove(0, 1);
        }
        // Brings the exponent to at least two digits: "015" becomes "15" and "5" becomes "05",
        // while "100" stays.
        while (digits.size() > 2 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        if (digits.size() < 2)
            digits.prepend(QLatin1Char('0'));
        exponent = QStringLiteral("E") + sign + digits;
    }
    // 0.5 becomes ".5" and -0.25 becomes "-.25"; 10.5 does not start with "0." and stays.
    if (mantissa.startsWith(QLatin1String("0.")))
        mantissa.remove(0, 1);
    else if (mantissa.startsWith(QLatin1String("-0.")))
        mantissa.remove(1, 1);
    return mantissa + exponent;
}

} // namespace

namespace LegacyNumber {

QString formatDouble(double value)
{
    return formatSignificant(value, 15);
}

QString formatSingle(float value)
{
    // Widening to double is exact but exposes the rounding of the float; seven digits hide it
    // again, so 0.1f gives ".1".
    return formatSignificant(double(value), 7);
}

QString formatInteger(qint64 value)
{
    return QString::number(value);
}

std::optional<double> parseLeading(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts; the bound keeps to ASCII.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so ".5" is a number, while "-" and "." are
    // not.
    if (digits == 0)
        return std::nullopt;
    qsizetype end = i;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text.at(j).unicode() >= '0' && text.at(j).unicode() <= '9')
            ++j;
        // The exponent counts only if it has a digit: "3E2x" gives 300, while "12E+" gives 12.
        if (j > expStart)
            end = j;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    if (!ok)
        return std::nullopt; // exponent overflow and the like
    return value;
}

std::optional<qint16> toInt16(double value)
{
    // A NaN must be stopped here: both range comparisons below would be false for it and let it
    // reach the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    // The range is checked after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768
    // and does not. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value); // default rounding mode: half to even
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(r);
}

std::optional<qint32> toInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);
    // A double holds both 32-bit limits exactly, so this comparison loses nothing.
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(r);
}

} // namespace LegacyNumber
