/*
 * Checks the calculation of hourly machine rates for five shift models and the step that fills its
 * inputs from a stored record. Most tests start from the worked machine, change a few inputs, call
 * calculateMachineHourRates and compare the parts of the result. The second argument is the
 * maintenance mode: 0 takes Wartung as an amount per hour, 1 as a yearly percentage of the base
 * price. The last tests load a TableRecord, turn it into inputs with machineCostInputs and look at
 * the replacements for null and at numbers that are too large.
 */
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/table_record.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The worked machine: 100000 base price, 8 % interest, 10 years in every
// shift model, 2000/4000/6000/7000/8000 hours, everything else 0.
MachineCostInputs worked()
{
    MachineCostInputs in;
    in.Grundpreis = 100000;
    in.Zinsen = 8;
    in.Kalk_Abschr_J = {10, 10, 10, 10, 10};
    in.Stunden = {2000, 4000, 6000, 7000, 8000};
    return in;
}

} // namespace

class TestMachineHourRates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExample()
    {
        // Z is 8 % of half the base price, 50000, which gives 4000. A is 100000 over 10 years,
        // 10000 a year, so FY is 14000 in every model. Divided by the hours this gives 7 for 2000
        // hours, 3.5 for 4000 and 1.75 for 8000.
        const MachineHourRates r = calculateMachineHourRates(worked(), 0);
        QCOMPARE(r.I, 100000.0f);
        QCOMPARE(r.Z, 4000.0);
        for (int s = 0; s < 5; ++s) {
            QCOMPARE(r.p[s], 10.0);
            QCOMPARE(r.A[s], 10000.0);
            QCOMPARE(r.FY[s], 14000.0f);
            QCOMPARE(r.VH[s], 0.0);
        }
        QCOMPARE(r.FH[0], 7.0);
        QCOMPARE(r.KH[0], 7.0f);
        QCOMPARE(r.KH[1], 3.5f);
        QCOMPARE(r.KH[4], 1.75f);
    }

    void spaceCosts()
    {
        MachineCostInputs in = worked();
        in.Flaeche = 20;
        in.Miete_FE = 5;
        const MachineHourRates r = calculateMachineHourRates(in, 0);
        // The rent counts per month: 20 times 5 times 12 months is 1200 a year. It joins the fixed
        // costs, so FY grows from 14000 to 15200.
        QCOMPARE(r.R, 1200.0);
        for (int s = 0; s < 5; ++s)
            QCOMPARE(r.FY[s], 15200.0f);
    }

    void electricityAndWater()
    {
        MachineCostInputs in = worked();
        in.Stromanschlusswert_KW = 50;
        in.Stromanteil = 60;
        in.Strom_KWh = 0.2f;
        in.Wasser_m3 = 2;
        in.Wasser_KE = 1.5f;
        const MachineHourRates r = calculateMachineHourRates(in, 0);
        // 50 times 60 % times 0.2 is 6 an hour. As a float 0.2 is not exact, and QCOMPARE for
        // doubles is too strict for that error, hence the wider tolerance. The water numbers 2 and
        // 1.5 are exact, so W can be compared directly.
        QVERIFY(qAbs(r.E - 6.0) < 1e-6);
        QCOMPARE(r.W, 3.0);
        QVERIFY(qAbs(r.VH[0] - 9.0) < 1e-6);
        QCOMPARE(r.KH[0], float(7.0 + r.VH[0]));
    }

    void maintenance_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("extra");
        QTest::addColumn<double>("m1");
        QTest::addColumn<double>("m2");
        QTest::newRow("mode 0: amount per hour") << 0 << 0.0f << 5.0 << 5.0;
        // 5 % of 100000 is 5000 a year, which makes 2.5 an hour over 2000 hours and 1.25 over
        // 4000. In mode 0 the 5 is the same in every shift model.
        QTest::newRow("mode 1: percent of base price") << 1 << 0.0f << 2.5 << 1.25;
        // Additional investment items do not count for the percentage.
        QTest::newRow("mode 1 with items") << 1 << 50000.0f << 2.5 << 1.25;
    }

    void maintenance()
    {
        QFETCH(int, mode);
        QFETCH(float, extra);
        QFETCH(double, m1);
        QFETCH(double, m2);
        MachineCostInputs in = worked();
        in.Wartung = 5;
        in.Zusatz_Kosten[0] = extra;
        const MachineHourRates r = calculateMachineHourRates(in, mode);
        QCOMPARE(r.M[0], m1);
        QCOMPARE(r.M[1], m2);
        QCOMPARE(r.VH[0], m1);
    }

    void zeroRules()
    {
        MachineCostInputs in = worked();
        in.Kalk_Abschr_J[2] = 0; // no depreciation in shift model 3
        in.Stunden[3] = 0;       // no hours in shift model 4
        in.Wartung = 5;
        in.Var_Zusatzkosten1 = 1.5f;
        const MachineHourRates r0 = calculateMachineHourRates(in, 0);
        QCOMPARE(r0.p[2], 0.0);
        QCOMPARE(r0.A[2], 0.0);
        // Without depreciation the interest of 4000 is all that remains of the yearly fixed costs.
        QCOMPARE(r0.FY[2], 4000.0f);
        QCOMPARE(r0.FY[1], 14000.0f); // the others unchanged
        // With no hours there is nothing to divide by, so FH and KH are set to 0. KH is 0 even
        // though VH is not.
        QCOMPARE(r0.FH[3], 0.0);
        QCOMPARE(r0.KH[3], 0.0f);
        // The maintenance of 5 and the other variable costs of 1.5 are amounts per hour in mode 0
        // and need no division.
        QCOMPARE(r0.VH[3], 6.5); // still shown
        const MachineHourRates r1 = calculateMachineHourRates(in, 1);
        // In mode 1 maintenance is a yearly sum divided by the hours, so it becomes 0 as well and
        // 1.5 is left in VH.
        QCOMPARE(r1.M[3], 0.0);
        QCOMPARE(r1.VH[3], 1.5);
        QCOMPARE(r1.KH[3], 0.0f);
    }

    void singlePrecisionResults()
    {
        // I is single precision: 16777217 is not representable and rounds.
        MachineCostInputs in;
        // This is 2 to the power of 24. Above it neighbouring floats lie 2 apart, so adding 1
        // falls halfway and rounds back to the even number.
        in.Grundpreis = 16777216.0f;
        in.Zusatz_Kosten[0] = 1.0f;
        const MachineHourRates r = calculateMachineHourRates(in, 0);
        QCOMPARE(r.I, 16777216.0f);
        // KH keeps single precision of FY / H + VH.
        MachineCostInputs h = worked();
        h.Stunden[0] = 3000;
        const MachineHourRates rh = calculateMachineHourRates(h, 0);
        // 14000 / 3000 is 4.666..., which no binary number holds exactly, so the float in KH and
        // the double in FH differ in their last digits.
        QCOMPARE(rh.KH[0], float(14000.0 / 3000.0));
        QCOMPARE(rh.FH[0], 14000.0 / 3000.0);
    }

    // A record whose numbers or rates lie beyond single precision has no
    // usable rate; the problem names the stored fields.
    void outOfRange_data()
    {
        QTest::addColumn<QVariantHash>("stored"); // beside the worked machine's numbers
        QTest::addColumn<QStringList>("outOfRange");
        QTest::addColumn<QString>("problem"); // part of the problem, "" for none
        const QString beyond = u"rates beyond single precision"_s;
        QTest::newRow("fits") << QVariantHash{} << QStringList{} << QString();
        // 3.0e38 still lies below the largest float, about 3.4e38.
        QTest::newRow("largest single")
            << QVariantHash{{u"Grundpreis"_s, 3.0e38}} << QStringList{} << QString();
        QTest::newRow("stored base price") << QVariantHash{{u"Grundpreis"_s, 1e300}}
                                           << QStringList{u"Grundpreis"_s} << u"Grundpreis"_s;
        // The negative number shows that the size counts and not the sign.
        QTest::newRow("stored hours") << QVariantHash{{u"Stunden_3S"_s, -1e40}}
                                      << QStringList{u"Stunden_3S"_s} << u"Stunden_3S"_s;
        // Both numbers fit on their own, so outOfRange stays empty. Their sum of 6e38 does not
        // fit, and the problem is found in the results instead.
        QTest::newRow("investment sum")
            << QVariantHash{{u"Grundpreis"_s, 3.0e38}, {u"Zusatz_01_Kosten"_s, 3.0e38}}
            << QStringList{} << beyond;
        // The product is 9e76, which a double can hold but the single precision rate KH cannot.
        QTest::newRow("variable costs") << QVariantHash{{u"Strom_/_KWh"_s, 3.0e38},
                                                        {u"Stromanschlusswert_KW"_s, 3.0e38},
                                                        {u"Stromanteil_%"_s, 100.0}}
                                        << QStringList{} << beyond;
    }

    void outOfRange()
    {
        QFETCH(QVariantHash, stored);
        QFETCH(QStringList, outOfRange);
        QFETCH(QString, problem);
        QHash<QString, QVariant> values{{u"ID"_s, 1},
                                        {u"Grundpreis"_s, 100000.0},
                                        {u"Zinsen"_s, 8.0},
                                        {u"Kalk_Abschr_1S_J"_s, 10.0},
                                        {u"Stunden_1S"_s, 2000.0}};
        // insert replaces a value under the same key, so a row can override the worked numbers as
        // well as add fields.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            values.insert(it.key(), it.value());
        TableRecord record(*DatabaseSchema::table(u"Maschinenkosten"_s), u',');
        record.loadStored(1, values);
        const MachineCostInputs in = machineCostInputs(record);
        QCOMPARE(in.outOfRange, outOfRange);
        const QString found = calculationProblem(in, calculateMachineHourRates(in, 1));
        // Every string contains the empty string, so the check below cannot fail for a row that
        // expects no problem. This comparison covers those rows.
        QCOMPARE(found.isEmpty(), problem.isEmpty());
        QVERIFY2(found.contains(problem), qPrintable(found));
    }

    void nullRules()
    {
        const TableSchema *t = DatabaseSchema::table(u"Maschinenkosten"_s);
        TableRecord empty(*t, u',');
        // Every field except ID is left out and so reads as null. Names then get a replacement
        // text, 09999, Bezeichnung or a dash, and numbers become 0.
        empty.loadStored(1, {{u"ID"_s, 1}});
        const MachineCostInputs in = machineCostInputs(empty);
        QCOMPARE(in.Masch_Nr, u"09999"_s);
        QCOMPARE(in.Bezeichnung, u"Bezeichnung"_s);
        QCOMPARE(in.Zusatz_Bez[3], u"-"_s);
        QCOMPARE(in.Fix_Zusatzbezeichnung2, u"-"_s);
        QCOMPARE(in.Var_Zusatzbezeichnung1, u"-"_s);
        QCOMPARE(in.Grundpreis, 0.0f);
        QCOMPARE(in.ID, u"1"_s);
        QVERIFY(!in.Spritzgiessmaschine);
    }
};

QTEST_GUILESS_MAIN(TestMachineHourRates)
#include "tst_machine_hour_rates.moc"
