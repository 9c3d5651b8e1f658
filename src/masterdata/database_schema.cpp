/*
 * Describes the tables of the Master and Project databases as constant data and answers lookups by
 * slot, name and database kind. One function per table returns its description, buildTables()
 * gathers them in a fixed order, and DatabaseSchema::tables() builds the list once, on the first
 * call, and adds a name lookup to each table. The other lookups walk that one list and return
 * pointers into it, which callers must not delete. Field positions are part of the result, since
 * indexOf() returns them, so inserting or moving a field changes the numbers callers get.
 * quotedIdentifier() stands apart from the list and prepares a name for use in SQL.
 */
#include "masterdata/database_schema.h"

using namespace Qt::StringLiterals;

namespace {

// Short names keep the field lists below readable. They sit in the unnamed namespace, so words as
// common as Text and Date cannot clash at link time with other source files.
constexpr FieldType Text = FieldType::Text;
constexpr FieldType Single = FieldType::Single;
constexpr FieldType Integer = FieldType::Integer;
constexpr FieldType YesNo = FieldType::YesNo;
constexpr FieldType Date = FieldType::Date;
constexpr FieldType Memo = FieldType::Memo;
constexpr FieldType Counter = FieldType::Counter;

// prefix1suffix … prefix5suffix, for the five shift models.
QList<Field> series(const QString &prefix, const QString &suffix, FieldType type, int count = 5)
{
    // Numbering starts at 1, so prefix K_VAR_S gives K_VAR_S1 to K_VAR_S5. Only name and type are
    // set; size, decimals and the rest keep the defaults of Field. A count of 0 or less gives an
    // empty list, which adds nothing when joined to others.
    QList<Field> out;
    for (int i = 1; i <= count; ++i)
        out.append(Field{.name = prefix + QString::number(i) + suffix, .type = type});
    return out;
}

// The field list is joined from four pieces, and the pieces are spelled QList<Field>{…} because a
// bare braced list cannot be an operand of +. The order of joining fixes the positions: 11 single
// fields at 0 to 10, K_VAR_S1 to 5 at 11 to 15, K_VOLL_S1 to 5 at 16 to 20, then Hersteller at 21.
// As in the other tables here, keyField names the first field, a Text of size 50, and has to match
// an entry of fields.
TableSchema injectionMachines1()
{
    return {.slot = 1,
            .labelTable = 1,
            .name = u"SpritzgiessMaschinen1"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Masch_NR"_s,
            .fields =
                QList<Field>{
                    {.name = u"Masch_NR"_s, .type = Text, .size = 50},
                    {.name = u"Bezeichnung"_s, .type = Text},
                    // clamping force
                    {.name = u"S_Kraft_KN"_s, .type = Single, .decimals = 0},
                    // shot volume cm³
                    {.name = u"Sch_Vol"_s, .type = Single, .decimals = 0},
                    // max. injection pressure
                    {.name = u"P_e_max"_s, .type = Single, .decimals = 0},
                    // mould installation height
                    {.name = u"E_Hoehe"_s, .type = Single, .decimals = 0},
                    // screw diameter
                    {.name = u"Schn_MM"_s, .type = Single, .decimals = 1},
                    // plasticising rate g/s
                    {.name = u"PL_gs_PS"_s, .type = Single, .decimals = 1},
                    // tie-bar distance vertical
                    {.name = u"H_V"_s, .type = Single, .decimals = 0},
                    // tie-bar distance horizontal
                    {.name = u"H_H"_s, .type = Single, .decimals = 0},
                    {.name = u"GK_Spritzen"_s, .type = Single}, // overhead share
                } +
                series(u"K_VAR_S"_s, {}, Single) + series(u"K_VOLL_S"_s, {}, Single) +
                QList<Field>{
                    {.name = u"Hersteller"_s, .type = Text},
                    {.name = u"Baujahr"_s, .type = Integer},
                    {.name = u"Bemerkung"_s, .type = Text},
                }};
}

// Repeats the key Masch_NR with the same type and size as in SpritzgiessMaschinen1 and 3, so one
// machine number fits all three tables; a change to the key's declaration has to be made in each
// of them. Fields without .decimals keep the default of Field, which is not the same as asking for
// 0 decimals.
TableSchema injectionMachines2()
{
    return {.slot = 2,
            .labelTable = 2,
            .name = u"SpritzgiessMaschinen2"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Masch_NR"_s,
            .fields = {
                {.name = u"Masch_NR"_s, .type = Text, .size = 50},
                {.name = u"Oeffnungsweg_MM"_s, .type = Single, .decimals = 0},
                {.name = u"Duesenanlagekraft_KN"_s, .type = Single, .decimals = 0},
                {.name = u"Auswerferkraft_KN"_s, .type = Single, .decimals = 0},
                {.name = u"Auswerferhub_MM"_s, .type = Single, .decimals = 0},
                {.name = u"Max_Werkzeuggewicht_KG"_s, .type = Single, .decimals = 0},
                {.name = u"Aufspannplatte_H_MM"_s, .type = Single},
                {.name = u"Aufspannplatte_V_MM"_s, .type = Single},
                {.name = u"Schneckendrehzahl_max"_s, .type = Single},
                {.name = u"Einspritzgeschwindigkeit"_s, .type = Single},
                {.name = u"Heizleistung_KW"_s, .type = Single},
                {.name = u"Antriebsleistung_KW"_s, .type = Single},
                {.name = u"Heizzonen"_s, .type = Integer},
                {.name = u"Kernzuege"_s, .type = Integer},
                {.name = u"Hydraulikoel_L"_s, .type = Single},
                {.name = u"Maschinengewicht_KG"_s, .type = Single},
                {.name = u"Laenge_MM"_s, .type = Single},
                {.name = u"Breite_MM"_s, .type = Single},
                {.name = u"Hoehe_MM"_s, .type = Single},
                {.name = u"Typ"_s, .type = Text},
                {.name = u"Steuerung"_s, .type = Text},
                {.name = u"Standort"_s, .type = Text},
                {.name = u"Inventar_Nr"_s, .type = Text},
                {.name = u"Letzte_Wartung"_s, .type = Date},
                {.name = u"Bemerkung"_s, .type = Memo, .multiLine = true},
            }};
}

// Bemerkung is a plain Text here and in SpritzgiessMaschinen1 but a multi-line Memo in
// SpritzgiessMaschinen2, so the type of a field must be taken from its own table and not from its
// name alone. Names such as Bedieneranteil_% are not plain SQL identifiers and need
// quotedIdentifier() in a statement.
TableSchema injectionMachines3()
{
    return {.slot = 3,
            .labelTable = 3,
            .name = u"SpritzgiessMaschinen3"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Masch_NR"_s,
            .fields = {
                {.name = u"Masch_NR"_s, .type = Text, .size = 50},
                {.name = u"Ruestzeit_Min"_s, .type = Single, .decimals = 0},
                {.name = u"Werkzeugwechsel_Min"_s, .type = Single, .decimals = 0},
                {.name = u"Anfahrausschuss_Stk"_s, .type = Single, .decimals = 0},
                {.name = u"Bedieneranteil_%"_s, .type = Single, .decimals = 0},
                {.name = u"Verfuegbarkeit_%"_s, .type = Single, .decimals = 0},
                {.name = u"Handling"_s, .type = Text},
                {.name = u"Roboter"_s, .type = YesNo},
                {.name = u"Roboter_Traglast_KG"_s, .type = Single, .decimals = 0},
                {.name = u"Reinraum"_s, .type = YesNo},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// Per_NR has the same type and size here as in Zuordnung_Peripherie_Maschinen, which refers to
// peripherals by that number; the two declarations have to be changed together.
TableSchema peripherals()
{
    return {.slot = 4,
            .labelTable = 4,
            .name = u"Peripherie"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Per_NR"_s,
            .fields = {
                {.name = u"Per_NR"_s, .type = Text, .size = 50},
                {.name = u"Bezeichnung"_s, .type = Text},
                {.name = u"Per_Art"_s, .type = Text},
                {.name = u"Anschaffungspreis"_s, .type = Single},
                {.name = u"Anschlusswert_KW"_s, .type = Single},
                {.name = u"Kosten_Stunde"_s, .type = Single},
                {.name = u"Hersteller"_s, .type = Text},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// Links machines to peripherals by carrying the key fields of both, Masch_NR and Per_NR, declared
// as in their own tables. Only Masch_NR is named as keyField, so code that needs one particular
// pair has to look at Per_NR as well.
TableSchema peripheralAssignment()
{
    return {.slot = 5,
            .labelTable = 5,
            .name = u"Zuordnung_Peripherie_Maschinen"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Masch_NR"_s,
            .fields = {
                {.name = u"Masch_NR"_s, .type = Text, .size = 50},
                {.name = u"Per_NR"_s, .type = Text, .size = 50},
                {.name = u"Anzahl"_s, .type = Integer},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// The price tiers are written out as pairs, Menge1 and Staffel1 to Menge3 and Staffel3 at
// positions 9 to 14, because series() would put the three quantities first and the three prices
// after them. The six Farbe_ fields that follow repeat the first six of the table Farben with the
// same names, types and order.
TableSchema plastics()
{
    return {.slot = 6,
            .labelTable = 6,
            .name = u"Kunststoffstammdaten"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Mat_ID"_s,
            .fields = {
                {.name = u"Mat_ID"_s, .type = Text, .size = 50},
                {.name = u"Handelsname"_s, .type = Text},
                {.name = u"Mat_Datum"_s, .type = Date},
                {.name = u"Lieferant"_s, .type = Text},
                {.name = u"Typ"_s, .type = Text},
                {.name = u"Fuellstoff"_s, .type = Text},
                {.name = u"Dichte"_s, .type = Single},
                {.name = u"Schuettfaktor"_s, .type = Single},
                {.name = u"Lieferform"_s, .type = Text},
                // Price tiers: from quantity MengeN the price per kg is StaffelN.
                {.name = u"Menge1"_s, .type = Single},
                {.name = u"Staffel1"_s, .type = Single},
                {.name = u"Menge2"_s, .type = Single},
                {.name = u"Staffel2"_s, .type = Single},
                {.name = u"Menge3"_s, .type = Single},
                {.name = u"Staffel3"_s, .type = Single},
                {.name = u"Farbe_ID"_s, .type = Text, .size = 50},
                {.name = u"Farbe_Bezeichnung"_s, .type = Text},
                {.name = u"Farbe_Hersteller"_s, .type = Text},
                {.name = u"Farbe_Lieferant"_s, .type = Text},
                {.name = u"Farbe_Anteil_%"_s, .type = Single},
                {.name = u"Farbe_Kosten_/kg"_s, .type = Single},
                {.name = u"Schwindung_%"_s, .type = Single},
                {.name = u"Massetemperatur"_s, .type = Single},
                {.name = u"Werkzeugtemperatur"_s, .type = Single},
                {.name = u"Trocknung_Temperatur"_s, .type = Single},
                {.name = u"Trocknung_Stunden"_s, .type = Single},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// The first six fields appear again in Kunststoffstammdaten, at positions 15 to 20. Renaming or
// retyping one of them here without doing so there would end the match between the two tables.
TableSchema colours()
{
    return {.slot = 7,
            .labelTable = 7,
            .name = u"Farben"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Farbe_ID"_s,
            .fields = {
                {.name = u"Farbe_ID"_s, .type = Text, .size = 50},
                {.name = u"Farbe_Bezeichnung"_s, .type = Text},
                {.name = u"Farbe_Hersteller"_s, .type = Text},
                {.name = u"Farbe_Lieferant"_s, .type = Text},
                {.name = u"Farbe_Anteil_%"_s, .type = Single},
                {.name = u"Farbe_Kosten_/kg"_s, .type = Single},
                {.name = u"Farbnummer"_s, .type = Text},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// Kosten_Basis and Kosten are also fields of Verpackungskosten, so a field name identifies a field
// only together with its table. Mindestmenge is the one number here that asks for 0 decimals.
TableSchema additionalParts()
{
    return {.slot = 8,
            .labelTable = 8,
            .name = u"Zusatz_Teile"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Zusatz_ID_Nummer"_s,
            .fields = {
                {.name = u"Zusatz_ID_Nummer"_s, .type = Text, .size = 50},
                {.name = u"Bezeichnung"_s, .type = Text},
                {.name = u"Kosten_Basis"_s, .type = Single},
                {.name = u"Kosten"_s, .type = Single},
                {.name = u"Gewicht"_s, .type = Single},
                {.name = u"Lieferant"_s, .type = Text},
                {.name = u"Mindestmenge"_s, .type = Single, .decimals = 0},
                {.name = u"Ausschuss"_s, .type = Single},
                {.name = u"GK"_s, .type = Single},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// The two groups of dimensions are not in the same order: Laenge, Breite, Hoehe stand at positions
// 4 to 6, but AussenLaenge, AussenHoehe, AussenBreite at 8 to 10. Adding 4 to a position therefore
// leads from Laenge to AussenLaenge but from Breite to AussenHoehe; look these fields up by name.
TableSchema packaging()
{
    return {.slot = 9,
            .labelTable = 9,
            .name = u"Verpackungskosten"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Verp_ID_Nummer"_s,
            .fields = {
                {.name = u"Verp_ID_Nummer"_s, .type = Text, .size = 50},
                {.name = u"Verpackung_Beschreibung"_s, .type = Text},
                {.name = u"Kosten_Basis"_s, .type = Single},
                {.name = u"Kosten"_s, .type = Single},
                {.name = u"Laenge"_s, .type = Single},
                {.name = u"Breite"_s, .type = Single},
                {.name = u"Hoehe"_s, .type = Single},
                {.name = u"Faktor_Schuettgut"_s, .type = Single},
                {.name = u"AussenLaenge"_s, .type = Single},
                {.name = u"AussenHoehe"_s, .type = Single},
                {.name = u"AussenBreite"_s, .type = Single},
                {.name = u"Max_Gewicht"_s, .type = Single},
                {.name = u"Lieferant"_s, .type = Text},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// KST is the key here and an ordinary field of Fertigung_Maschinen and Fertigung_Personal,
// declared in all three as Text of size 50. A longer key here would need the same size in the
// other two.
TableSchema productionCosts()
{
    return {.slot = 10,
            .labelTable = 10,
            .name = u"Fertigungskosten"_s,
            .database = DatabaseKind::Master,
            .keyField = u"KST"_s,
            .fields = {
                {.name = u"KST"_s, .type = Text, .size = 50}, // cost centre
                {.name = u"Bezeichnung"_s, .type = Text},
                {.name = u"Stundensatz"_s, .type = Single},
                {.name = u"Personalanteil_%"_s, .type = Single},
                {.name = u"Gemeinkosten_%"_s, .type = Single},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// Slot and labelTable go from 10 in Fertigungskosten to 12 here; no table in this list has slot
// 11, so tableBySlot(11) returns nullptr. The two series put the ten shift fields at positions 2
// to 11, with KST following at 12.
TableSchema productionMachines()
{
    return {.slot = 12,
            .labelTable = 12,
            .name = u"Fertigung_Maschinen"_s,
            .database = DatabaseKind::Master,
            .keyField = u"FT_MASCHINE_ID"_s,
            .fields =
                QList<Field>{
                    {.name = u"FT_MASCHINE_ID"_s, .type = Text, .size = 50},
                    {.name = u"Bezeichnung"_s, .type = Text},
                } +
                series(u"FT_Maschine_Var_S"_s, {}, Single) +
                series(u"FT_Maschine_Voll_S"_s, {}, Single) +
                QList<Field>{
                    {.name = u"KST"_s, .type = Text, .size = 50},
                    {.name = u"Bemerkung"_s, .type = Text},
                }};
}

// The last table whose slot and labelTable are the same number; for the tables after it the two
// differ, so one must not be used in place of the other.
TableSchema productionStaff()
{
    return {.slot = 13,
            .labelTable = 13,
            .name = u"Fertigung_Personal"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Personal_ID"_s,
            .fields = {
                {.name = u"Personal_ID"_s, .type = Text, .size = 50},
                {.name = u"Name"_s, .type = Text},
                {.name = u"Vorname"_s, .type = Text},
                {.name = u"Lohngruppe"_s, .type = Integer}, // wage class 1 … 3
                {.name = u"Stundensatz"_s, .type = Single},
                {.name = u"Qualifikation"_s, .type = Text},
                {.name = u"KST"_s, .type = Text, .size = 50},
                {.name = u"Eintritt"_s, .type = Date},
                {.name = u"Bemerkung"_s, .type = Text},
            }};
}

// Belongs to the Project database, unlike the tables above. Slot 14 goes with labelTable 15,
// because labelTable 14 is taken by Maschinenkosten. Baugruppe_Nr has the type and size of the key
// of projects_components.
TableSchema orderProjects()
{
    // The 28 order data fields in their fixed order.
    QList<Field> fields{
        {.name = u"Angebotsnummer"_s, .type = Text, .size = 50},
        {.name = u"LfdNr"_s, .type = Integer},
        {.name = u"Datum_E"_s, .type = Date},
        {.name = u"Datum_A"_s, .type = Date},
        {.name = u"K1"_s, .type = Text},
        {.name = u"K2"_s, .type = Text},
        {.name = u"Index"_s, .type = Text},
        {.name = u"Baugruppe_Nr"_s, .type = Text, .size = 50},
        {.name = u"Baugruppe_Bez"_s, .type = Text},
        {.name = u"Formteil_Nr"_s, .type = Text},
        {.name = u"Formteil_Bez"_s, .type = Text},
        {.name = u"Werkzeug_Nr"_s, .type = Text},
        {.name = u"Werkzeug_Bez"_s, .type = Text},
        {.name = u"Bearbeiter_1"_s, .type = Text},
        {.name = u"Bearbeiter_2"_s, .type = Text},
        {.name = u"Bearbeiter_Aussendienst"_s, .type = Text},
        {.name = u"Kunde_Nr"_s, .type = Text},
        {.name = u"Kunde_Name"_s, .type = Text},
        {.name = u"Ansprechpartner"_s, .type = Text},
        {.name = u"Kommissionsnummer"_s, .type = Text},
        {.name = u"Bestellnummer"_s, .type = Text},
    };
    // Appending keeps the fixed order: the 21 fields above are followed by Klassifikation_1 to
    // Klassifikation_5 as fields 22 to 26, and then by Beschreibung and Bildname as 27 and 28.
    // Swapping the two appends would keep the count but move all seven.
    fields += series(u"Klassifikation_"_s, {}, Text);
    fields += QList<Field>{
        {.name = u"Beschreibung"_s, .type = Memo, .multiLine = true},
        {.name = u"Bildname"_s, .type = Text},
    };
    return {.slot = 14,
            .labelTable = 15,
            .name = u"projects_single_parts"_s,
            .database = DatabaseKind::Project,
            .keyField = u"Angebotsnummer"_s,
            .fields = fields};
}

// The second table of the Project database, with slot 15 and labelTable 16. Its key Baugruppe_Nr
// is also a field of projects_single_parts, by which a single part can name its assembly.
TableSchema assemblyProjects()
{
    // The 19 assembly data fields in their fixed order.
    QList<Field> fields{
        {.name = u"Baugruppe_Nr"_s, .type = Text, .size = 50},
        {.name = u"Datum_Definition"_s, .type = Date},
        {.name = u"BGR_Bezeichnung"_s, .type = Text},
        {.name = u"BGR_Preisnummer"_s, .type = Text},
        {.name = u"BGR_Gruppe"_s, .type = Text},
        {.name = u"BGR_Artikel"_s, .type = Text},
        {.name = u"Bestellnummer"_s, .type = Text},
        {.name = u"Bearbeiter_1"_s, .type = Text},
        {.name = u"Bearbeiter_2"_s, .type = Text},
        {.name = u"Bearbeiter_Aussendienst"_s, .type = Text},
        {.name = u"Kunde_Nr"_s, .type = Text},
        {.name = u"Kunde_Name"_s, .type = Text},
        {.name = u"Ansprechpartner"_s, .type = Text},
    };
    // The 13 fields above are followed by the five Klassifikation_ fields as 14 to 18, which
    // leaves 19 for Dateiname, so this append has to come before the next one.
    fields += series(u"Klassifikation_"_s, {}, Text);
    fields += Field{.name = u"Dateiname"_s, .type = Text};
    return {.slot = 15,
            .labelTable = 16,
            .name = u"projects_components"_s,
            .database = DatabaseKind::Project,
            .keyField = u"Baugruppe_Nr"_s,
            .fields = fields};
}

// Slot 0 keeps this table out of tableBySlot(), which rejects 0; it is found by name or through
// tablesOf(). Positions counted from 1 are one more than the index into fields: position 3,
// Spritzgiessmaschine, is fields.at(2), and ID is fields.at(40). A new field placed before ID
// would shift it, and one placed further up would shift the cost fields too. The key is spelled
// Masch_Nr here but Masch_NR in the machine tables, which indexOf() bridges by ignoring case.
TableSchema machineCosts()
{
    // The calculation relies on this order (positions 1 … 40, then ID); the
    // flag in position 3 is addressed by its position only.
    return {.slot = 0,
            .labelTable = 14,
            .name = u"Maschinenkosten"_s,
            .database = DatabaseKind::Master,
            .keyField = u"Masch_Nr"_s,
            .fields = {
                {.name = u"Masch_Nr"_s, .type = Text, .size = 50},
                {.name = u"Bezeichnung"_s, .type = Text},
                {.name = u"Spritzgiessmaschine"_s, .type = YesNo},
                {.name = u"S_Kraft_KN"_s, .type = Single, .decimals = 0},
                {.name = u"Grundpreis"_s, .type = Single},
                {.name = u"Zusatz_01_Bez"_s, .type = Text},
                {.name = u"Zusatz_01_Kosten"_s, .type = Single},
                {.name = u"Zusatz_02_Bez"_s, .type = Text},
                {.name = u"Zusatz_02_Kosten"_s, .type = Single},
                {.name = u"Zusatz_03_Bez"_s, .type = Text},
                {.name = u"Zusatz_03_Kosten"_s, .type = Single},
                {.name = u"Zusatz_04_Bez"_s, .type = Text},
                {.name = u"Zusatz_04_Kosten"_s, .type = Single},
                {.name = u"Zinsen"_s, .type = Single},
                {.name = u"Flaeche"_s, .type = Single},
                {.name = u"Miete_/_FE"_s, .type = Single},
                {.name = u"Fix_Zusatzkosten1"_s, .type = Single},
                {.name = u"Fix_Zusatzbezeichnung1"_s, .type = Text},
                {.name = u"Fix_Zusatzkosten2"_s, .type = Single},
                {.name = u"Fix_Zusatzbezeichnung2"_s, .type = Text},
                {.name = u"Stunden_1S"_s, .type = Single},
                {.name = u"Stunden_2S"_s, .type = Single},
                {.name = u"Stunden_3S"_s, .type = Single},
                {.name = u"Stunden_4S"_s, .type = Single},
                {.name = u"Stunden_5S"_s, .type = Single},
                {.name = u"Kalk_Abschr_1S_J"_s, .type = Single},
                {.name = u"Kalk_Abschr_2S_J"_s, .type = Single},
                {.name = u"Kalk_Abschr_3S_J"_s, .type = Single},
                {.name = u"Kalk_Abschr_4S_J"_s, .type = Single},
                {.name = u"Kalk_Abschr_5S_J"_s, .type = Single},
                {.name = u"Strom_/_KWh"_s, .type = Single},
                {.name = u"Stromanschlusswert_KW"_s, .type = Single},
                {.name = u"Stromanteil_%"_s, .type = Single},
                {.name = u"Wasser_m3"_s, .type = Single},
                {.name = u"Wasser_K/E"_s, .type = Single},
                {.name = u"Wartung"_s, .type = Single},
                {.name = u"Var_Zusatzkosten1"_s, .type = Single},
                {.name = u"Var_Zusatzbezeichnung1"_s, .type = Text},
                {.name = u"Var_Zusatzkosten2"_s, .type = Single},
                {.name = u"Var_Zusatzbezeichnung2"_s, .type = Text},
                {.name = u"ID"_s, .type = Counter},
            }};
}

// A table becomes known to the lookups only by being listed here. The order matters twice:
// tablesOf() returns tables in it, and the lookups by slot and name stop at the first match, so
// positive slots and names, compared without case, must stay unique.
QList<TableSchema> buildTables()
{
    return {injectionMachines1(),
            injectionMachines2(),
            injectionMachines3(),
            peripherals(),
            peripheralAssignment(),
            plastics(),
            colours(),
            additionalParts(),
            packaging(),
            productionCosts(),
            productionMachines(),
            productionStaff(),
            orderProjects(),
            assemblyProjects(),
            machineCosts()};
}

} // namespace

// Returns the position of a field in fields, counted from 0, or -1 when there is none. An exact
// spelling is answered from byName; any other falls through to a scan that ignores case. On
// Maschinenkosten, "masch_nr" misses byName, matches Masch_Nr in the scan and gives 0. The scan
// also makes the method usable while byName is still empty, which tables() relies on when it fills
// it.
int TableSchema::indexOf(const QString &fieldName) const
{
    // Most callers spell the field as the table does.
    if (const auto it = byName.constFind(fieldName); it != byName.constEnd())
        return *it;
    // Scanning from the front makes the first field win if two names differ only in case, the same
    // choice tables() makes when it fills byName, so both ways give the same answer.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The pointer leads into this table's own list, so it is valid only while the table exists and its
// fields are not changed. An unknown name gives nullptr, which callers have to check before use.
const Field *TableSchema::field(const QString &fieldName) const
{
    const int i = indexOf(fieldName);
    return i < 0 ? nullptr : &fields.at(i);
}

namespace DatabaseSchema {

// The reference stays valid until static objects are destroyed at program end, and so do the
// pointers that tableBySlot(), table() and tablesOf() take from this list.
const QList<TableSchema> &tables()
{
    // A static local is initialised once, on the first call, and the language makes other threads
    // wait for it to finish. Being const, the list can be read from several threads afterwards,
    // and looping over it does not make QList detach, which would leave pointers to a different
    // copy.
    static const QList<TableSchema> all = [] {
        QList<TableSchema> built = buildTables();
        // The loop needs a reference, as byName is to be filled in the list itself and not in a
        // copy. For a name not yet entered, indexOf() scans and returns the first match without
        // case. If fields 2 and 5 differed only in case, field 5 would get 2 back and be left out,
        // so its spelling would still lead to field 2.
        for (TableSchema &t : built)
            for (qsizetype i = 0; i < t.fields.size(); ++i)
                if (t.indexOf(t.fields.at(i).name) == i) // first of names equal but for case
                    t.byName.insert(t.fields.at(i).name, int(i));
        return built;
    }();
    return all;
}

// Finds a table by its positive slot; a number no table has, such as 11 or 16, gives nullptr.
const TableSchema *tableBySlot(int slot)
{
    // Maschinenkosten has slot 0, so without this check tableBySlot(0) would return it as if 0
    // were a real slot.
    if (slot <= 0)
        return nullptr;
    for (const TableSchema &t : tables())
        if (t.slot == slot)
            return &t;
    return nullptr;
}

// Ignores case, so "farben" finds Farben, and returns nullptr for an unknown name. Tables with
// slot 0 are found here too.
const TableSchema *table(const QString &name)
{
    for (const TableSchema &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Returns the tables in the order of buildTables(): two for Project, projects_single_parts before
// projects_components, and the other 13 for Master, with Maschinenkosten last. The list belongs to
// the caller, but the tables it points to belong to tables().
QList<const TableSchema *> tablesOf(DatabaseKind kind)
{
    QList<const TableSchema *> out;
    for (const TableSchema &t : tables())
        if (t.database == kind)
            out.append(&t);
    return out;
}

} // namespace DatabaseSchema

// Makes a name usable as an SQL identifier whatever characters it holds. The schema needs this for
// names such as Farbe_Kosten_/kg and for Index, which is a keyword in SQLite. On PostgreSQL the
// quotes also keep the capitals, as unquoted names are folded to lower case. The name must come in
// unquoted, since a second call would quote the quotes.
QString quotedIdentifier(const QString &name)
{
    QString inner = name;
    // Inner quotes are doubled before the outer ones are added; the other way round, the outer
    // ones would be doubled too. The name a"b becomes "a""b", which SQL reads back as a"b.
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
