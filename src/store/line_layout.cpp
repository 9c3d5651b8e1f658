/*
 * Writes a layout out as text lines, reads such lines back into the settings and dumps the
 * settings as JSON. A descriptor's place in the layout is its place in the file, so write() gives
 * one line per descriptor and read() takes one line per descriptor, in the same order. Each value
 * line holds a pointer to the caller's own variable: reading stores straight into it, and it must
 * live as long as the layout is used. Numbers pass through LegacyNumber both when they are
 * formatted and when they are parsed.
 */
#include "store/line_layout.h"

#include "store/legacy_number.h"
#include "store/legacy_text_file.h"
#include "store/strip_quotes.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace LineLayout {

namespace {

// Joins several lambdas into one object, so that std::visit picks the one whose parameter matches
// the held type. A new type in FieldRef stops every visit below from compiling until it has a
// handler.
template<class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template<class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The field's own type chooses the number format, which is why lineText() can treat BareText and
// BareNumber alike.
QString valueText(const FieldRef &field)
{
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](QString *s) { return *s; },
                          [](double *d) { return LegacyNumber::formatDouble(*d); },
                          [](float *f) { return LegacyNumber::formatSingle(*f); },
                          [](qint16 *i) { return LegacyNumber::formatInteger(*i); },
                          [](qint32 *i) { return LegacyNumber::formatInteger(*i); },
                      },
                      field);
}

// Stores a parsed number; integers round half to even and keep their value
// when the number does not fit.
void storeNumber(const FieldRef &field, double number)
{
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](QString *s) { *s = LegacyNumber::formatDouble(number); },
                   [&](double *d) { *d = number; },
                   [&](float *f) { *f = static_cast<float>(number); },
                   [&](qint16 *i) {
                       // With 40000 for a qint16, v is empty and the setting keeps what it held.
                       if (const auto v = LegacyNumber::toInt16(number))
                           *i = *v;
                   },
                   [&](qint32 *i) {
                       if (const auto v = LegacyNumber::toInt32(number))
                           *i = *v;
                   },
               },
               field);
}

// A line without a setting gives JSON null; numbers stay JSON numbers instead of text.
QJsonValue jsonValue(const FieldRef &field)
{
    return std::visit(Overloaded{
                          [](std::monostate) { return QJsonValue(); },
                          [](QString *s) { return QJsonValue(*s); },
                          [](double *d) { return QJsonValue(*d); },
                          [](float *f) {
                              // Through the 7-digit text, so 0.1f dumps as 0.1.
                              return QJsonValue(LegacyNumber::formatSingle(*f).toDouble());
                          },
                          [](qint16 *i) { return QJsonValue(int(*i)); },
                          [](qint32 *i) { return QJsonValue(int(*i)); },
                      },
                      field);
}

} // namespace

// The defaults do the rest: the line is written as it stands, consumed on reading, and left out of
// the dump because it has no name.
Line comment(const QString &text)
{
    return Line{.text = text};
}

// No setting is attached, so every read mode except NotRead merely consumes the line; NotRead ends
// the reading here.
Line fixed(const QString &text, Read read)
{
    return Line{.text = text, .read = read};
}

// The prefix is not a parameter; a layout that needs one sets it on the returned Line.
Line value(const QString &name, FieldRef field, Write write, Read read, int index, int index2)
{
    return Line{.field = field,
                .write = write,
                .read = read,
                .name = name,
                .index = index,
                .index2 = index2};
}

