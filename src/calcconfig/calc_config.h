/*
 * Holds one set of configuration values to which the layout functions, such as file01 to file04,
 * bind their lines. They take the structure by reference and pass on the addresses of its fields,
 * so reading fills the same fields that writing takes its values from. Array sizes therefore
 * belong to the file format: an entry more or less moves the lines behind it. The structure must
 * stay at its address while a layout made from it is in use.
 */
#pragma once

#include "calcconfig/import_definition.h"
#include "store/label_limits.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The calculation base configuration of a data folder (files 01, 02, 03, 04, 05
// and 07). Field names follow the comment lines of the files. Indexed fields
// keep the files' numbering: index 0 is unused where it counts from 1.
struct CalcConfig
{
    // ---- file 01
    double Kalkulationsbasis = 0;
    QString WaehrungsEinheit;
    double FertigungskostenFlexibel = 0;
    std::array<QString, 4> AngebotsNummerTeil{}; // [1..3]
    double FlagAngebotsnummer = 0;
    // 1 stands for kilograms, 2 for grams; the initial 0 is neither.
    qint16 FlagGewicht = 0;
    QString LokalesLaufwerk;
    // 1 = automatic, 2 = manual, 3 = half-automatic, as the comment line in file 01 says.
    qint16 AutomatischeVergabeAngebotsnummer = 0;
    double VariantenAutolisten = 0;
    qint16 MaxVariantennummer = 0;
    double FreigabeDatenbanktabellen = 0;
    double FreigabeDatenaktualisierung = 0;
    QString Dezimaltrennung;
    QString Tausendertrennung;
    // The next three arrays run in parallel: entry k holds the actual currency, its factor and the
    // target currency, and file 01 stores them together.
    std::array<QString, 11> IstWaehrung{};   // [1..10]
    std::array<float, 11> WaehrungsFaktor{}; // [1..10]
    std::array<QString, 11> ZielWaehrung{};  // [1..10]
    qint16 TabellenLayoutSpeichern = 0;
    double SpezielleVorgabenGrids = 0;
    qint16 Eurokonvertierung = 0;

    // ---- file 02: 28 order data fields, 19 assembly data fields
    std::array<double, 29> KalkulationsverwaltungFlag{};
    std::array<QString, 29> KalkulationsverwaltungText1{};
    std::array<QString, 29> KalkulationsverwaltungText2{};
    std::array<qint16, 29> KalkulationsverwaltungAktiv{};
    std::array<QString, 20> BaugruppenverwaltungText1{};
    std::array<QString, 20> BaugruppenverwaltungText2{};
    std::array<double, 20> BaugruppenverwaltungFlag{};
    std::array<qint16, 20> BaugruppenverwaltungAktiv{};
    // One entry for each of the 28 order data fields, for their order in the printout; the flag
    // below tells whether an individual order applies.
    std::array<qint32, 29> ReihenfolgeBegleitdaten{};
    qint16 IndividuelleReihenfolgeBegleitdaten = 0;

