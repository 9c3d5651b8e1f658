/*
 * Describes the whole main menu as one flat constant table; nothing here runs beyond setting up
 * the data. Nesting is expressed by order alone: a TopMenu row opens a menu, and the entries and
 * separators after it belong to it until the next TopMenu row. No closing row marks the end, so a
 * reader needs kMenuTreeSize to know where to stop.
 */
#include "shell/ui/menu_tree.h"

namespace {
using K = MenuTreeItem::Kind;
}

// Moving a row past a TopMenu row puts it in another menu: MEnde belongs to MDatei only because
// mFormteil starts after it. The second column is a name that occurs once in the table, separators
// included; some names differ from others by little, such as Stammdaten and MStammdaten. An &
// stands before the mnemonic letter, so "Dialog&texte" marks the t. Separators leave the caption
// out. The two trailing flags are positional, which is why c250 writes out false for the first to
// reach the second.
const MenuTreeItem kMenuTree[] = {
    {K::TopMenu, "MDatei", "&Datei"},
    {K::Entry, "MStart", "Start"},
    {K::Entry, "MStammdaten", "Auftragsdaten"},
    {K::Entry, "MBaugruppe", "Baugruppenverwaltung"},
    {K::Separator, "ms11"},
    {K::Entry, "GrundConfig", "Grundkonfiguration"},
    {K::Entry, "laender", "Ländereinstellungen"},
    // The journal of changes of the active data folder.
    {K::Separator, "msJournal"},
    {K::Entry, "FolderJournal", "Änderungsprotokoll des Datenordners"},
    {K::Separator, "ms15"},
    {K::Entry, "MEnde", "&Ende"},

    {K::TopMenu, "mFormteil", "&Formteilkosten"},
    {K::Entry, "MDetail1", "D1"},
    {K::Entry, "MDetail3", "D3"},
    {K::Entry, "MDetail6", "D6"},
    {K::Entry, "MDetail7", "D7"},
    {K::Entry, "MDetail9", "D9"},
    {K::Entry, "MDetail10", "D10"},

    {K::TopMenu, "Stammdaten", "&Stammdaten"},
    {K::Entry, "Verwaltung_Angebote", "Verwaltung Angebote"},
    {K::Entry, "Verwaltung_Baugruppen", "Verwaltung Baugruppen"},
    {K::Separator, "ms30"},
    {K::Entry, "MaschinenGrundDaten", "Maschinen Grunddaten"},
    {K::Entry, "MaschenErweiterteDaten1", "Maschen Erweiterte Daten 1(2)"},
    {K::Entry, "MaschenErweiterteDaten2", "Maschen Erweiterte Daten 2(2)"},
    {K::Entry, "Peripherie", "Peripherie"},
    {K::Entry, "ZuordnungSpritzgießmaschinen", "ZuordnungSpritzgießmaschinen /Per"},
    {K::Entry, "Kunststoffe", "Kunststoffe"},
    {K::Entry, "Masterbatch", "Masterbatch"},
    // The two names are crossed in the menu: the entry named after packaging
    // shows the additional parts (slot 8) and the other way round.
    {K::Entry, "Verpackungskosten", "Zusatzteile"},
    {K::Entry, "Zusatzteile", "Verpackungskosten"},
    {K::Entry, "Fertigungskosten", "Fertigungskosten"},
    {K::Entry, "Fertigung_Maschinen", "Fertigung_Maschinen"},
    {K::Entry, "Fertigung_Personal", "Fertigung_Personal"},
    {K::Entry, "RheologischeDaten", "RheologischeDaten", true},
    {K::Separator, "ms31"},
    {K::Entry, "Maschinenstundensatz", "Maschinenstundensätze"},

    {K::TopMenu, "MDialog", "Dialog&texte"},
    {K::Entry, "MDialog1", "Dialog einrichten"},
    {K::Separator, "Ms41"},
    {K::Entry, "MDialog2", "Felder: Spritzgießmaschinen"},
    {K::Entry, "MDialog3", "Felder: Spritzgiessmaschinen2"},
    {K::Entry, "MDialog4", "Felder: Spritzgiessmaschinen3"},
    {K::Entry, "MDialog5", "Felder: Peripheriegeräte"},
    {K::Entry, "MDialog6", "Felder: Zuordnung: Spritzgm-Peripherie"},
    {K::Entry, "MDialog7", "Felder: Kunststoff-Stammdaten"},
    {K::Entry, "MDialog8", "Felder: Masterbatches"},
    {K::Entry, "MDialog9", "Felder: Zusatzteile"},
    {K::Entry, "MDialog10", "Felder: Verpackungskosten"},
    {K::Entry, "MDialog11", "Felder: Fertigungskosten"},
    {K::Entry, "MDialog12", "DB: Felder: Fertigung_Maschinen"},
    {K::Entry, "MDialog13", "DB: Felder: Fertigung_Personal"},
    {K::Entry, "MDialog14", "DB: Felder: Maschinenkosten"},
    {K::Separator, "MS42"},
    {K::Entry, "MResult", "Ergebnisausgabe"},
    {K::Separator, "ms43"},
    {K::Entry, "MChangeAllDialog", "Alle Texte tauschen"},

    {K::TopMenu, "MOptionen", "&Optionen"},
    {K::Entry, "MDatenSchnittstelle", "Datenschnittstelle"},
    {K::Separator, "ms52"},
    {K::Entry, "MOptionenValdis", "Sonderoption: DB in '100'"},
    {K::Separator, "ms53"},
    {K::Entry, "c250", "Daten nach Version 2.50 oder höher konvertieren", false, true},

    {K::TopMenu, "MInfo", "&Info"},
    {K::Entry, "MInfoProg", "Info Prgramm"},
    {K::Separator, "ms61"},
    {K::Entry, "mHotline", "Hotline"},
    {K::Separator, "ms63"},
    {K::Entry, "systeminfo", "System Info"},
};

// Computed from the array, so rows can be added or removed without touching a count. The division
// works only where the array's full length is known, as it is here; applied to a pointer it would
// give a wrong number.
const int kMenuTreeSize = int(sizeof(kMenuTree) / sizeof(kMenuTree[0]));
