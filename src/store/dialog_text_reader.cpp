/*
 * Fills a DialogTexts store from the dialog files of one language. ReadDialogTexts walks the
 * section table, opens each file with a new reader and passes it to ReadDialogSection, which picks
 * the parser for the section's kind: numbered lines, two-index lines, a comma-separated item
 * stream or a fixed line list. The parsers write straight into the store and stop quietly when the
 * file ends, so texts they don't reach keep their earlier values. The derived layout lists are
 * copied out of the store, so they have to follow the layout section.
 */
#include "store/dialog_text_reader.h"

#include "store/dialog_text_files.h"
#include "store/dialog_texts.h"
#include "store/legacy_number.h"
#include "store/legacy_text_file.h"
#include "store/line_layout.h"
#include "store/message_texts.h"

#include <optional>
#include <vector>

namespace {

using DialogTextFiles::Kind;
using DialogTextFiles::Slot;

// Characters 1-3 (or 1-2, 3-4 of a two-index line) as a whole number within
// 0 ... max; empty for anything else.
std::optional<int> indexField(const QString &field, int max)
{
    const auto number = LegacyNumber::parseLeading(field);
    if (!number)
        return std::nullopt;
    // A number that has no 32-bit form is rejected here, before the range test looks at it.
    const auto whole = LegacyNumber::toInt32(*number);
    if (!whole || *whole < 0 || *whole > max)
        return std::nullopt;
    return *whole;
}

// The loop counts lines read, not entries stored, so a skipped line still uses up one of
// entryLines. With entryLines 93 and two short lines among them, at most 91 entries are set.
void readNumbered(LegacyTextReader &reader, const QString &section, int entryLines,
                  bool nineCharLinesIgnored, DialogTexts &texts)
{
    reader.skipLine();
    reader.skipLine();
    for (int k = 0; k < entryLines; ++k) {
        const auto line = reader.readLine();
        if (!line)
            return;
        // Without the flag, a line of exactly nine characters passes and mid(9) yields an empty
        // text, which replaces an earlier one. With the flag, the earlier text stays.
        if (line->size() < 9 || (nineCharLinesIgnored && line->size() == 9))
            continue;
        const auto entry = indexField(line->left(3), DialogTextFiles::MaxEntry);
        if (!entry)
            continue;
        texts.setText(section, *entry, line->mid(9));
    }
}

// Lines are counted as in readNumbered. A line of exactly eight characters is accepted and sets
// its cell to an empty text.
void readTwoIndex(LegacyTextReader &reader, const QString &section, int entryLines,
                  DialogTexts &texts)
{
    reader.skipLine();
    reader.skipLine();
    for (int k = 0; k < entryLines; ++k) {
        const auto line = reader.readLine();
        if (!line)
            return;
        if (line->size() < 8)
            continue;
        const auto a = indexField(line->left(2), DialogTextFiles::MaxCellIndex);
        const auto b = indexField(line->mid(2, 2), DialogTextFiles::MaxCellIndex);
        if (!a || !b)
            continue;
        // The file names the column first, but the store takes the row first, so the indexes swap
        // here: "0312    Text" gives a = 3 and b = 12 and sets row 12, column 3.
        texts.setCellText(section, *b, *a, line->mid(8));
    }
}

// The items of a file read as one stream: an item ends at a comma or a line end.
class ItemStream
{
public:
    // Only a reference to the lines is kept, so the list must outlive the stream.
    explicit ItemStream(const QStringList &lines)
        : m_lines(lines)
    {
    }

    // Each call returns one item and moves the position past it; an empty optional means that the
    // lines are used up, while an empty item is a valid result. For the line "a,b" the first call
    // returns "a" and leaves m_pos at 2, the second finds no comma, returns "b" and goes to the
    // next line.
    std::optional<QString> next()
    {
        if (m_line >= m_lines.size())
            return std::nullopt;
        const QString &line = m_lines.at(m_line);
        // Blanks are skipped before the quote test, so an indented quoted item is still recognised
        // as quoted.
        while (m_pos < line.size() &&
               (line.at(m_pos) == QLatin1Char(' ') || line.at(m_pos) == QLatin1Char('\t')))
            ++m_pos;
        if (m_pos < line.size() && line.at(m_pos) == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), m_pos + 1);
            // A quoted item never runs over a line end: without a closing quote it takes the rest
            // of this line.
            if (close < 0) {
                const QString item = line.mid(m_pos + 1);
                nextLine();
                return item;
            }
            // For the line "a,b" x,c with quotes around a,b, close is 4 and the item is a,b. The
            // next comma is at 7, so m_pos becomes 8 and the following call returns c.
            const QString item = line.mid(m_pos + 1, close - m_pos - 1);
            // Whatever follows the closing quote up to the next comma is dropped.
            endItemAt(line.indexOf(QLatin1Char(','), close + 1));
            return item;
        }
        const qsizetype comma = line.indexOf(QLatin1Char(','), m_pos);
        const QString item =
            (comma < 0 ? line.mid(m_pos) : line.mid(m_pos, comma - m_pos)).trimmed();
        endItemAt(comma);
        return item;
    }

