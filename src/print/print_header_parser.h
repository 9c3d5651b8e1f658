#pragma once

#include <QList>
#include <QString>

// The page header language of the grids: /fn"name" font, /fz"size" size in
// points, /fb1 bold (/fb0 not bold), /l and /r start a left- or right-aligned
// part, /p the page number, /n a new line. Everything else, an unknown code
// or one whose quoted value is missing or unclosed included, is printed as
// it stands. A new font name starts a regular (not bold) font.
namespace PrintHeader {

struct Part
{
    enum class Align { Left, Right };
    Align align = Align::Left;
    QString family = QStringLiteral("Arial");
    qreal pointSize = 10;
    bool bold = false;
    QString text; // PageMark where the page number goes

    QString textFor(int page) const;
};

struct Line
{
    QList<Part> parts;    // empty parts are dropped; a blank line has none
    qreal pointSize = 10; // of the font in force at the line's end
};

// Stands for the page number in a part's text.
inline constexpr QChar PageMark = QChar(0xFFFC);

QList<Line> parse(const QString &header);

// Twips a header line takes for its largest font.
int lineHeightTwips(const Line &line);

} // namespace PrintHeader
