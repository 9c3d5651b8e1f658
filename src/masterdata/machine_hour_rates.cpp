#include "masterdata/machine_hour_rates.h"

MachineHourRates calculateMachineHourRates(const MachineCostInputs &in, int maintenanceMode)
{
    MachineHourRates r;
    r.I = float(double(in.Grundpreis) + in.Zusatz_Kosten[0] + in.Zusatz_Kosten[1] +
                in.Zusatz_Kosten[2] + in.Zusatz_Kosten[3]);
    // Interest on half the investment.
    r.Z = double(in.Zinsen) * (double(r.I) * 0.5) / 100.0;
    r.R = 12.0 * double(in.Miete_FE) * double(in.Flaeche);
    r.E =
        double(in.Stromanteil) * (double(in.Strom_KWh) * double(in.Stromanschlusswert_KW)) / 100.0;
    r.W = double(in.Wasser_m3) * double(in.Wasser_KE);

    for (int s = 0; s < 5; ++s) {
        const double years = in.Kalk_Abschr_J[s];
        const double hours = in.Stunden[s];
        r.p[s] = years == 0.0 ? 0.0 : 100.0 / years;
        r.A[s] = r.p[s] * double(r.I) / 100.0;
        r.FY[s] = float(r.Z + r.A[s] + r.R + in.Fix_Zusatzkosten1 + in.Fix_Zusatzkosten2);
        r.FH[s] = hours == 0.0 ? 0.0 : double(r.FY[s]) / hours;
        if (maintenanceMode == 0)
            r.M[s] = in.Wartung;
        else // the percentage applies to the base price alone
            r.M[s] = hours > 0.0 ? double(in.Wartung) / 100.0 * double(in.Grundpreis) / hours : 0.0;
        r.VH[s] = r.E + r.W + r.M[s] + in.Var_Zusatzkosten1 + in.Var_Zusatzkosten2;
        r.KH[s] = hours > 0.0 ? float(double(r.FY[s]) / hours + r.VH[s]) : 0.0f;
    }
    return r;
}
