#include "masterdata/machine_cost_inputs.h"

#include "masterdata/field_value.h"
#include "masterdata/table_record.h"

using namespace Qt::StringLiterals;

namespace {

QString textOr(const TableRecord &r, const QString &field, const QString &fallback)
{
    const QVariant v = r.value(field);
    return v.isNull() ? fallback : v.toString();
}

} // namespace

MachineCostInputs machineCostInputs(const TableRecord &r)
{
    MachineCostInputs in;
    // A stored number beyond single precision cannot be calculated with: it
    // reads as 0 and its field is named, so that callers skip the record.
    const auto number = [&r, &in](const QString &field) {
        if (const auto v = FieldValue::storedSingle(r.value(field)))
            return *v;
        in.outOfRange.append(field);
        return 0.0f;
    };
    const QString dash = u"-"_s;
    in.Masch_Nr = textOr(r, u"Masch_Nr"_s, u"09999"_s);
    in.Bezeichnung = textOr(r, u"Bezeichnung"_s, u"Bezeichnung"_s);
    if (r.table() && r.table()->fields.size() > 2)
        in.Spritzgiessmaschine = FieldValue::toYesNo(r.value(r.table()->fields.at(2).name));
    in.S_Kraft_KN = number(u"S_Kraft_KN"_s);
    in.Grundpreis = number(u"Grundpreis"_s);
    // The numbered field names are spelled out: no names built per record.
    static const std::array<QString, 4> zusatzBez{u"Zusatz_01_Bez"_s, u"Zusatz_02_Bez"_s,
                                                  u"Zusatz_03_Bez"_s, u"Zusatz_04_Bez"_s};
    static const std::array<QString, 4> zusatzKosten{u"Zusatz_01_Kosten"_s, u"Zusatz_02_Kosten"_s,
                                                     u"Zusatz_03_Kosten"_s, u"Zusatz_04_Kosten"_s};
    for (int i = 0; i < 4; ++i) {
        in.Zusatz_Bez[i] = textOr(r, zusatzBez[i], dash);
        in.Zusatz_Kosten[i] = number(zusatzKosten[i]);
    }
    in.Zinsen = number(u"Zinsen"_s);
    in.Flaeche = number(u"Flaeche"_s);
    in.Miete_FE = number(u"Miete_/_FE"_s);
    in.Fix_Zusatzkosten1 = number(u"Fix_Zusatzkosten1"_s);
    in.Fix_Zusatzkosten2 = number(u"Fix_Zusatzkosten2"_s);
    in.Fix_Zusatzbezeichnung1 = textOr(r, u"Fix_Zusatzbezeichnung1"_s, dash);
    in.Fix_Zusatzbezeichnung2 = textOr(r, u"Fix_Zusatzbezeichnung2"_s, dash);
    static const std::array<QString, 5> stunden{u"Stunden_1S"_s, u"Stunden_2S"_s, u"Stunden_3S"_s,
                                                u"Stunden_4S"_s, u"Stunden_5S"_s};
    static const std::array<QString, 5> abschreibung{u"Kalk_Abschr_1S_J"_s, u"Kalk_Abschr_2S_J"_s,
                                                     u"Kalk_Abschr_3S_J"_s, u"Kalk_Abschr_4S_J"_s,
                                                     u"Kalk_Abschr_5S_J"_s};
    for (int s = 0; s < 5; ++s) {
        in.Stunden[s] = number(stunden[s]);
        in.Kalk_Abschr_J[s] = number(abschreibung[s]);
    }
    in.Strom_KWh = number(u"Strom_/_KWh"_s);
    in.Stromanschlusswert_KW = number(u"Stromanschlusswert_KW"_s);
    in.Stromanteil = number(u"Stromanteil_%"_s);
    in.Wasser_m3 = number(u"Wasser_m3"_s);
    in.Wasser_KE = number(u"Wasser_K/E"_s);
    in.Wartung = number(u"Wartung"_s);
    in.Var_Zusatzkosten1 = number(u"Var_Zusatzkosten1"_s);
    in.Var_Zusatzkosten2 = number(u"Var_Zusatzkosten2"_s);
    in.Var_Zusatzbezeichnung1 = textOr(r, u"Var_Zusatzbezeichnung1"_s, dash);
    in.Var_Zusatzbezeichnung2 = textOr(r, u"Var_Zusatzbezeichnung2"_s, dash);
    in.ID = r.text(u"ID"_s).trimmed();
    return in;
}
