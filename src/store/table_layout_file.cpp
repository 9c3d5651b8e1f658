/*
 * Reads and writes config.cfi through a single list of lines. tableLayoutLayout gives the lines in
 * file order and ties the value lines to fields of the settings, so adding, dropping or moving an
 * entry there changes the file format in both directions. Reading fills the fields through that
 * list and then runs applyTableLayoutRules, which has to come last because it overrides what the
 * lines brought in. Writing uses a trimmed copy, so the caller's settings stay as they are.
 */
#include "store/table_layout_file.h"

#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/table_layout_settings.h"
#include "store/user_folder.h"

using LineLayout::comment;
using LineLayout::Read;
using LineLayout::Write;

namespace {

// Makes a line that is written in quotes and read back as a number. An index left at -1 means the
// field has none; column values pass the slot first and the column second.
LineLayout::Line number(const QString &name, LineLayout::FieldRef field, int index = -1,
                        int index2 = -1)
{
    return LineLayout::value(name, field, Write::Quoted, Read::Number, index, index2);
}

// "--------  Tabelle ( 1) ----------": the slot number with the blank that the
// number-to-text conversion puts before a positive number.
QString slotComment(int slot)
{
    // The blank is fixed and not padding to two places: slot 1 gives "( 1)", slot 10 gives "(
    // 10)".
    return QStringLiteral("--------  Tabelle ( ") + QString::number(slot) +
           QStringLiteral(") ----------");
}

} // namespace

QString TableLayoutPath(const QString &dataPath)
{
    return UserFolderPath(dataPath) + QStringLiteral("config.cfi");
}

// The lines refer to the fields of the settings passed in, so those settings must outlive the
// returned layout.
LineLayout::Layout tableLayoutLayout(TableLayoutSettings &layout)
{
    TableLayoutSettings &t = layout;
    LineLayout::Layout l;
    // 13 lines before the first slot, 16 slots of 62 lines (comment, splitter, 30 pairs), then a
    // comment, 15 values and the end line: 13 + 992 + 17 = 1022.
    l.reserve(1022);
    l << comment(QStringLiteral("VARENO®/ZUNTAR-FT - Setup - Konfigurations-Modul"))
      << comment(QStringLiteral("2017_12_09"))
      << comment(QStringLiteral("-------- Schriftgroesse in den Tabellen"))
      << number(QStringLiteral("Schriftgroesse"), &t.Schriftgroesse)
      << comment(QStringLiteral("-------- Tabellen-EditierMode"))
      << number(QStringLiteral("TabellenEditierMode"), &t.TabellenEditierMode)
      // The comment names 0 as on although 1 means colours on; it stays as the file has it.
      << comment(QStringLiteral("-------- Hintergrundfarbe ein=0/aus(grau)=1"))
      << number(QStringLiteral("Hintergrundfarbe"), &t.Hintergrundfarbe)
      << comment(QStringLiteral("-------- Fensteranordnung aus=0/oben links=1/maximal=2"))
      << number(QStringLiteral("Fensteranordnung"), &t.Fensteranordnung)
      << comment(QStringLiteral("-------- Acrobat-Pfad"))
      << LineLayout::value(QStringLiteral("AcrobatPfad"), &t.AcrobatPfad, Write::BareText,
                           Read::LineRaw)
      << comment(QStringLiteral("-------- Individuelles Layout der DB-Tabellen (Breite, Position, "
                                "Splitter)---------"));
    for (int slot = 1; slot <= TableLayoutSettings::SlotCount; ++slot) {
        const auto s = std::size_t(slot);
        l << comment(slotComment(slot))
          << number(QStringLiteral("TabellenLayoutSplitter"), &t.TabellenLayoutSplitter[s], slot);
        // Width and position alternate column by column. The block of slot 2 begins with the 76th
        // line of the file, so the width of its column 3 is the 82nd and the position the 83rd.
        for (int col = 1; col <= TableLayoutSettings::ColumnCount; ++col) {
            const auto c = std::size_t(col);
            l << number(QStringLiteral("TabellenLayoutBreite"), &t.TabellenLayoutBreite[s][c], slot,
                        col)
              << number(QStringLiteral("TabellenLayoutPosition"), &t.TabellenLayoutPosition[s][c],
                        slot, col);
        }
    }
    l << comment(QStringLiteral("-------- C310 - Autowerte ---------"));
    for (int i = 1; i <= TableLayoutSettings::AutowertCount; ++i)
        l << number(QStringLiteral("C310Autowerte"), &t.C310Autowerte[std::size_t(i)], i);
    l << LineLayout::fixed(QStringLiteral("-------- E N D -------------"), Read::NotRead);
    return l;
}

void applyTableLayoutRules(TableLayoutSettings &layout)
{
    TableLayoutSettings &t = layout;
    // Only an exact 0 is replaced, each place by its own default: a 0 in place 6 becomes 1700. A 0
    // entered on purpose therefore does not survive the next read.
    for (std::size_t i = 1; i < t.C310Autowerte.size(); ++i)
        if (t.C310Autowerte[i] == 0.0f)
            t.C310Autowerte[i] = TableLayoutSettings::C310Defaults[i];
    // Set whatever the file held: a colour switch written as 0 comes back as 1.
    t.Hintergrundfarbe = 1;
    t.TabellenEditierMode = 2;
}

bool ReadTableLayout(TableLayoutSettings &layout, const QString &dataPath)
{
    const auto bytes = LegacyTextReader::readWhole(TableLayoutPath(dataPath));
    if (!bytes)
        return false;
    ReadTableLayoutBytes(layout, *bytes);
    return true;
}

void ReadTableLayoutBytes(TableLayoutSettings &layout, const QByteArray &bytes)
{
    LegacyTextReader reader = LegacyTextReader::fromBytes(bytes);
    // Fills the caller's settings directly, through the fields the layout refers to; the rules may
    // only follow once all lines are in.
    LineLayout::read(reader, tableLayoutLayout(layout));
    applyTableLayoutRules(layout);
}

QByteArray TableLayoutBytes(const TableLayoutSettings &layout)
{
    // The copy allows trimming without touching the caller's text, and gives tableLayoutLayout the
    // non-const settings it asks for.
    TableLayoutSettings copy = layout;
    copy.AcrobatPfad = copy.AcrobatPfad.trimmed();
    return LegacyTextWriter::encodeLines(LineLayout::write(tableLayoutLayout(copy)));
}

WriteResult WriteTableLayout(const TableLayoutSettings &layout, const QString &dataPath)
{
    WriteResult result;
    // Tested first: without a data root the folder path would be relative and depend on where the
    // program was started.
    if (dataPath.isEmpty()) {
        result.ok = false;
        result.path = TableLayoutPath(dataPath);
        result.error = QStringLiteral("Kein Datenverzeichnis.");
    } else if (!EnsureUserFolder(dataPath)) {
        result.ok = false;
        result.path = LegacyPath::resolve(TableLayoutPath(dataPath));
        result.error =
            QStringLiteral("Der Ordner fehlt: ") + LegacyPath::resolve(UserFolderPath(dataPath));
    } else {
        // The same preparation as in TableLayoutBytes; a change to one must be made in the other,
        // or the two ways of writing give different files.
        TableLayoutSettings copy = layout;
        copy.AcrobatPfad = copy.AcrobatPfad.trimmed();
        result = LegacyTextWriter::writeLines(TableLayoutPath(dataPath),
                                              LineLayout::write(tableLayoutLayout(copy)));
    }
    return result;
}
