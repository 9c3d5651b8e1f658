/*
 * Describes how the dialog text files are built up; it opens no file itself. The section table
 * names each text group with its kind and line count, and the slot functions list the lines of the
 * multi-list files from top to bottom. A slot with a section name stands for a text, one without
 * for a filler line that only holds its place. Slots are matched to lines and buffer elements by
 * position alone, so one slot added or dropped shifts all that follow.
 */
#include "store/dialog_text_files.h"

#include <QStringList>

namespace DialogTextFiles {

namespace {

Section numbered(const char *code, int lines)
{
    // The code is read as Latin-1 and the line count is kept as given.
    return Section{QString::fromLatin1(code), Kind::Numbered, lines};
}

// Appends `count` slots of one list, entries first ... first + count - 1.
void addList(QList<Slot> &slots, const QString &section, int first, int count)
{
    for (int i = 0; i < count; ++i)
        slots.append(Slot{section, first + i, {}});
}

void addIgnored(QList<Slot> &slots, const QString &filler, int count = 1)
{
    // The empty section is what marks a slot as filler; lineListLayout tests for just that.
    for (int i = 0; i < count; ++i)
        slots.append(Slot{{}, 0, filler});
}

// Pair i takes two lines: its first line, then its second line.
void addPairs(QList<Slot> &slots, const QString &base, int count)
{
    for (int i = 1; i <= count; ++i) {
        slots.append(Slot{base + QStringLiteral("_1"), i, {}});
        slots.append(Slot{base + QStringLiteral("_2"), i, {}});
    }
}

QString separator(const QString &what)
{
    return QStringLiteral("---------------- ") + what + QStringLiteral(" ----------------");
}

} // namespace

const QList<Section> &sections()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs. The three entries with a count of 0 have their lines laid out by
    // ftconfigItems, ftdial1Layout and ftdial2Layout instead.
    static const QList<Section> table = {
        Section{QStringLiteral("FTConfig"), Kind::FTConfig, 0},
        numbered("C00", 27),
        numbered("C01", 15),
        numbered("C02", 10),
        numbered("C04", 20),
        numbered("C100", 13),
        numbered("C101", 13),
        numbered("C200", 34),
        numbered("C202", 7),
        // The machine selection editor shows C204/1 ... /30 (30 is the tool tip
        // of its help key), so 30 lines are read; the calculation program
        // reads the first 29 and does not mind the last.
        numbered("C204", 30),
        numbered("C210", 9),
        numbered("C301", 71),
        numbered("C501", 33),
        numbered("A01", 88),
        numbered("A02", 18),
        numbered("E01", 61),
        numbered("E03", 57),
        numbered("E04", 52),
        numbered("E100", 16),
        numbered("E101", 29),
        numbered("E102", 50),
        numbered("E103", 15),
        numbered("E110", 30),
        numbered("E120", 36),
        numbered("E121", 10),
        numbered("E130", 44),
        numbered("E131", 29),
        numbered("E150", 82),
        Section{QStringLiteral("E150_Info_2"), Kind::TwoIndex, 10},
        Section{QStringLiteral("E150_Info_4"), Kind::TwoIndex, 100},
        numbered("E170", 31),
        numbered("E180", 23),
        numbered("E190", 27),
        numbered("E200", 11),
        numbered("E210", 34),
        numbered("E252", 71),
        numbered("E270", 60),
        numbered("DMS", 40),
        numbered("B100", 42),
        numbered("B110", 49),
        numbered("B120", 5),
        numbered("B130", 7),
        numbered("B140", 3),
        numbered("B150", 3),
        Section{QStringLiteral("ftdial_1"), Kind::Ftdial1, 0},
        Section{QStringLiteral("ftdial_2"), Kind::Ftdial2, 0},
        Section{QStringLiteral("layout"), Kind::Layout, 93},
        Section{QStringLiteral("R210"), Kind::R210, 49},
    };
    return table;
}

// Refuses a suffix that could lead out of the dialog folder, such as "\..\x". An empty suffix and
// one with single dots, such as ".txt", pass.
bool isUsableLanguage(const QString &dialogsprache)
{
    // The suffix comes from the folder configuration, which anyone may edit.
    return !dialogsprache.contains(QLatin1Char('\\')) &&
           !dialogsprache.contains(QLatin1Char('/')) && !dialogsprache.contains(QLatin1Char(':')) &&
           !dialogsprache.contains(QLatin1String(".."));
}

QString filePath(const QString &dialogFolder, const QString &code, const QString &dialogsprache)
{
    // The empty result means the language was refused, so a caller must test for it before opening
    // anything. The parts are joined without a separator, which means dialogFolder has to end in
    // one.
    if (!isUsableLanguage(dialogsprache))
        return {};
    return dialogFolder + code + dialogsprache;
}

