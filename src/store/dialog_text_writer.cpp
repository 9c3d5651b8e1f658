/*
 * Turns the texts of a DialogTexts store back into the line formats that the dialog reader parses.
 * sectionLines picks a builder by the section's kind, and the FTConfig and line-list builders use
 * the same slot tables as the reader, so both sides agree on the order. writeAll sends the lines
 * to disk, while lostTexts feeds them to the reader in memory and compares the outcome with the
 * store. Table label files are built separately from TableLabelDefaults.
 */
#include "store/dialog_text_writer.h"

#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/table_labels.h"

#include <algorithm>

namespace DialogTextWriter {

namespace {

using DialogTextFiles::Kind;

// The pair CR LF is replaced first so that it becomes one blank; handled singly, its two
// characters would leave two.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Exactly two lines, because the numbered and two-index parsers skip two without looking at them.
QStringList header(const DialogTextFiles::Section &section)
{
    return {section.code, QStringLiteral("----------------------------------------")};
}

// Three digits and six blanks put the text at character 10, where readNumbered cuts it: entry 42
// starts with "042" and six blanks. The text is appended after arg() has run, so a "%1" inside it
// stays as it is.
QStringList numberedLines(const DialogTextFiles::Section &section, const DialogTexts &texts)
{
    QStringList lines = header(section);
    for (int entry : texts.entries(section.code))
        if (entry >= 0 && entry <= DialogTextFiles::MaxEntry)
            lines << QStringLiteral("%1      ").arg(entry, 3, 10, QLatin1Char('0')) +
                         oneLine(texts.text(section.code, entry));
    if (section.kind == Kind::Layout)
        lines << QStringLiteral("---------------- END ----------------");
    return lines;
}

// cells() gives (row, column), but the line starts with the column, as readTwoIndex expects. Cell
// (12, 3) is written as "0312", four blanks and the text.
QStringList twoIndexLines(const DialogTextFiles::Section &section, const DialogTexts &texts)
{
    QStringList lines = header(section);
    for (const auto &[row, column] : texts.cells(section.code))
        if (row >= 0 && row <= DialogTextFiles::MaxCellIndex && column >= 0 &&
            column <= DialogTextFiles::MaxCellIndex)
            lines << QStringLiteral("%1%2    ")
                             .arg(column, 2, 10, QLatin1Char('0'))
                             .arg(row, 2, 10, QLatin1Char('0')) +
                         oneLine(texts.cellText(section.code, row, column));
    return lines;
}

// Every item is quoted, so commas and outer blanks in a text survive the reading, and an empty
// text still counts as one item.
QStringList ftconfigLines(const DialogTexts &texts)
{
    QStringList lines;
    for (const DialogTextFiles::Slot &slot : DialogTextFiles::ftconfigItems()) {
        QString item = slot.section.isEmpty() ? slot.filler : texts.text(slot.section, slot.entry);
        item = oneLine(item);
        // A text such as 3" becomes 3' in the file. Since lostTexts compares with the original
        // text, it lists this entry.
        item.replace(QLatin1Char('"'), QLatin1Char('\''));
        lines << QLatin1Char('"') + item + QLatin1Char('"');
    }
    return lines;
}

// Buffer places of ignored lines stay empty, as their filler belongs to the slot. The buffer has
// to live until LineLayout::write returns, because the layout works on it.
QStringList lineListLines(const QList<DialogTextFiles::Slot> &slots, const DialogTexts &texts)
{
    std::vector<QString> buffer(static_cast<size_t>(slots.size()));
    for (qsizetype i = 0; i < slots.size(); ++i)
        if (!slots.at(i).section.isEmpty())
            buffer[static_cast<size_t>(i)] =
                oneLine(texts.text(slots.at(i).section, slots.at(i).entry));
    return LineLayout::write(DialogTextFiles::lineListLayout(slots, buffer));
}

} // namespace

QStringList sectionLines(const DialogTextFiles::Section &section, const DialogTexts &texts)
{
    switch (section.kind) {
    case Kind::Numbered:
    case Kind::Layout:
    case Kind::R210:
        return numberedLines(section, texts);
    case Kind::TwoIndex:
        return twoIndexLines(section, texts);
    case Kind::FTConfig:
        return ftconfigLines(texts);
    case Kind::Ftdial1:
        return lineListLines(DialogTextFiles::ftdial1Layout(), texts);
    case Kind::Ftdial2:
        return lineListLines(DialogTextFiles::ftdial2Layout(), texts);
    }
    // Reached only by a kind value outside the enumeration.
    return {};
}

// Using the real parsers means that their limits show up without being listed here. An entry
// numbered 1200, for example, is left out by numberedLines, is then missing from back and is
// reported.
QStringList lostTexts(const DialogTexts &texts)
{
    // Write every file in memory and read it back.
    DialogTexts back;
    for (const DialogTextFiles::Section &section : DialogTextFiles::sections()) {
        LegacyTextReader reader(sectionLines(section, texts));
        ReadDialogSection(section, reader, back);
    }
    // ReadDialogSection doesn't make these lists, so without this exception all their entries
    // would count as lost.
    const QStringList derived{QStringLiteral("layout_38_53"), QStringLiteral("layout_75_84"),
                              QStringLiteral("R210_search")};
    QStringList lost;
    for (const QString &section : texts.sections()) {
        if (derived.contains(section))
            continue;
        // text() returns an empty string for a missing entry too, so contains() is needed to
        // notice an empty text that was dropped.
        for (int entry : texts.entries(section))
            if (!back.contains(section, entry) ||
                back.text(section, entry) != texts.text(section, entry))
                lost << section + QLatin1Char('/') + QString::number(entry);
        for (const auto &[row, column] : texts.cells(section))
            if (back.cellText(section, row, column) != texts.cellText(section, row, column) ||
                !back.cells(section).contains(qMakePair(row, column)))
                lost << section + QLatin1Char('/') + QString::number(row) + QLatin1Char(',') +
                            QString::number(column);
    }
    return lost;
}

// The suffix is checked before anything is created, since filePath gives no path for an unusable
// one. Files written before a failure stay in place, so the folder can then hold a mix of new and
// old files.
WriteResult writeAll(const QString &dialogFolder, const QString &dialogsprache,
                     const DialogTexts &texts)
{
    WriteResult result;
    if (!DialogTextFiles::isUsableLanguage(dialogsprache)) {
        result.ok = false;
        result.error = QStringLiteral("The language suffix is not usable.");
        return result;
    }
    LegacyPath::makePath(dialogFolder);
    for (const DialogTextFiles::Section &section : DialogTextFiles::sections()) {
        result = LegacyTextWriter::writeLines(
            DialogTextFiles::filePath(dialogFolder, section.code, dialogsprache),
            sectionLines(section, texts));
        if (!result)
            return result;
    }
    return result;
}

// Each table gives a heading, its count and then the labels from index 0 to the count, one line
// more than the count says: a count of 3 is followed by four lines.
QStringList tableLabelLines(const TableLabelDefaults &defaults)
{
    const auto &labelCount = defaults.DefaultTableFieldLabelCount;
    QStringList lines{QStringLiteral("---------------- fttable ----------------")};
    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        // The limited count is both written and used for the loop, so the number in the file
        // agrees with the lines after it.
        const int c = std::clamp<int>(labelCount[t], 0, CalcLabels::MaxLabels);
        lines << QStringLiteral("--%1-------------- ").arg(t) +
                     oneLine(defaults.DefaultTableFieldLabels[t][0]) +
                     QStringLiteral(" -----------");
        lines << QString::number(c);
        for (int i = 0; i <= c; ++i)
            lines << oneLine(defaults.DefaultTableFieldLabels[t][i]);
    }
    const int c =
        std::clamp<int>(labelCount[CalcLabels::ResultTable], 0, CalcLabels::MaxResultTexts);
    lines << QStringLiteral("--22-------------- individual result text -----------");
    lines << QString::number(c);
    // Result texts start at index 1, unlike the table labels, so a count of 3 is followed by
    // exactly three lines.
    for (int i = 1; i <= c; ++i)
        lines << oneLine(defaults.DefaultErgebnisText[i]);
    return lines;
}

} // namespace DialogTextWriter
