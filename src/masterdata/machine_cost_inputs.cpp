/*
 * Gathers what the machine cost calculation reads from one record, either from a TableRecord or
 * from the row a RecordReader stands on. Both ways hand inputsFrom() two small functions, one for
 * a field's text and one for its number, and that template sets the defaults and notes the numbers
 * it cannot use. The Input values index both the name list and the reader's column list, so enum
 * and names must keep the same order. MachineCostReaderInputs looks the columns up once in its
 * constructor and then serves record after record.
 */
#include "masterdata/machine_cost_inputs.h"

#include "masterdata/field_value.h"
#include "masterdata/table_record.h"
#include "masterdata/table_records.h"

using namespace Qt::StringLiterals;

namespace {

// The fields the calculation reads, in one fixed order: a whole read looks
// their columns up once instead of by name for every record.
enum Input : int {
    Masch_Nr,
    Bezeichnung,
    S_Kraft_KN,
    Grundpreis,
    // Only the first of a group has a name, and the next enumerator leaves room for the rest:
    // Zusatz_Bez_1 is 4 and Zusatz_Kosten_1 is 8, so Input(Zusatz_Bez_1 + 2) is 6, the place of
    // Zusatz_03_Bez.
    Zusatz_Bez_1,                       // … 4
    Zusatz_Kosten_1 = Zusatz_Bez_1 + 4, // … 4
    Zinsen = Zusatz_Kosten_1 + 4,
    Flaeche,
    Miete_FE,
    Fix_Zusatzkosten1,
    Fix_Zusatzkosten2,
    Fix_Zusatzbezeichnung1,
    Fix_Zusatzbezeichnung2,
    Stunden_1,                     // … 5
    Kalk_Abschr_1 = Stunden_1 + 5, // … 5
    Strom_KWh = Kalk_Abschr_1 + 5,
    Stromanschlusswert_KW,
    Stromanteil,
    Wasser_m3,
    Wasser_KE,
    Wartung,
    Var_Zusatzkosten1,
    Var_Zusatzkosten2,
    Var_Zusatzbezeichnung1,
    Var_Zusatzbezeichnung2,
    ID,
    InputCount
};

const std::array<QString, InputCount> &inputFields()
{
    // Sized by its entries, so that a name missing from the list cannot pass
    // as an empty one.
    static const auto names = std::to_array<QString>({
        u"Masch_Nr"_s,
        u"Bezeichnung"_s,
        u"S_Kraft_KN"_s,
        u"Grundpreis"_s,
        u"Zusatz_01_Bez"_s,
        u"Zusatz_02_Bez"_s,
        u"Zusatz_03_Bez"_s,
        u"Zusatz_04_Bez"_s,
        u"Zusatz_01_Kosten"_s,
        u"Zusatz_02_Kosten"_s,
        u"Zusatz_03_Kosten"_s,
        u"Zusatz_04_Kosten"_s,
        u"Zinsen"_s,
        u"Flaeche"_s,
        u"Miete_/_FE"_s,
        u"Fix_Zusatzkosten1"_s,
        u"Fix_Zusatzkosten2"_s,
        u"Fix_Zusatzbezeichnung1"_s,
        u"Fix_Zusatzbezeichnung2"_s,
        u"Stunden_1S"_s,
        u"Stunden_2S"_s,
        u"Stunden_3S"_s,
        u"Stunden_4S"_s,
        u"Stunden_5S"_s,
        u"Kalk_Abschr_1S_J"_s,
        u"Kalk_Abschr_2S_J"_s,
        u"Kalk_Abschr_3S_J"_s,
        u"Kalk_Abschr_4S_J"_s,
        u"Kalk_Abschr_5S_J"_s,
        u"Strom_/_KWh"_s,
        u"Stromanschlusswert_KW"_s,
        u"Stromanteil_%"_s,
        u"Wasser_m3"_s,
        u"Wasser_K/E"_s,
        u"Wartung"_s,
        u"Var_Zusatzkosten1"_s,
        u"Var_Zusatzkosten2"_s,
        u"Var_Zusatzbezeichnung1"_s,
        u"Var_Zusatzbezeichnung2"_s,
        u"ID"_s,
    });
    // Compares the count only: two swapped names would pass and give each field the other's value.
    static_assert(std::tuple_size_v<decltype(names)> == InputCount);
    return names;
}

// The inputs from text(Input), the stored text of a field (nullopt when it is
// null or the record has no such field), and single(Input), its stored number
// as FieldValue::storedSingle() reads it. Without costNames the names of the
// cost items stay empty: the rates do not depend on them.
template<typename Text, typename Single>
MachineCostInputs inputsFrom(const Text &text, const Single &single, bool injectionMachine,
                             bool costNames = true)
{
    MachineCostInputs in;
    // Only nullopt takes the fallback; an empty text that is handed in stays empty.
    const auto textOr = [&text](Input field, const QString &fallback) {
        return text(field).value_or(fallback);
    };
    // A stored number beyond single precision cannot be calculated with: it
    // reads as 0 and its field is named, so that callers skip the record.
    const auto number = [&single, &in](Input field) {
        if (const auto v = single(field))
            return *v;
        in.outOfRange.append(inputFields()[field]);
        return 0.0f;
    };
    const QString dash = u"-"_s;
    in.Masch_Nr = textOr(Masch_Nr, u"09999"_s);
    in.Bezeichnung = textOr(Bezeichnung, u"Bezeichnung"_s);
    in.Spritzgiessmaschine = injectionMachine;
    in.S_Kraft_KN = number(S_Kraft_KN);
    in.Grundpreis = number(Grundpreis);
    for (int i = 0; i < 4; ++i) {
        if (costNames)
            in.Zusatz_Bez[i] = textOr(Input(Zusatz_Bez_1 + i), dash);
        in.Zusatz_Kosten[i] = number(Input(Zusatz_Kosten_1 + i));
    }
    in.Zinsen = number(Zinsen);
    in.Flaeche = number(Flaeche);
    in.Miete_FE = number(Miete_FE);
    in.Fix_Zusatzkosten1 = number(Fix_Zusatzkosten1);
    in.Fix_Zusatzkosten2 = number(Fix_Zusatzkosten2);
    if (costNames) {
        in.Fix_Zusatzbezeichnung1 = textOr(Fix_Zusatzbezeichnung1, dash);
        in.Fix_Zusatzbezeichnung2 = textOr(Fix_Zusatzbezeichnung2, dash);
    }
    // With s = 3 the positions are 22 and 27, that is Stunden_4S and Kalk_Abschr_4S_J.
    for (int s = 0; s < 5; ++s) {
        in.Stunden[s] = number(Input(Stunden_1 + s));
        in.Kalk_Abschr_J[s] = number(Input(Kalk_Abschr_1 + s));
    }
    in.Strom_KWh = number(Strom_KWh);
    in.Stromanschlusswert_KW = number(Stromanschlusswert_KW);
    in.Stromanteil = number(Stromanteil);
    in.Wasser_m3 = number(Wasser_m3);
    in.Wasser_KE = number(Wasser_KE);
    in.Wartung = number(Wartung);
    in.Var_Zusatzkosten1 = number(Var_Zusatzkosten1);
    in.Var_Zusatzkosten2 = number(Var_Zusatzkosten2);
    if (costNames) {
        in.Var_Zusatzbezeichnung1 = textOr(Var_Zusatzbezeichnung1, dash);
        in.Var_Zusatzbezeichnung2 = textOr(Var_Zusatzbezeichnung2, dash);
    }
    // Unlike the other texts it has no fallback: null gives an empty ID, and so do blanks alone,
    // which trimmed() removes.
    in.ID = text(ID).value_or(QString()).trimmed();
    return in;
}

} // namespace

