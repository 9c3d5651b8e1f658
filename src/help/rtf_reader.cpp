/*
 * Converts RTF bytes into formatted document text in one forward pass. An opening brace saves a
 * copy of the formatting state and a closing brace brings it back, while control words change the
 * current copy. Text collects in a pending buffer and is written with the state in force, so it
 * has to be flushed before that state changes. Colour and font tables are gathered on the way and
 * looked up when text is written, which means that they take effect only for text that follows
 * them.
 */
#include "help/rtf_reader.h"

#include "store/cp1252_codec.h"
#include "store/twips.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace {

// Deeper groups than this are skipped whole; real pages stay far below.
constexpr int MaxDepth = 200;
// Letters beyond this length are still consumed but not stored, so a long run of letters cannot
// grow the word.
constexpr int MaxWordLength = 32;
// RTF counts font sizes in half points, so 24 is 12 pt.
constexpr int DefaultHalfPoints = 24;

// What the text of the current group is used for. It is part of the group state, so the closing
// brace of a table or skipped group ends it without further code.
enum class Destination { Text, Skip, ColourTable, FontTable };

// Everything in here is scoped to a group: it is copied at an opening brace and restored at the
// closing one. Data that must outlive its group, such as the font and colour tables, belongs in
// the parser instead.
struct GroupState
{
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int halfPoints = DefaultHalfPoints;
    // The number from \fN. No table entry is stored under a negative number, so -1 leaves the
    // family unset.
    int font = -1;
    // Index into the colour table; 0 leaves the text without a colour of its own.
    int colour = 0;
    int highlight = 0;
    int unicodeSkip = 1; // \ucN
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<int> tabStops; // twips from the left margin

    // Leaves the font number alone, because the default font is known only to the parser; the
    // handling of \plain sets it afterwards.
    void resetCharacter()
    {
        bold = italic = underline = strike = hidden = false;
        halfPoints = DefaultHalfPoints;
        colour = highlight = 0;
    }
    void resetParagraph()
    {
        alignment = Qt::AlignLeft;
        leftIndent = rightIndent = firstIndent = spaceBefore = spaceAfter = 0;
        // Needed because \tx only appends: without it the stops of earlier paragraphs would pile
        // up.
        tabStops.clear();
    }
};

// Destinations whose text is not shown.
bool isSkippedDestination(const QByteArray &word)
{
    static const QList<QByteArray> words{
        "stylesheet",
        "info",
        "pict",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "object",
        "objdata",
        "fldinst",
        "themedata",
        "datastore",
        "xmlnstbl",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "filetbl",
        "revtbl",
        "pgdsctbl",
        "latentstyles",
        "colorschememapping",
        "nonshppict",
        "shp",
        "shpinst",
        "pn",
        "pntxta",
        "pntxtb",
        "private",
        "xe",
        "tc",
        "txe",
        "annotation",
        "atnid",
        "atnauthor",
        "comment",
        "title",
        "subject",
        "author",
        "operator",
        "keywords",
        "doccomm",
        "company",
        "creatim",
        "revtim",
        "printim",
        "buptim",
        "mmathPr",
        "bkmkstart",
        "bkmkend",
        "template",
        "userprops",
        "wgrffmtfilter",
    };
    return words.contains(word);
}

