/*
 * Assembles the main window's menu captions as pairs of menu name and text. Fixed entries come
 * first, then three tables are walked whose rows tie a menu name to a dialog page or a label
 * table. Texts come from the dialog text sections, page names and table titles from the
 * configuration, so the list has to be built again after either changes.
 */
#include "shell/menu_captions.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_table_labels.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"

namespace {

// Master data menu entries and the label table whose title heads them.
struct TableEntry
{
    const char *menu;
    int table;
};

// The table numbers are not consecutive: 11 has no entry here, so a table cannot be derived from
// the position in the list.
constexpr TableEntry kMasterEntries[] = {
    {"MaschinenGrundDaten", 1},
    {"MaschenErweiterteDaten1", 2},
    {"MaschenErweiterteDaten2", 3},
    {"Peripherie", 4},
    {"ZuordnungSpritzgießmaschinen", 5},
    {"Kunststoffe", 6},
    {"Masterbatch", 7},
    {"Verpackungskosten", 8},
    {"Zusatzteile", 9},
    {"Fertigungskosten", 10},
    {"Fertigung_Maschinen", 12},
    {"Fertigung_Personal", 13},
};

// Up to table 10 the menu number is one above the table (MDialog11 shows table 10); from MDialog12
// on both are equal. Table 14 appears only in this list.
constexpr TableEntry kFieldTextEntries[] = {
    {"MDialog2", 1},   {"MDialog3", 2},   {"MDialog4", 3},   {"MDialog5", 4},  {"MDialog6", 5},
    {"MDialog7", 6},   {"MDialog8", 7},   {"MDialog9", 8},   {"MDialog10", 9}, {"MDialog11", 10},
    {"MDialog12", 12}, {"MDialog13", 13}, {"MDialog14", 14},
};

struct PageEntry
{
    const char *menu;
    const char *code;
    int page;
};

// The page indexes calc.IndividualDialog directly, without a range check, so that container must
// reach index 10. The code carries its own colon and space.
constexpr PageEntry kPageEntries[] = {
    {"MDetail1", "C202: ", 1}, {"MDetail3", "C204: ", 3}, {"MDetail6", "C207: ", 6},
    {"MDetail7", "C208: ", 7}, {"MDetail9", "C209: ", 9}, {"MDetail10", "C210: ", 10},
};

// A table's title is its label at index 0. With a configuration state the title goes through
// TableLabelShown, without one it is taken as stored.
QString tableTitle(const CalcConfig &calc, int table, const ConfigState *shown)
{
    // A table number out of range gives an empty title, so the menu still gets a caption, made of
    // its prefix alone.
    if (table < 0 || table >= int(calc.TableFieldLabels.size()))
        return {};
    return shown ? TableLabelShown(*shown, table, 0) : calc.TableFieldLabels[table][0];
}

} // namespace

QList<MenuCaption> MenuCaptions(const DialogTexts &texts, const CalcConfig &calc,
                                const ConfigState *shown)
{
    const auto ft = [&texts](int entry) { return texts.text(QStringLiteral("FTConfig"), entry); };
    const auto ft5 = [&texts](int entry) { return texts.text(QStringLiteral("FTConfig5"), entry); };
    const auto c00 = [&texts](int entry) { return texts.text(QStringLiteral("C00"), entry); };

    // Some texts serve two menus: FTConfig entry 2 names MStammdaten with the prefix "C100: " and
    // Verwaltung_Angebote without one, and entry 20 does the same for the assemblies. The caption
    // of MOptionenValdis is a literal and does not follow the dialog language.
    QList<MenuCaption> captions = {
        {QStringLiteral("MDatei"), ft(1)},
        {QStringLiteral("MStammdaten"), QString(QStringLiteral("C100: ") + ft(2))},
        {QStringLiteral("MBaugruppe"), QString(QStringLiteral("C101: ") + ft(20))},
        {QStringLiteral("GrundConfig"), QString(QStringLiteral("C200: ") + ft(9))},
        {QStringLiteral("laender"), QString(QStringLiteral("C201: ") + c00(11))},
        {QStringLiteral("FolderJournal"),
         MessageTexts::text(texts, MessageTexts::FolderHistoryMenu)},
        {QStringLiteral("MEnde"), ft(11)},
        {QStringLiteral("mFormteil"), ft(12)},
        {QStringLiteral("Stammdaten"), ft(36)},
        {QStringLiteral("Verwaltung_Angebote"), ft(2)},
        {QStringLiteral("Verwaltung_Baugruppen"), ft(20)},
        {QStringLiteral("RheologischeDaten"), QString(QStringLiteral("C300: ") + ft(44))},
        {QStringLiteral("Maschinenstundensatz"), QString(QStringLiteral("C301: ") + c00(13))},
        {QStringLiteral("MDialog"), ft(50)},
        {QStringLiteral("MDialog1"), QString(QStringLiteral("C400: ") + ft5(4))},
        {QStringLiteral("MResult"), QString(QStringLiteral("C400: ") + ft5(16))},
        {QStringLiteral("MChangeAllDialog"), ft5(17)},
        {QStringLiteral("MOptionen"), ft(28)},
        {QStringLiteral("MDatenSchnittstelle"), QString(QStringLiteral("C501: ") + ft(29))},
        {QStringLiteral("MOptionenValdis"), QStringLiteral("Option 'DB in 100'")},
        {QStringLiteral("MInfo"), ft(15)},
    };
    for (const PageEntry &e : kPageEntries) {
        captions.append({QString::fromUtf8(e.menu),
                         QString(QString::fromUtf8(e.code) + calc.IndividualDialog[e.page])});
    }
    // The menu names are read as UTF-8 because one of them contains a ß, which a Latin-1 reading
    // would garble, so that the name would no longer match.
    for (const TableEntry &e : kMasterEntries) {
        captions.append({QString::fromUtf8(e.menu),
                         QString(QStringLiteral("C300: ") + tableTitle(calc, e.table, shown))});
    }
    for (const TableEntry &e : kFieldTextEntries) {
        captions.append({QString::fromUtf8(e.menu),
                         QString(QStringLiteral("C400: ") + c00(14) + QStringLiteral(" : ") +
                                 tableTitle(calc, e.table, shown))});
    }
    return captions;
}

QList<QString> TopMenuNames()
{
    // The spelling, with the small m of mFormteil, has to stay the same as in the caption list,
    // where each of these names also occurs.
    return {QStringLiteral("MDatei"),  QStringLiteral("mFormteil"), QStringLiteral("Stammdaten"),
            QStringLiteral("MDialog"), QStringLiteral("MOptionen"), QStringLiteral("MInfo")};
}