MachineCostInputs machineCostInputs(const TableRecord &r)
{
    const TableSchema *table = r.table();
    // The flag is taken from the third field of the table by position, not by name, so reordering
    // the schema's fields changes what is read here. Without a table, or with fewer than three
    // fields, the record counts as no injection machine.
    const bool injection =
        table && table->fields.size() > 2 && FieldValue::toYesNo(r.value(table->fields.at(2).name));
    const auto text = [&r](Input field) -> std::optional<QString> {
        const QVariant v = r.value(inputFields()[field]);
        return v.isNull() ? std::nullopt : std::optional(v.toString());
    };
    const auto single = [&r](Input field) {
        return FieldValue::storedSingle(r.value(inputFields()[field]));
    };
    return inputsFrom(text, single, injection);
}

// Fills m_columns so that its index is the Input value, which current() and machineNumber() rely
// on. The flag's column comes from the same third field as in machineCostInputs(); -1 stands for a
// table with fewer fields.
MachineCostReaderInputs::MachineCostReaderInputs(const TableRecords::RecordReader &reader)
    : m_reader(reader)
{
    m_columns.resize(InputCount);
    for (int i = 0; i < InputCount; ++i)
        m_columns[i] = reader.columnOf(inputFields()[i]);
    const TableSchema &table = reader.table();
    m_flag = table.fields.size() > 2 ? reader.columnOf(table.fields.at(2).name) : -1;
}

bool MachineCostReaderInputs::injectionMachine() const
{
    return FieldValue::toYesNo(m_reader.value(m_flag));
}

// Gives the stored number as it is; the default 09999 that current() puts for a null one does not
// appear here.
QString MachineCostReaderInputs::machineNumber() const
{
    return m_reader.value(m_columns[Masch_Nr]).toString();
}

MachineCostInputs MachineCostReaderInputs::current(CostNames names) const
{
    const auto text = [this](Input field) { return m_reader.text(m_columns[field]); };
    const auto single = [this](Input field) { return m_reader.storedSingle(m_columns[field]); };
    // Without CostNames::Read the names of the cost items stay empty, which saves eight text reads
    // for each record.
    return inputsFrom(text, single, injectionMachine(), names == CostNames::Read);
}