private:
    void nextLine()
    {
        ++m_line;
        m_pos = 0;
    }
    void endItemAt(qsizetype comma)
    {
        if (comma < 0)
            nextLine();
        else
            m_pos = comma + 1; // a comma at the line end leaves one empty item behind it
    }

    const QStringList &m_lines;
    qsizetype m_line = 0;
    qsizetype m_pos = 0;
};

// Items are matched to slots by position alone. Ignored slots must therefore take an item too, and
// one unquoted comma too many would shift every later text by one entry.
void readFtconfig(const LegacyTextReader &reader, DialogTexts &texts)
{
    ItemStream items(reader.lines());
    for (const Slot &slot : DialogTextFiles::ftconfigItems()) {
        const auto item = items.next();
        if (!item)
            return;
        if (!slot.section.isEmpty())
            texts.setText(slot.section, slot.entry, *item);
    }
}

// The ftdial files are fixed line layouts: read through the line layout engine
// into a buffer, then store the lines the file held.
void readLineLists(LegacyTextReader &reader, const QList<Slot> &slots, DialogTexts &texts)
{
    std::vector<QString> buffer(static_cast<size_t>(slots.size()));
    const LineLayout::Layout layout = DialogTextFiles::lineListLayout(slots, buffer);
    // The line count tells slots the file filled from slots it never reached, whose buffer texts
    // are empty as well. With 100 lines read, slots 0 to 99 are stored and the later ones leave
    // the store untouched.
    const qsizetype start = reader.lineNumber();
    LineLayout::read(reader, layout);
    const qsizetype linesRead = reader.lineNumber() - start;
    for (qsizetype i = 0; i < linesRead && i < slots.size(); ++i)
        if (!slots.at(i).section.isEmpty())
            texts.setText(slots.at(i).section, slots.at(i).entry, buffer[static_cast<size_t>(i)]);
}

// Entries 38 to 53 become 1 to 16 and entries 75 to 84 become 1 to 10. An entry missing from
// layout is copied as an empty text.
void copyLayoutLists(DialogTexts &texts)
{
    const QString layout = QStringLiteral("layout");
    for (int i = 0; i < 16; ++i)
        texts.setText(QStringLiteral("layout_38_53"), i + 1, texts.text(layout, 38 + i));
    for (int i = 0; i < 10; ++i)
        texts.setText(QStringLiteral("layout_75_84"), i + 1, texts.text(layout, 75 + i));
}

void setSearchTexts(DialogTexts &texts)
{
    const QStringList search = DialogTextFiles::r210SearchTexts();
    for (qsizetype i = 0; i < search.size(); ++i)
        texts.setText(QStringLiteral("R210_search"), int(i + 1), search.at(i));
}

} // namespace

// Makes no derived lists; ReadDialogTexts adds those. DialogTextWriter::lostTexts calls this
// function directly and so has to leave them out of its comparison.
void ReadDialogSection(const DialogTextFiles::Section &section, LegacyTextReader &reader,
                       DialogTexts &texts)
{
    switch (section.kind) {
    case Kind::Numbered:
        readNumbered(reader, section.code, section.entryLines, false, texts);
        break;
    case Kind::Layout:
    case Kind::R210:
        readNumbered(reader, section.code, section.entryLines, true, texts);
        break;
    case Kind::TwoIndex:
        readTwoIndex(reader, section.code, section.entryLines, texts);
        break;
    case Kind::FTConfig:
        readFtconfig(reader, texts);
        break;
    case Kind::Ftdial1:
        readLineLists(reader, DialogTextFiles::ftdial1Layout(), texts);
        break;
    case Kind::Ftdial2:
        readLineLists(reader, DialogTextFiles::ftdial2Layout(), texts);
        break;
    }
}

DialogTextReadReport ReadDialogTexts(const QString &dialogFolder, const QString &dialogsprache,
                                     DialogTexts &texts)
{
    DialogTextReadReport report;
    for (const DialogTextFiles::Section &section : DialogTextFiles::sections()) {
        const QString path = DialogTextFiles::filePath(dialogFolder, section.code, dialogsprache);
        LegacyTextReader reader;
        const bool opened = !path.isEmpty() && reader.open(path);
        // An unusable language gives no path, so the report names the file by code and suffix
        // instead, such as "C00.GER".
        if (!opened)
            report.missingFiles.append(path.isEmpty() ? section.code + dialogsprache : path);
        if (opened)
            ReadDialogSection(section, reader, texts);
        // The derived lists and the search texts are steps of their own; they
        // run whether or not the file could be read.
        if (section.kind == Kind::Layout)
            copyLayoutLists(texts);
        else if (section.kind == Kind::R210)
            setSearchTexts(texts);
    }
    // Our own messages; a missing file leaves the built-in texts and is not
    // reported, since the calculation program's folders need not hold it.
    MessageTexts::read(dialogFolder, dialogsprache, texts);
    return report;
}