// Symbols written as control words.
char16_t symbolOf(const QByteArray &word)
{
    // A table cell ends in a tab and a row in a paragraph, so tables come out as tabbed lines.
    // U+2028 breaks the line within the same paragraph.
    static const QHash<QByteArray, char16_t> symbols{
        {"tab", u'\t'},           {"cell", u'\t'},        {"line", u'\u2028'},
        {"emdash", u'\u2014'},    {"endash", u'\u2013'},  {"bullet", u'\u2022'},
        {"lquote", u'\u2018'},    {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
        {"qmspace", u'\u2005'},   {"zwj", u'\u200D'},     {"zwnj", u'\u200C'},
    };
    // Zero means that the word is no symbol; the caller relies on it to go on to the formatting
    // words.
    return symbols.value(word, 0);
}

// Made for one page and one call of run(). It holds a reference to the bytes, so these must live
// as long as the parser.
class Parser
{
public:
    Parser(const QByteArray &data, QTextDocument &document)
        : m_data(data)
        , m_cursor(&document)
    {
        // The upper half of the code page is decoded once, so that each text byte later needs just
        // an index. This relies on the decoder giving one UTF-16 unit for each byte.
        QByteArray bytes(128, '\0');
        for (int i = 0; i < 128; ++i)
            bytes[i] = static_cast<char>(128 + i);
        const QString high = Cp1252::decode(bytes);
        for (int i = 0; i < 128; ++i)
            m_highChars[size_t(i)] = high.at(i).unicode();
    }

    void run();

private:
    bool atEnd() const { return m_pos >= m_data.size(); }
    char peek() const { return m_data.at(m_pos); }

    void openGroup();
    void closeGroup();
    void readControl();
    void controlWord(const QByteArray &word, bool hasParameter, int parameter);
    void textByte(unsigned char byte);
    void character(char16_t c);
    void flush(bool all = false);
    void paragraph();
    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;
    bool showing() const
    {
        return m_overflow == 0 && m_state.destination == Destination::Text && !m_state.hidden;
    }

    const QByteArray &m_data;
    // The next unread byte. It only moves forward, which is what brings the loop in run() to its
    // end.
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    GroupState m_state;
    QList<GroupState> m_stack;
    int m_overflow = 0;  // groups opened beyond MaxDepth
    int m_skipChars = 0; // replacement characters still to drop after \uN
    // Text read but not yet written to the document. Control words and braces flush it before they
    // change the state.
    QString m_pending;
    std::array<char16_t, 128> m_highChars{};

    QList<QColor> m_colours; // colour table; an invalid entry is "auto"
    // Minus one marks a component not named since the last entry; an entry with none of the three
    // becomes "auto".
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    QHash<int, QString> m_fonts;
    QString m_fontName;
    int m_tableFont = -1;
    int m_defaultFont = -1;
};

void Parser::run()
{
    // Groups all insertions into one edit, so the document does not lay itself out again after
    // each piece of text.
    m_cursor.beginEditBlock();
    while (!atEnd()) {
        const char c = m_data.at(m_pos++);
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        // Line breaks in the file only wrap its source; paragraphs come from \par and its
        // relatives.
        case '\r':
        case '\n':
            break;
        default:
            textByte(static_cast<unsigned char>(c));
            break;
        }
    }
    // A page that is cut off still shows the text read last.
    flush(true);
    m_cursor.endEditBlock();
}

void Parser::openGroup()
{
    // Writes the text before the brace with the outer state. A waiting surrogate half is not
    // carried across a group border, and neither is the skipping of replacement characters.
    flush(true);
    m_skipChars = 0;
    // Groups beyond the limit are only counted, not saved. With 200 groups open, the next brace
    // makes the count 1, and its closing brace takes it back to 0 without touching the stack, so
    // the braces stay paired.
    if (m_overflow > 0 || m_stack.size() >= MaxDepth) {
        ++m_overflow;
        return;
    }
    m_stack.append(m_state);
}

void Parser::closeGroup()
{
    flush(true);
    m_skipChars = 0;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.isEmpty())
        return; // a stray closing brace
    // Takes a font entry whose name lacks the closing semicolon. This must happen before the state
    // is restored, since the destination is read from it. After a regular entry the name is
    // already empty and nothing is stored twice.
    if (m_state.destination == Destination::FontTable && m_tableFont >= 0 &&
        !m_fontName.trimmed().isEmpty()) {
        m_fonts.insert(m_tableFont, m_fontName.trimmed());
        m_fontName.clear();
    }
    m_state = m_stack.takeLast();
}

