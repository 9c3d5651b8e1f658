#pragma once

#include "masterdata/machine_cost_inputs.h"

#include <QString>

#include <array>

// The results of the machine hour rate calculation for the five shift models
// (index 0 = one shift). I, FY and KH are single precision, as the
// calculation program keeps them; everything else is double precision.
struct MachineHourRates
{
    float I = 0;                // total investment
    double Z = 0;               // interest per year
    std::array<double, 5> p{};  // depreciation rate, % per year
    std::array<double, 5> A{};  // depreciation per year
    double R = 0;               // space costs per year
    std::array<float, 5> FY{};  // fixed costs per year
    std::array<double, 5> FH{}; // fixed costs per hour
    double E = 0;               // electricity per hour
    double W = 0;               // water per hour
    std::array<double, 5> M{};  // maintenance per hour
    std::array<double, 5> VH{}; // variable costs per hour
    std::array<float, 5> KH{};  // full cost per hour: the machine hour rate
};

// maintenanceMode is Wartungskosten: 0 = Wartung is an amount per hour,
// 1 = a percentage per year of the base price.
MachineHourRates calculateMachineHourRates(const MachineCostInputs &in, int maintenanceMode);

// Why the rates of a record cannot be used, empty when they can: a stored
// input or a result lies beyond single precision, in which the record and
// the machine tables keep their numbers.
QString calculationProblem(const MachineCostInputs &in, const MachineHourRates &rates);
