/*
 * Calculates the machine hour rates of five shift models from one set of inputs and then judges
 * whether the result can be used. Values that do not depend on the shift come first, and the loop
 * builds on them. Nothing is reported during the calculation: overflow travels on as infinity
 * until calculationProblem() finds it, so call that before using the rates.
 */
#include "masterdata/machine_hour_rates.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double singleMax = double(std::numeric_limits<float>::max());

// Single precision; a value beyond it becomes infinity of its sign, which
// calculationProblem() reports (the plain conversion would be undefined).
float single(double v)
{
    // NaN fails this comparison and passes through the conversion as NaN, which the finite checks
    // catch later.
    if (std::fabs(v) > singleMax)
        return v < 0.0 ? -std::numeric_limits<float>::infinity()
                       : std::numeric_limits<float>::infinity();
    return float(v);
}

template<typename Array> bool allFinite(const Array &values)
{
    for (const auto v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

MachineHourRates calculateMachineHourRates(const MachineCostInputs &in, int maintenanceMode)
{
    MachineHourRates r;
    // The first operand makes the whole sum double, so it is rounded once, at the end.
    r.I = single(double(in.Grundpreis) + in.Zusatz_Kosten[0] + in.Zusatz_Kosten[1] +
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
        // 8 years give 12.5 %, which on an investment of 400000 is 50000 a year. Zero years mean
        // no depreciation instead of a division by zero.
        r.p[s] = years == 0.0 ? 0.0 : 100.0 / years;
        r.A[s] = r.p[s] * double(r.I) / 100.0;
        r.FY[s] = single(r.Z + r.A[s] + r.R + in.Fix_Zusatzkosten1 + in.Fix_Zusatzkosten2);
        r.FH[s] = hours == 0.0 ? 0.0 : double(r.FY[s]) / hours;
        if (maintenanceMode == 0)
            r.M[s] = in.Wartung;
        else // the percentage applies to the base price alone
            r.M[s] = hours > 0.0 ? double(in.Wartung) / 100.0 * double(in.Grundpreis) / hours : 0.0;
        r.VH[s] = r.E + r.W + r.M[s] + in.Var_Zusatzkosten1 + in.Var_Zusatzkosten2;
        // Without positive hours the total is 0, even if VH is not. Otherwise 80000 a year over
        // 4000 hours plus variable costs of 5 gives 25.
        r.KH[s] = hours > 0.0 ? single(double(r.FY[s]) / hours + r.VH[s]) : 0.0f;
    }
    return r;
}

QString calculationProblem(const MachineCostInputs &in, const MachineHourRates &r)
{
    // Checked first because such fields were read as 0, so the rates themselves may look perfectly
    // finite.
    if (!in.outOfRange.isEmpty())
        return u"stored value beyond single precision in "_s + in.outOfRange.join(u", "_s);
    const bool finite = std::isfinite(r.I) && std::isfinite(r.Z) && std::isfinite(r.R) &&
                        std::isfinite(r.E) && std::isfinite(r.W) && allFinite(r.p) &&
                        allFinite(r.A) && allFinite(r.FY) && allFinite(r.FH) && allFinite(r.M) &&
                        allFinite(r.VH) && allFinite(r.KH);
    // A double can be finite and still exceed single precision, which the finite check alone would
    // let through.
    bool variableFits = true; // the variable costs are kept in single precision too
    for (const double v : r.VH)
        variableFits = variableFits && std::fabs(v) <= singleMax;
    if (!finite || !variableFits)
        return u"rates beyond single precision"_s;
    return {};
}