// Called with the position just after a backslash. A non-letter is a symbol of one character;
// otherwise it reads letters, an optional signed number and at most one delimiting space.
void Parser::readControl()
{
    if (atEnd())
        return;
    const char c = m_data.at(m_pos);
    const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!isLetter) {
        ++m_pos;
        switch (c) {
        case '\'': {
            // Two hex digits; a broken escape is dropped.
            if (m_pos + 2 > m_data.size()) {
                m_pos = m_data.size();
                return;
            }
            bool ok = false;
            // The escape \'e4 becomes byte 0xE4 and takes the same way as a plain byte, so it is
            // decoded by the code page and also counts as one replacement character.
            const int byte = QByteArray(m_data.constData() + m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            if (ok)
                textByte(static_cast<unsigned char>(byte));
            return;
        }
        // Escaped braces are text and must not reach the group handling.
        case '\\':
        case '{':
        case '}':
            textByte(static_cast<unsigned char>(c));
            return;
        case '~':
            character(u'\u00A0');
            return;
        case '_':
            character(u'\u2011');
            return;
        case '*':
            // Text before the mark still belongs to the old destination and is written first.
            flush();
            m_state.destination = Destination::Skip;
            return;
        case '\r':
        case '\n':
            if (m_skipChars > 0) {
                --m_skipChars;
                return;
            }
            paragraph();
            return;
        default:
            return; // \- (optional hyphen), \: and the rest show nothing
        }
    }
    QByteArray word;
    while (!atEnd()) {
        const char l = peek();
        if (!((l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z')))
            break;
        if (word.size() < MaxWordLength)
            word.append(l);
        ++m_pos;
    }
    bool hasParameter = false;
    bool negative = false;
    qint64 value = 0;
    if (!atEnd() && peek() == '-') {
        negative = true;
        ++m_pos;
    }
    while (!atEnd() && peek() >= '0' && peek() <= '9') {
        hasParameter = true;
        // The guard keeps the number within an int: the largest value it lets through is
        // 999999999. Further digits are consumed but ignored, so they do not turn up as text.
        if (value < 100000000)
            value = value * 10 + (peek() - '0');
        ++m_pos;
    }
    // One space belongs to the control word; a second one is text.
    if (!atEnd() && peek() == ' ')
        ++m_pos;
    if (negative)
        value = -value;
    // \bin is exempt because its length must be acted on, or the raw data behind it would be
    // parsed as markup.
    if (m_skipChars > 0 && word != "bin") {
        // A control word counts as one replacement character of a \uN.
        --m_skipChars;
        return;
    }
    controlWord(word, hasParameter, int(value));
}

void Parser::controlWord(const QByteArray &word, bool hasParameter, int parameter)
{
    flush();
    // For switches such as bold: \b and \b1 turn it on, \b0 turns it off.
    const bool on = !hasParameter || parameter != 0;
    GroupState &s = m_state;

    // Tested first so that it works in every destination, since the data may contain braces and
    // backslashes.
    if (word == "bin") {
        // Binary data: skip it, but never past the end.
        if (hasParameter && parameter > 0)
            m_pos = qMin(m_data.size(), m_pos + parameter);
        return;
    }
    if (word == "colortbl") {
        s.destination = Destination::ColourTable;
        m_red = m_green = m_blue = -1;
        return;
    }
    if (word == "fonttbl") {
        s.destination = Destination::FontTable;
        return;
    }
    if (isSkippedDestination(word)) {
        s.destination = Destination::Skip;
        return;
    }
    if (s.destination == Destination::ColourTable) {
        if (word == "red")
            m_red = qBound(0, parameter, 255);
        else if (word == "green")
            m_green = qBound(0, parameter, 255);
        else if (word == "blue")
            m_blue = qBound(0, parameter, 255);
        return;
    }
    if (s.destination == Destination::FontTable) {
        // Inside the font table \fN starts a new entry; in the text it selects a font.
        if (word == "f") {
            m_tableFont = parameter;
            m_fontName.clear();
        }
        return;
    }
    if (s.destination == Destination::Skip)
        return;

    if (word == "u") {
        if (!hasParameter)
            return;
        // Signed 16-bit in the file; the next \ucN characters are its
        // replacement for older readers.
        const auto code = static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
        character(code);
        // Set even when the character is hidden, so that its replacement disappears with it.
        m_skipChars = s.unicodeSkip;
        return;
    }
    if (const char16_t symbol = symbolOf(word)) {
        character(symbol);
        return;
    }
    // Section, page and row ends are shown as plain paragraph ends.
    if (word == "par" || word == "sect" || word == "page" || word == "row") {
        paragraph();
    } else if (word == "pard") {
        s.resetParagraph();
    } else if (word == "plain") {
        s.resetCharacter();
        s.font = m_defaultFont;
    } else if (word == "b") {
        s.bold = on;
    } else if (word == "i") {
        s.italic = on;
    } else if (word == "strike") {
        s.strike = on;
    } else if (word == "ulnone") {
        // Must be tested before the prefix below, which would match this word too and switch the
        // underline on.
        s.underline = false;
    } else if (word.startsWith("ul") && word.size() <= 8) {
        s.underline = on;
    } else if (word == "v") {
        s.hidden = on;
    } else if (word == "fs") {
        // \fs0 or a missing number keeps the current size; others are held between 1 and 1638 pt.
        if (hasParameter && parameter > 0)
            s.halfPoints = qBound(2, parameter, 3276);
    } else if (word == "f") {
        s.font = parameter;
    } else if (word == "deff") {
        m_defaultFont = parameter;
        // Also applies at once, so text that names no font uses the default one.
        s.font = parameter;
    } else if (word == "cf") {
        s.colour = parameter;
    } else if (word == "highlight" || word == "cb") {
        s.highlight = parameter;
    } else if (word == "uc") {
        s.unicodeSkip = qBound(0, parameter, 10);
    } else if (word == "ql") {
        s.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
        s.alignment = Qt::AlignRight;
    } else if (word == "qc") {
        s.alignment = Qt::AlignHCenter;
    } else if (word == "qj") {
        s.alignment = Qt::AlignJustify;
    } else if (word == "li") {
        // The limit of 31680 twips is 22 inches. Indents may be negative, the spacing below may
        // not.
        s.leftIndent = qBound(-31680, parameter, 31680);
    } else if (word == "ri") {
        s.rightIndent = qBound(-31680, parameter, 31680);
    } else if (word == "fi") {
        s.firstIndent = qBound(-31680, parameter, 31680);
    } else if (word == "sb") {
        s.spaceBefore = qBound(0, parameter, 31680);
    } else if (word == "sa") {
        s.spaceAfter = qBound(0, parameter, 31680);
    } else if (word == "tx") {
        // Further stops are ignored, which bounds the list copied with each group.
        if (s.tabStops.size() < 64)
            s.tabStops.append(qBound(0, parameter, 31680));
    }
    // Every other word (page setup, character sets, list and table
    // details) changes nothing this reader shows.
}

void Parser::textByte(unsigned char byte)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    if (m_overflow > 0)
        return;
    // Byte 0xE4 is entry 100 of the table for the upper half.
    const char16_t c = byte < 0x80 ? char16_t(byte) : m_highChars[size_t(byte - 0x80)];
    switch (m_state.destination) {
    case Destination::Text:
        if (!m_state.hidden && (c >= 0x20 || c == u'\t'))
            m_pending.append(QChar(c));
        break;
    case Destination::ColourTable:
        // A semicolon ends an entry. "\colortbl;\red255\green0\blue0;" gives an invalid entry 0
        // for "auto" and red as entry 1, the one \cf1 selects. If only some components were named,
        // the others count as 0.
        if (c == u';') {
            m_colours.append(m_red < 0 && m_green < 0 && m_blue < 0
                                 ? QColor()
                                 : QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
            m_red = m_green = m_blue = -1;
        }
        break;
    case Destination::FontTable:
        if (c == u';') {
            if (m_tableFont >= 0 && !m_fontName.trimmed().isEmpty())
                m_fonts.insert(m_tableFont, m_fontName.trimmed());
            m_fontName.clear();
        } else if (m_fontName.size() < 64) {
            m_fontName.append(QChar(c));
        }
        break;
    case Destination::Skip:
        break;
    }
}

// For characters that come from control words. Unlike textByte it leaves the skip count alone, and
// outside shown text it drops the character.
void Parser::character(char16_t c)
{
    if (showing())
        m_pending.append(QChar(c));
}

// Writes the pending text with the current state, so callers run it before they change that state.
// With "all" set nothing is held back, which suits group borders, paragraph ends and the end of
// the page, where no second half can follow.
void Parser::flush(bool all)
{
    // The first half of a surrogate pair waits for its second half, which
    // comes with the next \uN.
    QChar held;
    if (!all && !m_pending.isEmpty() && m_pending.back().isHighSurrogate()) {
        held = m_pending.back();
        m_pending.chop(1);
    }
    if (!m_pending.isEmpty()) {
        // A lone half of a surrogate pair would make a broken string.
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            const QChar c = m_pending.at(i);
            if (c.isHighSurrogate() && i + 1 < m_pending.size() &&
                m_pending.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                m_pending[i] = QChar::ReplacementCharacter;
        }
        m_cursor.insertText(m_pending, charFormat());
        // A paragraph takes the properties in force where its text stands.
        m_cursor.setBlockFormat(blockFormat());
        m_pending.clear();
    }
    if (!held.isNull())
        m_pending.append(held);
}

void Parser::paragraph()
{
    if (m_overflow > 0 || m_state.destination != Destination::Text)
        return;
    flush(true);
    // Repeated here for empty paragraphs, for which flush() writes nothing and sets no format. The
    // new block starts with the same format, as paragraph properties last until \pard or a group
    // end changes them.
    m_cursor.setBlockFormat(blockFormat());
    m_cursor.insertBlock(blockFormat(), charFormat());
}

QTextCharFormat Parser::charFormat() const
{
    QTextCharFormat format;
    format.setFontPointSize(m_state.halfPoints / 2.0);
    format.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_state.italic);
    format.setFontUnderline(m_state.underline);
    format.setFontStrikeOut(m_state.strike);
    if (const QString family = m_fonts.value(m_state.font); !family.isEmpty())
        format.setFontFamilies({family});
    // Index 0, an index outside the table and an "auto" entry all leave the document's own colour
    // in place.
    if (m_state.colour > 0 && m_state.colour < m_colours.size() &&
        m_colours.at(m_state.colour).isValid())
        format.setForeground(m_colours.at(m_state.colour));
    if (m_state.highlight > 0 && m_state.highlight < m_colours.size() &&
        m_colours.at(m_state.highlight).isValid())
        format.setBackground(m_colours.at(m_state.highlight));
    return format;
}

QTextBlockFormat Parser::blockFormat() const
{
    // Twips at 96 dots per inch: the document lays out in its own pixels.
    const auto pixels = [](int twips) { return qreal(Twips::toPixels(twips, 96.0)); };
    QTextBlockFormat format;
    format.setAlignment(m_state.alignment);
    format.setLeftMargin(pixels(m_state.leftIndent));
    format.setRightMargin(pixels(m_state.rightIndent));
    format.setTextIndent(pixels(m_state.firstIndent));
    format.setTopMargin(pixels(m_state.spaceBefore));
    format.setBottomMargin(pixels(m_state.spaceAfter));
    // A hanging indent has an implicit tab stop at the indent, so that a
    // bullet and its tab line the text up with the following lines.
    QList<int> stops = m_state.tabStops;
    // With \li360\fi-360 the first line starts at 0 and a tab after the bullet moves to 360 twips,
    // which is 24 pixels, where the following lines begin.
    if (m_state.firstIndent < 0 && m_state.leftIndent > 0 && !stops.contains(m_state.leftIndent))
        stops.append(m_state.leftIndent);
    // The file may name its stops in any order, and the implicit one was added at the end.
    std::sort(stops.begin(), stops.end());
    QList<QTextOption::Tab> tabs;
    for (const int stop : stops)
        tabs.append(QTextOption::Tab(pixels(stop), QTextOption::LeftTab));
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    return format;
}

} // namespace

namespace RtfReader {

bool read(const QByteArray &rtf, QTextDocument &document)
{
    qsizetype start = 0;
    while (start < rtf.size() && (rtf.at(start) == ' ' || rtf.at(start) == '\r' ||
                                  rtf.at(start) == '\n' || rtf.at(start) == '\t'))
        ++start;
    // Checked before the document is cleared, so refused data changes nothing. The version digit
    // after "\rtf" is not looked at.
    if (!rtf.mid(start, 5).startsWith("{\\rtf"))
        return false;
    document.clear();
    const QByteArray page = rtf.mid(start);
    Parser(page, document).run();
    return true;
}

bool readFile(const QString &localPath, QTextDocument &document)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return read(file.readAll(), document);
}

} // namespace RtfReader
