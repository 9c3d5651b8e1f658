#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// Colours of the shared formats and of the window layouts are 32-bit values
// written &H00BBGGRR&: blue in the third byte, green in the second, red in the
// lowest. This is the one place where such a value becomes a QColor and back.
namespace VbColour {

// The colour of a &H00BBGGRR& value; the highest byte is ignored.
inline QColor toColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

// The &H00BBGGRR& value of a colour (alpha is dropped).
inline quint32 fromColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

// Reads "&H00BBGGRR&" (the trailing '&' and leading zeros optional, any case)
// or a plain decimal number, as colour values appear in stored texts. Empty
// when the text is neither or does not fit in 32 bits.
std::optional<quint32> parse(QStringView text);

// The written form "&H00BBGGRR&", always eight hex digits in upper case.
QString format(quint32 bgr);

} // namespace VbColour
