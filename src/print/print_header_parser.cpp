/*
 * Turns a header string into lines of parts in one pass. parse() walks the characters and changes
 * the font held in Builder at each code; the next character then opens a part with a copy of that
 * font. finish() drops blank parts and joins equal neighbours, so it must run before the lines are
 * taken. Page numbers stay as PageMark until textFor() fills them in for a page.
 */
#include "print/print_header_parser.h"

using namespace Qt::StringLiterals;

namespace PrintHeader {

QString Part::textFor(int page) const
{
    QString t = text;
    return t.replace(PageMark, QString::number(page));
}

namespace {

// The quoted value after a code at pos ("/fn" + "\"Arial\""): the text between
// the quotes and the position after the closing one; nothing when unquoted.
bool quotedValue(const QString &h, qsizetype pos, QString &value, qsizetype &end)
{
    if (pos >= h.size() || h.at(pos) != u'"')
        return false;
    const qsizetype close = h.indexOf(u'"', pos + 1);
    if (close < 0)
        return false;
    value = h.mid(pos + 1, close - pos - 1);
    end = close + 1;
    return true;
}

class Builder
{
public:
    QList<Line> lines{Line{}};
    Part font; // the font and alignment in force

    void append(QChar c)
    {
        // A part opens only when a character arrives, so codes in a row leave no empty parts
        // behind.
        if (!m_open) {
            current().parts.append(font);
            current().parts.last().text.clear();
            m_open = true;
        }
        current().parts.last().text.append(c);
    }
    void startPart(Part::Align align)
    {
        font.align = align;
        m_open = false;
    }
    void fontChanged() { m_open = false; }
    void newLine()
    {
        // The size is stored here because the font at the line's end decides it; the next
        // character must open a part in the new, still empty line.
        current().pointSize = font.pointSize;
        lines.append(Line{});
        m_open = false;
    }
    void finish()
    {
        current().pointSize = font.pointSize;
        // Only whitespace between codes ("/fn\"Arial\" /fz...") is no part.
        for (Line &l : lines) {
            l.parts.removeIf([](const Part &p) { return p.text.trimmed().isEmpty(); });
            for (qsizetype i = 1; i < l.parts.size(); ++i) {
                // Parts of the same alignment and font that a code split join again.
                Part &a = l.parts[i - 1];
                const Part &b = l.parts.at(i);
                if (a.align == b.align && a.family == b.family && a.pointSize == b.pointSize &&
                    a.bold == b.bold) {
                    a.text += b.text;
                    // Stepping back compares the joined part with its next neighbour too.
                    l.parts.removeAt(i--);
                }
            }
        }
    }

private:
    Line &current() { return lines.last(); }
    bool m_open = false;
};

} // namespace

QList<Line> parse(const QString &header)
{
    Builder b;
    const qsizetype n = header.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = header.at(i);
        // A PageMark already in the input is dropped, or textFor() would turn it into a page
        // number.
        if (c == PageMark || (c.category() == QChar::Other_Control))
            continue;
        if (c != u'/' || i + 1 >= n) {
            b.append(c);
            continue;
        }
        const QStringView rest = QStringView(header).mid(i + 1);
        QString value;
        qsizetype end = 0;
        if (rest.startsWith(u"fn") && quotedValue(header, i + 3, value, end) &&
            !value.trimmed().isEmpty()) {
            b.font.family = value.trimmed();
            b.font.bold = false;
            b.fontChanged();
            // The loop's ++i then lands on the character after the closing quote.
            i = end - 1;
        } else if (rest.startsWith(u"fz") && quotedValue(header, i + 3, value, end)) {
            bool ok = false;
            const double size = value.trimmed().toDouble(&ok);
            if (!ok || size < 1 || size > 400) {
                // Only the slash is added; the characters after it are then read one by one, so
                // /fz"500" prints as it stands.
                b.append(c);
                continue;
            }
            b.font.pointSize = size;
            b.fontChanged();
            i = end - 1;
        } else if (rest.startsWith(u"fb1") || rest.startsWith(u"fb0")) {
            b.font.bold = rest.at(2) == u'1';
            b.fontChanged();
            i += 3;
        } else if (rest.startsWith(u'l') || rest.startsWith(u'r')) {
            b.startPart(rest.startsWith(u'l') ? Part::Align::Left : Part::Align::Right);
            i += 1;
        } else if (rest.startsWith(u'p')) {
            b.append(PageMark);
            i += 1;
        } else if (rest.startsWith(u'n')) {
            b.newLine();
            i += 1;
        } else {
            // In "//" the first slash prints and the second is tried as a new code.
            b.append(c);
        }
    }
    b.finish();
    return b.lines;
}

int lineHeightTwips(const Line &line)
{
    // Starting from the line's own size gives a blank line its height: 10 points make 10 * 20 *
    // 1.2 = 240 twips.
    qreal size = line.pointSize;
    for (const Part &p : line.parts)
        size = qMax(size, p.pointSize);
    // Points are 20 twips; a line takes its font's size and a fifth.
    return qRound(size * 20 * 1.2);
}

} // namespace PrintHeader