QString lineText(const Line &line)
{
    switch (line.write) {
    case Write::Fixed:
        return line.text;
    case Write::Quoted:
        // Blanks around the value are lost here: " ab " is written as "ab" between the quotes.
        return line.prefix + QLatin1Char('"') + valueText(line.field).trimmed() + QLatin1Char('"');
    case Write::BareText:
    case Write::BareNumber:
        return line.prefix + valueText(line.field);
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return {};
}

// Lines marked NotRead are written too; the mark only matters to read().
QStringList write(const Layout &layout)
{
    QStringList lines;
    lines.reserve(layout.size());
    for (const Line &line : layout)
        lines.append(lineText(line));
    return lines;
}

void readLine(const Line &line, const QString *fullText)
{
    if (!fullText || std::holds_alternative<std::monostate>(line.field))
        return;
    // Declared outside the block because text may point to it until the end of the method.
    QString dropped;
    const QString *text = fullText;
    // The prefix is only counted, not compared. With "folder 01: " (11 characters), "folder 01:
    // abc" leaves "abc", and a line of exactly 11 characters leaves an empty text.
    if (!line.prefix.isEmpty() && fullText->size() >= line.prefix.size()) {
        dropped = fullText->mid(line.prefix.size());
        text = &dropped;
    }
    QString *const str =
        std::holds_alternative<QString *>(line.field) ? std::get<QString *>(line.field) : nullptr;
    switch (line.read) {
    case Read::Skip:
    case Read::NotRead:
        return;
    case Read::Line:
        // A number setting becomes 0 here when the line holds no number, unlike in the Item case.
        if (str)
            *str = StripQuotes(*text);
        else
            storeNumber(line.field, LegacyNumber::parseLeadingOrZero(StripQuotes(*text)));
        return;
    case Read::LineRaw:
        if (str)
            *str = *text;
        else
            storeNumber(line.field, LegacyNumber::parseLeadingOrZero(*text));
        return;
    case Read::Item: {
        const QString item = LegacyTextReader::firstItem(*text);
        // For the line "abc,7" the item is "abc": a text setting takes it, a number setting stays
        // as it was, while Read::Number would store 0.
        if (str) {
            *str = item;
        } else if (const auto number = LegacyNumber::parseLeading(item)) {
            storeNumber(line.field, *number);
        } // an item that holds no number leaves a number setting unchanged
        return;
    }
    case Read::Number: {
        const QString item = LegacyTextReader::firstItem(*text);
        // Here a text that does not begin with a number reads as 0.
        const double number = LegacyNumber::parseLeadingOrZero(item);
        // A text setting gets the number formatted anew, not the characters from the file.
        if (str)
            *str = LegacyNumber::formatDouble(number);
        else
            storeNumber(line.field, number);
        return;
    }
    }
}

void read(LegacyTextReader &reader, const Layout &layout)
{
    for (const Line &line : layout) {
        // Checked before a line is taken, so the reader still stands in front of the closing line.
        if (line.read == Read::NotRead)
            return;
        // Skip lines take a line as well; otherwise all later settings would read the wrong one.
        const auto text = reader.readLine();
        if (!text)
            return; // the file ended early: the remaining settings keep their values
        readLine(line, &*text);
    }
}

QJsonObject toJson(const Layout &layout)
{
    QJsonObject out;
    // Indexed settings become arrays starting at their lowest index.
    QHash<QString, int> base;
    // Inner arrays start at 1, or at 0 for settings whose second index counts from 0.
    QHash<QString, int> base2;
    // The lowest index must be known before any value is placed, hence a first pass over all
    // lines.
    for (const Line &line : layout)
        if (!line.name.isEmpty() && line.index >= 0) {
            auto it = base.find(line.name);
            if (it == base.end())
                base.insert(line.name, line.index);
            else
                *it = std::min(*it, line.index);
            if (line.index2 == 0)
                base2.insert(line.name, 0);
        }
    for (const Line &line : layout) {
        if (line.name.isEmpty())
            continue;
        const QJsonValue v = jsonValue(line.field);
        if (line.index < 0) {
            // A scalar name that occurs twice keeps its last value.
            out.insert(line.name, v);
            continue;
        }
        // This is a copy, empty for a new name, so it has to be inserted again below.
        QJsonArray arr = out.value(line.name).toArray();
        const int pos = line.index - base.value(line.name);
        // Gaps are filled with null: indexes 1 and 3 have base 1 and give positions 0 and 2, with
        // null between them.
        while (arr.size() <= pos)
            arr.append(QJsonValue());
        if (line.index2 < 0) {
            arr[pos] = v;
        } else {
            QJsonArray inner = arr.at(pos).toArray();
            // Second index 2 lands at position 1, or at position 2 when some line of this name has
            // second index 0.
            const int pos2 = line.index2 - base2.value(line.name, 1);
            while (inner.size() <= pos2)
                inner.append(QJsonValue());
            inner[pos2] = v;
            arr[pos] = inner;
        }
        out.insert(line.name, arr);
    }
    return out;
}

} // namespace LineLayout
