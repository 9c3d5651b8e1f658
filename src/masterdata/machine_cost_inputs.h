#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TableRecord;
namespace TableRecords {
class RecordReader;
}

// The inputs of the machine hour rate calculation, as one record of the table
// Maschinenkosten holds them. Numbers are single precision like the table.
// Arrays hold the numbered fields in order (index 0 = field 1 or shift model 1).
struct MachineCostInputs
{
    QString Masch_Nr;
    QString Bezeichnung;
    bool Spritzgiessmaschine = false; // the flag in position 3
    float S_Kraft_KN = 0;             // shown and transferred, not calculated with
    float Grundpreis = 0;
    std::array<QString, 4> Zusatz_Bez{};  // Zusatz_01_Bez … Zusatz_04_Bez
    std::array<float, 4> Zusatz_Kosten{}; // Zusatz_01_Kosten … Zusatz_04_Kosten
    float Zinsen = 0;                     // % per year
    float Flaeche = 0;                    // m²
    float Miete_FE = 0;                   // Miete_/_FE: rent per m² and month
    float Fix_Zusatzkosten1 = 0;
    float Fix_Zusatzkosten2 = 0;
    QString Fix_Zusatzbezeichnung1;
    QString Fix_Zusatzbezeichnung2;
    std::array<float, 5> Stunden{};       // Stunden_1S … Stunden_5S: H(s)
    std::array<float, 5> Kalk_Abschr_J{}; // Kalk_Abschr_1S_J … Kalk_Abschr_5S_J: N(s)
    float Strom_KWh = 0;                  // Strom_/_KWh
    float Stromanschlusswert_KW = 0;
    float Stromanteil = 0; // Stromanteil_%
    float Wasser_m3 = 0;
    float Wasser_KE = 0; // Wasser_K/E
    float Wartung = 0;   // per hour (mode 0) or % per year (mode 1)
    float Var_Zusatzkosten1 = 0;
    float Var_Zusatzkosten2 = 0;
    QString Var_Zusatzbezeichnung1;
    QString Var_Zusatzbezeichnung2;
    QString ID;
    // Fields whose stored number lies beyond single precision; they read as 0
    // here, and no rate may be calculated from the record.
    QStringList outOfRange;
};

// The inputs of a record as the calculation shows them: an empty machine
// number reads "09999", an empty name "Bezeichnung", an empty cost name "-",
// an empty number 0.
MachineCostInputs machineCostInputs(const TableRecord &record);

// The inputs of the record a reader stands on, its columns looked up once
// for the whole read: a long list is calculated without a record object or a
// lookup by name per record. The same values as machineCostInputs() gives.
class MachineCostReaderInputs
{
public:
    explicit MachineCostReaderInputs(const TableRecords::RecordReader &reader);

    // The flag in position 3.
    bool injectionMachine() const;
    // The machine number as stored (empty when there is none).
    QString machineNumber() const;
    // Skipped, the names of the cost items stay empty (a run that only
    // calculates the rates needs none of them).
    enum class CostNames { Read, Skipped };
    MachineCostInputs current(CostNames names = CostNames::Read) const;

private:
    const TableRecords::RecordReader &m_reader;
    std::vector<int> m_columns;
    int m_flag = -1;
};