    // ---- file 03
    double MaterialkostenVorgabe1 = 0;
    float MaterialkostenVorgabe2 = 0;
    qint16 GKKaufteileIndividuell = 0;
    // The index of the four MaschineWert and MaschineLohnklasse arrays is the machine. Machine 1
    // stands near the start of file 03 and machine 2 near its end, so the two blocks are not
    // adjacent there.
    std::array<double, 3> MaschineWert1{};       // [1..2]
    std::array<QString, 3> MaschineLohnklasse{}; // [1..2]
    std::array<float, 3> MaschineWert2{};        // [1..2]
    std::array<qint32, 3> MaschineWert3{};       // [1..2]
    std::array<QString, 4> Lohnklasse{};         // [1..3]
    std::array<double, 4> LohnklasseWert{};      // [1..3]
    std::array<double, 6> SpritzenWert{};        // [1..5]
    float RuestenVorgabe = 0;
    double GemeinkostenVorgabe = 0;
    qint16 TabelleSpritzgiessmaschinen3 = 0;
    qint16 FreigabeMaschinenstundensatz = 0;
    qint16 FertigungWert1 = 0;
    double FertigungWert2 = 0;
    // The three FertigungKlasse arrays must keep the same size. The layout takes the number of
    // classes from it, so 41 gives 40 classes of three lines each, and 42 would lengthen file 03
    // by three lines.
    std::array<QString, 41> FertigungKlasseText{};     // [1..40]
    std::array<double, 41> FertigungKlasseWert{};      // [1..40]
    std::array<QString, 41> FertigungKlasseWertText{}; // [1..40]
    // 0 = seconds, 1 = pieces per month, 2 = pieces per hour. StundenProTag and TageProMonat
    // belong to the entry per month.
    qint16 EingabeFertigungszeit = 0;
    double StundenProTag = 0;
    float TageProMonat = 0;
    qint16 NacharbeitWert1 = 0;
    double NacharbeitWert2 = 0;
    // Same rule as for the production classes: one common size, here 36 for 35 classes, which is
    // 105 lines in file 03.
    std::array<QString, 36> NacharbeitKlasseText{};     // [1..35]
    std::array<double, 36> NacharbeitKlasseWert{};      // [1..35]
    std::array<QString, 36> NacharbeitKlasseWertText{}; // [1..35]
    // Does not shorten the file: all ten SonderkostenText rows are laid out whatever this count
    // says. The same goes for the other Anzahl fields and their 15 rows.
    qint16 SonderkostenAnzahl = 0;
    double SonderkostenProzentVorgabe = 0;
    std::array<QString, 11> SonderkostenText{};   // [1..10]
    std::array<double, 11> SonderkostenBetrag{};  // [1..10]
    std::array<float, 11> SonderkostenBasis{};    // [1..10]
    std::array<double, 11> SonderkostenProzent{}; // [1..10]
    double EntwicklungskostenAnzahl = 0;
    double EntwicklungskostenProzentVorschlag = 0;
    std::array<QString, 16> EntwicklungskostenText{};   // [1..15]
    std::array<double, 16> EntwicklungskostenProzent{}; // [1..15]
    double VersandkostenAnzahl = 0;
    double VersandkostenProzentVorschlag = 0;
    std::array<QString, 16> VersandkostenText{}; // [1..15]
    qint16 WerkzeugkostenAnzahl = 0;
    double WerkzeugkostenProzentVorschlag = 0;
    std::array<QString, 16> WerkzeugkostenText{}; // [1..15]
    double VorgabeSkonto = 0;
    double VorgabeProvision = 0;
    float VorgabeGewinnDB = 0;
    float VorgabeAllgZuschlag = 0;
    // The column i comes second in the index but is the outer loop in file 03. Rows 0 and 1 and
    // columns 0 to 2 have no line there, so a value put into them is not saved.
    std::array<std::array<qint16, 7>, 6> VorgabeMatrix{}; // [j][i], j = 2..5, i = 3..6
    std::array<double, 9> ZuschlagAktiv{};                // [1..8]
    QString GewinnDBArt;
    std::array<QString, 5> ZuschlagText{}; // [1..4]
    double OptionDBin100 = 0;
    double ProduktionsStunden = 0;
    float ProduktionsTage = 0;
    double ProduktionsVorgabeAktiv = 0;
    // 0 = old method, 1 = new method with a flat amount.
    double Ruestkosten = 0;
    // 0 = absolute amount per hour, 1 = percent of the investment.
    qint16 Wartungskosten = 0;
    qint16 SpecialPlantComponent = 0;
    double SpecialKTVLink = 0;
    QString GewinnDBText;
    qint16 RuestenPersonenanteil = 0;
    qint16 RuestenZusatzkosten = 0;
    std::array<QString, 5> ZusatzkostenText{}; // [1..4]
    std::array<double, 5> ZusatzkostenWert1{}; // [1..4]
    std::array<float, 5> ZusatzkostenWert2{};  // [1..4]
    double GemeinkostenPersonalanteil = 0;
    std::array<float, 3> Maschinenauslastung{}; // [1..2]

    // ---- file 04
    std::array<QString, 16> IndividualDialog{}; // [0..15]; [0] is always "-"
    // [n][0] is the title of table n, [n][1..c] its field labels.
    std::array<std::array<QString, CalcLabels::MaxLabels + 1>, CalcLabels::TableCount>
        TableFieldLabels{};
    // c per table; [22] counts ErgebnisText; [15] and [16] are fixed after reading.
    std::array<qint16, CalcLabels::TableCount> TableFieldLabelCount{};
    // Index 0 stays unused because the result texts have no title line, unlike the tables above,
    // whose [n][0] is stored in the file.
    std::array<QString, CalcLabels::MaxResultTexts + 1> ErgebnisText{}; // [1..c]

    // ---- file 05
    ImportDefinition import;

    // ---- file 07
    qint16 SonderoptionTavira = 0;
    std::array<QString, 4> VariantenDialogtext{}; // [1..3]
    std::array<QString, 4> VariantenSonderfeld{}; // [1..3]
    QString DatumLetzteNeurechnung;
    std::array<QString, 5> VariantenBeschreibung{}; // [1..4]

    // ---- derived after reading, stored in no file
    QString WaehrungsAnzeige;                  // copy of WaehrungsEinheit
    std::array<QString, 3> ZusatzDialogName{}; // [1..2]
    std::array<QString, 3> ZusatzDialogText{}; // [1..2]
    QString InitFolderPath;                    // data root + "VQ_init\"

    // Set to 1 by ReadCalcConfig when the user asks to fall back to data
    // folder 2 after a missing file; the caller clears it.
    qint16 ConfigFallbackFlag = 0;
};