QList<Slot> ftconfigItems()
{
    // The list comes to 109 slots: 102 texts and 7 fillers. Two fillers stand before the first
    // list, one before each later list and one at the end, so the first FTConfig2 text is at index
    // 56.
    QList<Slot> items;
    addIgnored(items, QStringLiteral("FTConfig"), 2);
    addList(items, QStringLiteral("FTConfig"), 1, 53);
    addIgnored(items, QStringLiteral("FTConfig2"));
    addList(items, QStringLiteral("FTConfig2"), 1, 8);
    addIgnored(items, QStringLiteral("FTConfig3"));
    addList(items, QStringLiteral("FTConfig3"), 1, 3);
    addIgnored(items, QStringLiteral("FTConfig4"));
    addList(items, QStringLiteral("FTConfig4"), 1, 21);
    addIgnored(items, QStringLiteral("FTConfig5"));
    addList(items, QStringLiteral("FTConfig5"), 1, 17);
    addIgnored(items, QStringLiteral("END"));
    return items;
}

QList<Slot> ftdial1Layout()
{
    QList<Slot> lines;
    addIgnored(lines, separator(QStringLiteral("ftdial_1")));
    addIgnored(lines, QStringLiteral("list 1"));
    addList(lines, QStringLiteral("ftdial_1"), 1, 24);
    struct Block
    {
        // The first entry differs by list: lists 2 to 4 count from 0, lists 5 to 7 from 1.
        // Block{2, 0, 25} therefore gives entries 0 to 24 of ftdial_1_2, after one separator line.
        int list, first, count;
    };
    for (const Block &b : {Block{2, 0, 25}, Block{3, 0, 26}, Block{4, 0, 28}, Block{5, 1, 16},
                           Block{6, 1, 26}, Block{7, 1, 4}}) {
        addIgnored(lines, separator(QStringLiteral("list %1").arg(b.list)));
        addList(lines, QStringLiteral("ftdial_1_%1").arg(b.list), b.first, b.count);
    }
    addIgnored(lines, separator(QStringLiteral("end")));
    return lines;
}

QList<Slot> ftdial2Layout()
{
    QList<Slot> lines;
    addIgnored(lines, separator(QStringLiteral("ftdial_2")));
    addIgnored(lines, separator(QStringLiteral("list 1")));
    // This list counts from entry 0, unlike the others in this file, which start at 1.
    addList(lines, QStringLiteral("ftdial_2"), 0, 25);
    addIgnored(lines, separator(QStringLiteral("list 2")));
    addList(lines, QStringLiteral("ftdial_2_2"), 1, 24);
    // The lengths belong to lists 3 to 8 in order: k = 0 gives list 3 with 8 entries, k = 5 gives
    // list 8 with 23. A further list needs both a new count and a higher loop limit.
    const int counts[] = {8, 8, 7, 6, 3, 23};
    for (int k = 0; k < 6; ++k) {
        addIgnored(lines, separator(QStringLiteral("list %1").arg(k + 3)));
        addList(lines, QStringLiteral("ftdial_2_%1").arg(k + 3), 1, counts[k]);
    }
    addIgnored(lines, separator(QStringLiteral("order data: default texts")));
    // The 28 pairs take 56 lines, alternating between the _1 and _2 sections, so pair 3 sits on
    // the fifth and sixth line of the block.
    addPairs(lines, QStringLiteral("ftdial_2_order"), 28);
    addIgnored(lines, separator(QStringLiteral("assembly data: default texts")));
    addPairs(lines, QStringLiteral("ftdial_2_assembly"), 19);
    addIgnored(lines, separator(QStringLiteral("end")));
    return lines;
}

LineLayout::Layout lineListLayout(const QList<Slot> &slots, std::vector<QString> &buffer)
{
    // The buffer needs at least as many elements as there are slots, as nothing here checks its
    // size. The layout is given the addresses of those elements, so the vector must not be resized
    // or destroyed while the layout is in use.
    LineLayout::Layout layout;
    layout.reserve(slots.size());
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const Slot &slot = slots.at(i);
        // A filler has no buffer address, but its element still counts: with a filler at slot 0,
        // the text of slot 1 goes with buffer[1], not buffer[0].
        if (slot.section.isEmpty())
            layout.append(LineLayout::fixed(slot.filler));
        else
            layout.append(LineLayout::value(slot.section, &buffer[static_cast<size_t>(i)],
                                            LineLayout::Write::BareText, LineLayout::Read::LineRaw,
                                            slot.entry));
    }
    return layout;
}

QStringList r210SearchTexts()
{
    // The texts carry no keys, so they can be told apart only by their position in the list.
    return {QStringLiteral("Suchen:vollständig übereinstimmend"), QStringLiteral("DatenQuelle: "),
            QStringLiteral("Suche"),
            QStringLiteral("Feld(er) enthält/enthalten keinen gesuchten Zeichensatz")};
}

} // namespace DialogTextFiles
