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
    const QString dash = u"-"_s;
    in.Masch_Nr = textOr(r, u"Masch_Nr"_s, u"09999"_s);
    in.Bezeichnung = textOr(r, u"Bezeichnung"_s, u"Bezeichnung"_s);
    if (r.table() && r.table()->fields.size() > 2)
        in.Spritzgiessmaschine = FieldValue::toYesNo(r.value(r.table()->fields.at(2).name));
    in.S_Kraft_KN = r.single(u"S_Kraft_KN"_s);
    in.Grundpreis = r.single(u"Grundpreis"_s);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1).rightJustified(2, u'0');
        in.Zusatz_Bez[i] = textOr(r, u"Zusatz_"_s + n + u"_Bez"_s, dash);
        in.Zusatz_Kosten[i] = r.single(u"Zusatz_"_s + n + u"_Kosten"_s);
    }
    in.Zinsen = r.single(u"Zinsen"_s);
    in.Flaeche = r.single(u"Flaeche"_s);
    in.Miete_FE = r.single(u"Miete_/_FE"_s);
    in.Fix_Zusatzkosten1 = r.single(u"Fix_Zusatzkosten1"_s);
    in.Fix_Zusatzkosten2 = r.single(u"Fix_Zusatzkosten2"_s);
    in.Fix_Zusatzbezeichnung1 = textOr(r, u"Fix_Zusatzbezeichnung1"_s, dash);
    in.Fix_Zusatzbezeichnung2 = textOr(r, u"Fix_Zusatzbezeichnung2"_s, dash);
    for (int s = 0; s < 5; ++s) {
        const QString n = QString::number(s + 1);
        in.Stunden[s] = r.single(u"Stunden_"_s + n + u"S"_s);
        in.Kalk_Abschr_J[s] = r.single(u"Kalk_Abschr_"_s + n + u"S_J"_s);
    }
    in.Strom_KWh = r.single(u"Strom_/_KWh"_s);
    in.Stromanschlusswert_KW = r.single(u"Stromanschlusswert_KW"_s);
    in.Stromanteil = r.single(u"Stromanteil_%"_s);
    in.Wasser_m3 = r.single(u"Wasser_m3"_s);
    in.Wasser_KE = r.single(u"Wasser_K/E"_s);
    in.Wartung = r.single(u"Wartung"_s);
    in.Var_Zusatzkosten1 = r.single(u"Var_Zusatzkosten1"_s);
    in.Var_Zusatzkosten2 = r.single(u"Var_Zusatzkosten2"_s);
    in.Var_Zusatzbezeichnung1 = textOr(r, u"Var_Zusatzbezeichnung1"_s, dash);
    in.Var_Zusatzbezeichnung2 = textOr(r, u"Var_Zusatzbezeichnung2"_s, dash);
    in.ID = r.text(u"ID"_s).trimmed();
    return in;
}
