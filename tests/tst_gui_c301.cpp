/*
 * Works the C301 machine cost window from its parts: the record list, the calculation grid, the
 * rate chart and the panels for bulk update and transfer. machine() supplies records with known
 * figures, and a Fixture opens the window on a temporary data folder. The tests type into cells or
 * trigger toolbar keys and then compare what the grid, the chart, the table and the configuration
 * hold. One test sets the whole calculation against the command-line tool run on the same data.
 * Most of the expected texts are placeholders that name their own number, so a wrong text shows at
 * once.
 */
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "calcconfig/write_calc_config.h"
#include "grid/grid_model.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/record_navigator.h"
#include "kit/window_context.h"
#include "masterdata/folder_databases.h"
#include "masterdata/master_table_model.h"
#include "print/page_plan.h"
#include "print/page_renderer.h"
#include "print/print_output.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "store/user_store.h"
#include "support/cli_run.h"
#include "support/firm_db_fixture.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "support/started_program.h"
#include "windows/c301/machine_cost_sheet.h"
#include "windows/c301/ui/bulk_update_panel.h"
#include "windows/c301/ui/c301_maschinenkosten.h"
#include "windows/c301/ui/machine_rate_chart.h"
#include "windows/c301/ui/transfer_panel.h"
#include "windows/window_list.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A machine cost record: 100000 base price, 8 % interest, 10 years, hours
// 2000 … 8000, 20 m² at 5 a month, 50 kW at 60 % and 0.2 a kWh.
QHash<QString, QString> machine(const QString &number, bool injection)
{
    // Values are given as the text a user would enter, with a decimal comma. The flag injection
    // also decides the target of a transfer: SpritzgiessMaschinen1 when set, Fertigung_Maschinen
    // otherwise.
    QHash<QString, QString> m{{u"Bezeichnung"_s, u"Maschine "_s + number},
                              {u"Spritzgiessmaschine"_s, injection ? u"1"_s : u"0"_s},
                              {u"S_Kraft_KN"_s, u"800"_s},
                              {u"Grundpreis"_s, u"100000"_s},
                              {u"Zusatz_01_Bez"_s, u"Roboter"_s},
                              {u"Zusatz_01_Kosten"_s, u"20000"_s},
                              {u"Zinsen"_s, u"8"_s},
                              {u"Flaeche"_s, u"20"_s},
                              {u"Miete_/_FE"_s, u"5"_s},
                              {u"Fix_Zusatzkosten1"_s, u"1000"_s},
                              {u"Fix_Zusatzbezeichnung1"_s, u"Versicherung"_s},
                              {u"Stromanschlusswert_KW"_s, u"50"_s},
                              {u"Stromanteil_%"_s, u"60"_s},
                              {u"Strom_/_KWh"_s, u"0,2"_s},
                              {u"Wasser_m3"_s, u"0,5"_s},
                              {u"Wasser_K/E"_s, u"3"_s},
                              {u"Wartung"_s, u"2"_s},
                              {u"Var_Zusatzkosten1"_s, u"0,5"_s},
                              {u"Var_Zusatzbezeichnung1"_s, u"Öl"_s}};
    // A null number leaves the field out of the record altogether, which gives the transfer test a
    // machine without a number.
    if (!number.isNull())
        m.insert(u"Masch_Nr"_s, number);
    // Hours a year for one to five shifts. The array counts from 0 and the field names from 1,
    // hence s - 1 below.
    const char *hours[] = {"2000", "4000", "6000", "7000", "8000"};
    for (int s = 1; s <= 5; ++s) {
        m.insert(u"Kalk_Abschr_%1S_J"_s.arg(s), u"10"_s);
        m.insert(u"Stunden_%1S"_s.arg(s), QString::fromLatin1(hours[s - 1]));
    }
    return m;
}

// An open C301 on the databases of a temporary data folder.
struct Fixture
{
    // Members are initialised in this order, and databases and context use the ones above them.
    // The area follows the context, so the window in it is destroyed while the context still
    // exists.
    FirmDbFixture db;
    ConfigState config;
    ProgramState program;
    DialogTexts texts;
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Turns null when the subwindow is destroyed. The accessors below may be used only while it is
    // set.
    QPointer<QMdiSubWindow> window;

    // The mode goes into Wartungskosten. In mode 0 the field Wartung is an amount an hour; in mode
    // 1 it is a percentage of the base price a year, spread over the hours.
    explicit Fixture(int maintenanceMode = 0)
    {
        static_cast<DataPaths &>(program) = db.state;
        db.root.mkdir(u"VQ_FIRM01/firmdata"_s);
        db.root.mkdir(u"VQ_INIT/USER"_s);
        // Placeholders for the window's own texts, so that an expected label such as "8 % C301-16
        // /C301-61" shows which text stands where.
        for (int e = 1; e <= 71; ++e)
            texts.setText(u"C301"_s, e, u"C301-%1"_s.arg(e));
        for (int e = 47; e <= 50; ++e)
            texts.setText(u"A01"_s, e, u"A01-%1"_s.arg(e));
        MessageTexts::read(QString(), u".GER"_s, texts);
        config.calc.Dezimaltrennung = u","_s;
        config.calc.Tausendertrennung = u"."_s;
        // With 1 the grids use the two marks set above; with 0 they follow the user's locale.
        // Tests that need the other case change it before open().
        config.calc.SpezielleVorgabenGrids = 1;
        config.calc.WaehrungsEinheit = u"EUR"_s;
        config.calc.Wartungskosten = qint16(maintenanceMode);
        // Headings of the record list, L1 to L40. They let a test find a column by its label
        // number, such as L5 for the base price.
        config.calc.TableFieldLabelCount[14] = 40;
        for (int i = 1; i <= 40; ++i)
            config.calc.TableFieldLabels[14][i] = u"L%1"_s.arg(i);
        // The configuration is on disk before any test starts, so reread() finds a file even when
        // the window saves nothing.
        WriteCalcConfig(config.calc, program.FirmFolder);
        // The windows the chain keys lead to: C300 for back and C400 for next.
        host.openable = {u"C300"_s, u"C400"_s, EditorChain::StartMenu};
        area.resize(1400, 900);
    }

    // The area is exposed before the window is created in it, because type() relies on keyboard
    // focus.
    void open()
    {
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto *c301 = new C301_Maschinenkosten(context);
        window = c301->openIn(&area);
        QVERIFY(window);
    }
    C301_Maschinenkosten *c301() const
    {
        return qobject_cast<C301_Maschinenkosten *>(window->widget());
    }
    GridModel *sheet() const { return c301()->calculation()->gridModel(); }
    // A cell without a number gives -1, so a comparison fails with a readable value instead of
    // ending the program.
    double cell(int row, int column) const { return sheet()->number(row, column).value_or(-1); }

    // Types a text into a cell of grid5 and leaves it with Enter.
    void type(int row, int column, const QString &text)
    {
        // Rows and columns of this grid count from 1. The focus has to be on the grid before F2,
        // as the editor is then found as the widget with the focus.
        GridView *grid = c301()->calculation();
        grid->setFocus();
        grid->setActiveCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        // Selecting everything first makes the insert replace the old content and not add to it.
        line->selectAll();
        line->insert(text);
        QTest::keyClick(line, Qt::Key_Return);
        // Two rounds, so that work queued by the edit and work queued in turn by that are both
        // done before the test looks at the result.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Reads the table anew on each call, so it can be polled while a write is pending. A missing
    // record gives an empty one.
    TableRecord stored(qint64 id) const
    {
        for (const TableRecord &r : db.all(u"Maschinenkosten"_s))
            if (r.rowId() == id)
                return r;
        return {};
    }
    // Reads the configuration back from disk into a separate state. It uses a port of its own, so
    // messages while reading do not count in the test's log.
    CalcConfig reread()
    {
        ConfigState again;
        ScriptedMessagePort quiet;
        ReadCalcConfig(again.calc, program, texts, quiet);
        return again.calc;
    }
};

} // namespace

// Every test starts with a new Fixture or, for the pictures, a newly started program, so records
// and settings do not carry over from one test to the next.
class TestGuiC301 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The chart beside the calculation writes its axis with the marks of the
    // grid (here a decimal comma and a thousands point), not with its own.
    void chartUsesTheGridsNumberMarks()
    {
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        auto *chart = f.c301()->findChild<MachineRateChart *>();
        QVERIFY(chart);
        // Two decimals are asked for, so 1234.5 shows both marks at once: the point after the
        // thousands and the comma before "50".
        QCOMPARE(chart->numberLocale().toString(1234.5, 'f', 2), u"1.234,50"_s);
        // The points read out carry the same marks.
        QString points;
        // The chart describes its points in the accessible descriptions of its child widgets; they
        // are joined so that one search covers them all.
        for (const QWidget *w : chart->findChildren<QWidget *>())
            points += w->accessibleDescription();
        QVERIFY2(points.contains(QRegularExpression(u"\\d,\\d\\d"_s)), qPrintable(points));
        // The pattern wants exactly two digits after the point. A thousands group such as "1.234"
        // has three, so the word boundary keeps it from matching.
        QVERIFY2(!points.contains(QRegularExpression(u"\\d\\.\\d\\d\\b"_s)), qPrintable(points));
    }

    // On screen the legend is a label below the chart whose two entries go
    // one below the other in a narrow chart, never cut; the printout's
    // picture has the chart's own legend (its orange marker at the bottom).
    void legendWrapsOnScreenAndPrints()
    {
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        auto *chart = f.c301()->findChild<MachineRateChart *>();
        QVERIFY(chart);
        auto *legend = chart->findChild<QLabel *>(u"RateChartLegend"_s);
        QVERIFY(legend);
        QVERIFY(legend->isVisibleTo(chart));
        // At 2000 pixels both entries fit on one line, which gives the height to compare with. At
        // 120 pixels the label must grow, which shows that it wraps.
        const int oneLine = legend->heightForWidth(2000);
        QVERIFY(legend->heightForWidth(120) > oneLine);
        QVERIFY(!legend->accessibleName().isEmpty());

        const QImage picture = chart->picture(QSize(400, 300));
        bool marker = false;
        // Searches only the lowest part of the picture, from y = 300 * 85 / 100 = 255 down, and
        // stops at the first hit.
        for (int y = 300 * 85 / 100; y < 300 && !marker; ++y)
            for (int x = 0; x < 400 && !marker; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // A range and not one exact colour, since smoothed edges change the pixels: strong
                // red, green from 91 to 134 and hardly any blue.
                marker = c.red() > 200 && c.green() > 90 && c.green() < 135 && c.blue() < 40;
            }
        QVERIFY2(marker, "no legend in the printout's picture");
        QVERIFY(legend->isVisibleTo(chart)); // the screen keeps its own
    }

    // The list above the calculation shows its numbers with the grid's
    // marks, thousands included, and reads typed numbers in them.
    void listUsesTheGridsNumberMarks_data()
    {
        // Both rows mean the same numbers, 100000 and 45000.5, and differ only in the marks used
        // to show and to type them.
        QTest::addColumn<int>("special");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("special marks") << 1 << u"100.000,00"_s << u"45.000,5"_s << 45000.5;
        // Without special marks both grids take the user's (the tests' C locale).
        QTest::newRow("the user's") << 0 << u"100,000.00"_s << u"45,000.5"_s << 45000.5;
    }
    void listUsesTheGridsNumberMarks()
    {
        QFETCH(int, special);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Fixture f;
        // Overrides the fixture's setting, which has to happen before open().
        f.config.calc.SpezielleVorgabenGrids = qint16(special);
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        GridView *list = f.c301()->list();
        // The price column is found by its heading L5; -1 means that it is not in the list.
        int price = -1;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (list->model()->headerData(c, Qt::Horizontal).toString() == u"L5"_s)
                price = c;
        QVERIFY(price >= 0);
        const QModelIndex cell = list->model()->index(0, price);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        // The calculation grid shows the same price with the same marks.
        bool inGrid = false;
        for (int r = 0; r < f.sheet()->rowCount(); ++r)
            for (int c = 0; c < f.sheet()->columnCount(); ++c)
                inGrid = inGrid || f.sheet()->text(r, c).startsWith(shown.chopped(3));
        QVERIFY2(inGrid, qPrintable(shown));

        list->setFocus();
        list->setCurrentIndex(cell);
        QTest::keyClick(list, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        line->selectAll();
        line->insert(typed);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The record is the first one of a new table, so its id is 1.
        QCOMPARE(f.stored(1).value(u"Grundpreis"_s).toDouble(), stored);
    }

    // The cells of the calculation hold what the command-line tool calculates
    // for the same record.
    void calculationMatchesRates()
    {
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        // The tool works on the same data folder and record while the window is open, so both
        // calculate from the same input.
        const CliRun r = runCli({u"--data-root"_s, f.db.root.path(), u"rates"_s, u"--folder"_s,
                                 u"2"_s, u"--id"_s, QString::number(id)});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject results = r.json()
                                        .value(u"records"_s)
                                        .toArray()
                                        .first()
                                        .toObject()
                                        .value(u"results"_s)
                                        .toObject();
        // A relative tolerance that also works near zero. For an expected 0 the limit is 0.000001,
        // and for 100000 it is about 0.1.
        const auto near = [](double a, double b) {
            return std::fabs(a - b) < 1e-6 * (1 + std::fabs(b));
        };
        // A value that does not depend on the shifts stands once in the value column; the five
        // shift columns follow in the loop.
        QVERIFY(near(f.cell(11, MachineCostSheet::ValueColumn), results.value(u"I"_s).toDouble()));
        const QJsonArray shifts = results.value(u"shiftModels"_s).toArray();
        QCOMPARE(shifts.size(), 5);
        for (int s = 0; s < 5; ++s) {
            const QJsonObject m = shifts.at(s).toObject();
            const int c = MachineCostSheet::FirstShiftColumn + s;
            // Pairs of grid row and expected value. Rows 4, 8, 18 and 19 take results common to
            // all shifts, the others those of the shift model in hand. Row 7 is rounded to one
            // decimal, as the grid holds it.
            const std::pair<int, double> expected[] = {
                {4, results.value(u"Z"_s).toDouble()},
                {6, m.value(u"A"_s).toDouble()},
                {7, std::round(m.value(u"p"_s).toDouble() * 10) / 10},
                {8, results.value(u"R"_s).toDouble()},
                {11, m.value(u"FY"_s).toDouble()},
                {13, m.value(u"FH"_s).toDouble()},
                {18, results.value(u"E"_s).toDouble()},
                {19, results.value(u"W"_s).toDouble()},
                {20, m.value(u"M"_s).toDouble()},
                {23, m.value(u"VH"_s).toDouble()},
                {25, m.value(u"KH"_s).toDouble()},
            };
            // The message names row, column and both values, since the same check runs for many
            // cells.
            for (const auto &[row, value] : expected)
                QVERIFY2(near(f.cell(row, c), value),
                         qPrintable(u"row %1 column %2: %3 != %4"_s.arg(row)
                                        .arg(c)
                                        .arg(f.cell(row, c))
                                        .arg(value)));
        }
        // The chart draws the numbers of rows 25 and 23.
        for (int s = 0; s < 5; ++s) {
            // The chart counts shifts from 0, while the grid's shift columns begin at
            // FirstShiftColumn.
            QCOMPARE(f.c301()->chart()->fullCosts()[std::size_t(s)],
                     f.cell(25, MachineCostSheet::FirstShiftColumn + s));
            QCOMPARE(f.c301()->chart()->variableCosts()[std::size_t(s)],
                     f.cell(23, MachineCostSheet::FirstShiftColumn + s));
        }
        QCOMPARE(f.sheet()->text(2, MachineCostSheet::ValueColumn), u"M1"_s);
        // Cost labels are put together from the record and the texts: here the record's own name
        // for the cost, then the unit text 61.
        QCOMPARE(f.sheet()->text(9, MachineCostSheet::CostLabelColumn), u"Versicherung /C301-61"_s);
        QCOMPARE(f.sheet()->text(4, MachineCostSheet::CostLabelColumn), u"8 % C301-16 /C301-61"_s);
        QCOMPARE(f.sheet()->text(18, MachineCostSheet::CostLabelColumn), u"(60 %) C301-63:  /h"_s);
        // The second fixed cost has no name in machine(), so a dash takes its place.
        QCOMPARE(f.sheet()->text(10, MachineCostSheet::CostLabelColumn), u"- /C301-61"_s);
        QCOMPARE(f.c301()->calculationFrame()->title(), u"C301-32 | %1"_s.arg(id));
        // The list: labels of table 14, the clamping force without decimals,
        // the machine kind as a check box.
        MasterTableModel *list = f.c301()->model();
        QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), u"L1"_s);
        QCOMPARE(list->data(list->index(0, 3)).toString(), u"800"_s);
        QCOMPARE(list->data(list->index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The period in row 5 is an input of the record, while row 6 is calculated and must not be
        // edited.
        QCOMPARE(f.sheet()->isLocked(5, MachineCostSheet::FirstShiftColumn), false);
        QCOMPARE(f.sheet()->isLocked(6, MachineCostSheet::FirstShiftColumn), true);
        QCOMPARE(f.sheet()->text(25, MachineCostSheet::FirstShiftColumn).isEmpty(), false);
    }

    // Each input cell writes its own field, and the calculation follows.
    void editCodesWriteTheirField_data()
    {
        // Rows and columns are those of the calculation grid: 1 holds labels, 2 values, and 4 to 8
        // the five shift models.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("base price") << 5 << 2 << u"200000"_s << u"Grundpreis"_s << u"200000"_s;
        // Column 5 is the second shift column, so the value must land in Stunden_2S and not in the
        // field of a neighbouring shift.
        QTest::newRow("hours of two shifts")
            << 12 << 5 << u"3000"_s << u"Stunden_2S"_s << u"3000"_s;
        // Column 8 is the last shift column. The comma that was typed is stored as a decimal
        // point: 7.5.
        QTest::newRow("period of five shifts")
            << 5 << 8 << u"7,5"_s << u"Kalk_Abschr_5S_J"_s << u"7.5"_s;
        QTest::newRow("maintenance") << 23 << 2 << u"4,25"_s << u"Wartung"_s << u"4.25"_s;
        QTest::newRow("name") << 3 << 2 << u"Presse"_s << u"Bezeichnung"_s << u"Presse"_s;
        QTest::newRow("fixed cost name")
            << 16 << 1 << u"Leasing"_s << u"Fix_Zusatzbezeichnung2"_s << u"Leasing"_s;
        QTest::newRow("variable cost") << 25 << 2 << u"1,5"_s << u"Var_Zusatzkosten2"_s << u"1.5"_s;
    }
    void editCodesWriteTheirField()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        // Full cost an hour for one shift before the edit, to see whether the calculation follows.
        const double rateBefore = f.cell(25, MachineCostSheet::FirstShiftColumn);
        f.type(row, column, typed);
        // Numbers as single precision holds them, texts as they are.
        const auto storedText = [&] {
            const TableRecord r = f.stored(id);
            // Text fields are compared as text. Numbers are written with seven significant digits,
            // which turns 7.5 into "7.5" and keeps 200000 free of an exponent.
            return r.value(field).typeId() == QMetaType::QString
                       ? r.text(field)
                       : QString::number(double(r.single(field)), 'g', 7);
        };
        // Each attempt reads the table again, so a write that happens slightly later is still
        // seen.
        QTRY_COMPARE(storedText(), stored);
        QCOMPARE(f.port.log.size(), 0);
        // Other fields stay.
        QCOMPARE(f.stored(id).text(u"Masch_Nr"_s), u"M1"_s);
        // Only these two inputs must raise the cost in the first shift column. The hours and the
        // period in the other rows belong to other shifts.
        if (field == u"Grundpreis"_s || field == u"Var_Zusatzkosten2"_s) {
            QVERIFY(f.cell(25, MachineCostSheet::FirstShiftColumn) > rateBefore);
            QCOMPARE(f.c301()->chart()->fullCosts()[0],
                     f.cell(25, MachineCostSheet::FirstShiftColumn));
        }
        if (field == u"Fix_Zusatzbezeichnung2"_s) // shown in column 3 only after a recalculation
            QCOMPARE(f.sheet()->text(10, MachineCostSheet::CostLabelColumn), u"- /C301-61"_s);
    }

    // A number that is no number of the cell is refused whole, with the
    // form the cell reads, and the field keeps its value (typing "1e40" as
    // the period of two shifts once stored 140).
    void inputsRefusedWhole_data()
    {
        // All of these are typed into the depreciation period of two shifts.
        QTest::addColumn<QString>("typed");
        QTest::newRow("exponent") << u"1e40"_s;
        // Refused because of its form and not its size: as a number it would be just 100000.
        QTest::newRow("small exponent") << u"1e5"_s;
        QTest::newRow("letters") << u"abc"_s;
        QTest::newRow("two signs") << u"--1"_s;
        // Single precision would turn this number into 123456792, so it is refused and not stored
        // with other digits.
        QTest::newRow("more digits than a single keeps") << u"123456789"_s;
    }
    void inputsRefusedWhole()
    {
        QFETCH(QString, typed);
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        // Read before typing, so the comparison shows that nothing was written, not even a part of
        // the input.
        const float before = f.stored(id).single(u"Kalk_Abschr_2S_J"_s);
        f.type(5, MachineCostSheet::FirstShiftColumn + 1, typed);
        QTRY_COMPARE(f.port.messages(), 1);
        // The message must quote the text as it was typed.
        QVERIFY2(f.port.log.at(0).text.contains(typed), qPrintable(f.port.log.at(0).text));
        QCOMPARE(f.stored(id).single(u"Kalk_Abschr_2S_J"_s), before);
    }

    // A field another workstation changed after this window read the record
    // is reported, kept and shown; a record it deleted is reported, not made anew.
    void changedOrDeletedElsewhere_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("name changed elsewhere") << false;
        QTest::newRow("record deleted elsewhere") << true;
    }
    void changedOrDeletedElsewhere()
    {
        QFETCH(bool, deleted);
        Fixture f;
        const qint64 id = f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.db.add(u"Maschinenkosten"_s, machine(u"M2"_s, true));
        f.open();
        // Makes sure that the record changed below is the one the window has read.
        QCOMPARE(f.c301()->sheet().in.ID, QString::number(id));
        // A second connection plays the other workstation. The update has no condition, so both
        // records get the name "dort"; the deletion removes only the current one.
        const DbError other = f.db.master()->exec(
            deleted ? u"DELETE FROM \"Maschinenkosten\" WHERE \"ID\" = %1"_s.arg(id)
                    : u"UPDATE \"Maschinenkosten\" SET \"Bezeichnung\" = 'dort'"_s);
        QVERIFY(other.ok());
        f.type(3, MachineCostSheet::ValueColumn, u"hier"_s);
        // The conflict is noticed when the window writes its own value, so the message comes only
        // after typing.
        QTRY_COMPARE(f.port.log.size(), 1);
        QCOMPARE(f.port.log.first().text,
                 MessageTexts::text(f.texts, deleted ? MessageTexts::RecordDeletedElsewhere
                                                     : MessageTexts::ValueChangedElsewhere));
        const QList<TableRecord> all = f.db.all(u"Maschinenkosten"_s);
        // A deleted record must not come back through the write, so one record is left. A changed
        // one keeps the other workstation's text and not "hier".
        QCOMPARE(all.size(), deleted ? 1 : 2);
        QCOMPARE(all.first().text(u"Bezeichnung"_s), deleted ? u"Maschine M2"_s : u"dort"_s);
        // The grid shows what the table now holds. After the deletion this is the next record, M2.
        QCOMPARE(f.sheet()->text(3, MachineCostSheet::ValueColumn),
                 all.first().text(u"Bezeichnung"_s));
        // The counter shows the position and, in brackets, the number of records.
        QCOMPARE(f.c301()->navigator()->counterText(), deleted ? u"1 (1)"_s : u"1 (2)"_s);
    }

    // A machine number changed in the grid moves the record in the list and
    // keeps it the current record.
    void machineNumberKeepsRecordCurrent()
    {
        Fixture f;
        const qint64 a = f.db.add(u"Maschinenkosten"_s, machine(u"A1"_s, true));
        f.db.add(u"Maschinenkosten"_s, machine(u"B1"_s, true));
        f.db.add(u"Maschinenkosten"_s, machine(u"C1"_s, false));
        f.open();
        QCOMPARE(f.c301()->currentRow(), 0);
        // "Z9" sorts after B1 and C1, so the record moves from row 0 to row 2.
        f.type(2, MachineCostSheet::ValueColumn, u"Z9"_s);
        QTRY_COMPARE(f.c301()->currentRow(), 2);
        QCOMPARE(f.c301()->list()->currentIndex().row(), 2);
        // The same id after the move proves that the window followed the record and did not stay
        // on the row.
        QCOMPARE(f.c301()->sheet().in.ID, QString::number(a));
        QCOMPARE(f.sheet()->text(2, MachineCostSheet::ValueColumn), u"Z9"_s);
        QCOMPARE(f.c301()->navigator()->counterText(), u"3 (3)"_s);
    }

    // An empty table gets the record "09999"; a new record sorts first and
    // shows the texts of an empty record; delete asks first.
    void emptyTableNewAndDelete()
    {
        Fixture f;
        // Nothing is added before opening, so the window has to create the first record itself.
        f.open();
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 1);
        QCOMPARE(f.sheet()->text(2, MachineCostSheet::ValueColumn), u"09999"_s);
        // Added past the window, through the fixture. The next reading of the list picks it up,
        // which gives three records after DSNew.
        f.db.add(u"Maschinenkosten"_s, machine(u"M2"_s, false));
        f.c301()->handleKey(u"DSNew"_s);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 3);
        // The new record has no machine number in the table and sorts before the others. The
        // "09999" in the grid is only shown for it.
        QCOMPARE(f.c301()->currentRow(), 0);
        QCOMPARE(f.sheet()->text(2, MachineCostSheet::ValueColumn), u"09999"_s);
        QCOMPARE(f.sheet()->text(3, MachineCostSheet::ValueColumn), u"Bezeichnung"_s);
        QCOMPARE(f.sheet()->text(7, MachineCostSheet::LabelColumn), u"-"_s);
        // Leaving the shown number unchanged writes nothing.
        f.type(2, MachineCostSheet::ValueColumn, u"09999"_s);
        // Sorted by machine number, the new record comes first. Its number is still null, so the
        // shown "09999" was not taken for an input.
        QVERIFY(f.db.all(u"Maschinenkosten"_s, u"Masch_Nr"_s).first().isNull(u"Masch_Nr"_s));

        f.port.answers = {MessagePort::Answer::No};
        f.c301()->handleKey(u"DSDel"_s);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 3);
        // Row 2 is the last of the three, M2. After its deletion the window has to fall back to
        // the new last row, 1.
        f.c301()->makeCurrent(2);
        f.port.answers = {MessagePort::Answer::Yes};
        f.c301()->handleKey(u"DSDel"_s);
        QCOMPARE(f.db.all(u"Maschinenkosten"_s).size(), 2);
        QCOMPARE(f.c301()->currentRow(), 1);
        // One question for each of the two delete commands, whether it was answered Yes or No.
        QCOMPARE(f.port.questions(), 2);
        // The column widths of the list have been stored along the way.
        QVERIFY(f.config.layout.TabellenLayoutBreite[16][1] > 0);
    }

    // Transfer of all records with an empty machine number in the middle:
    // the others are transferred, the message says one was skipped.
    void transferSingleAndAll()
    {
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, machine(u"A"_s, true));
        // Marked as an injection machine, so its absence has to show in the first of the two
        // messages.
        f.db.add(u"Maschinenkosten"_s, machine(QString(), true));
        f.db.add(u"Maschinenkosten"_s, machine(u"C"_s, true));
        f.db.add(u"Maschinenkosten"_s, machine(u"B"_s, false));
        f.open();
        f.c301()->handleKey(u"MTransfer"_s);
        QVERIFY(f.c301()->transferPanel()->isVisible());
        // Chosen before OK, since the option decides between the current record and all of them.
        f.c301()->transferPanel()->allOption()->setChecked(true);
        f.c301()->transferPanel()->okButton()->click();
        QVERIFY(!f.c301()->transferPanel()->isVisible());
        // One message for each target table: first the injection machines A and C, then the other
        // machine B.
        QCOMPARE(f.port.messages(), 2);
        QVERIFY2(f.port.log.at(0).text.startsWith(u"2 C301-50"_s),
                 qPrintable(f.port.log.at(0).text));
        QVERIFY2(f.port.log.at(0).text.contains(
                     MessageTexts::builtIn(MessageTexts::RecordsWithoutNumber, u".GER"_s).arg(1)),
                 qPrintable(f.port.log.at(0).text));
        QVERIFY(f.port.log.at(1).text.startsWith(u"1 C301-50"_s));
        QCOMPARE(f.db.all(u"SpritzgiessMaschinen1"_s).size(), 2);
        // B is the only record that is not an injection machine.
        QCOMPARE(f.db.all(u"Fertigung_Maschinen"_s).size(), 1);

        // Single: the current record (the one without a number) adds nothing.
        f.port.log.clear();
        // In the list the record without a number comes first, followed by A, B and C, so row 3 is
        // "C".
        f.c301()->makeCurrent(3); // "C"
        f.c301()->transfer(false);
        QCOMPARE(f.port.messages(), 2);
        QVERIFY(f.port.log.at(0).text.startsWith(u"1 C301-50"_s));
        // Both messages appear for a single record as well; the table it does not belong to
        // reports 0.
        QVERIFY(f.port.log.at(1).text.startsWith(u"0 C301-50"_s));
        // "C" had been transferred before, so a second transfer must not leave it there twice.
        QCOMPARE(f.db.all(u"SpritzgiessMaschinen1"_s).size(), 2);
    }

    // The bulk update grid takes the user's grid font size, as the
    // calculation grid does (it once stayed at 8 points).
    void bulkUpdateFollowsTheFontSize()
    {
        Fixture f(0);
        // Has to be set before the window and its panels are built. The value is a step and not a
        // point size: step 2 is expected to give 12 points.
        f.config.layout.Schriftgroesse = 2;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        f.c301()->handleKey(u"MAuto"_s);
        const GridModel *grid = f.c301()->bulkUpdatePanel()->grid()->gridModel();
        // Model indexes count from 0 and the grid's column constants from 1, hence the - 1.
        const QFont font =
            grid->data(grid->index(0, BulkUpdatePanel::ValueColumn - 1), Qt::FontRole)
                .value<QFont>();
        QCOMPARE(font.pointSize(), 12);
    }

    // The bulk update panel: 14 rows (15 in mode 1), rows 1 … 12 ticked;
    // one row applied changes that field in every record.
    void bulkUpdateOfOneRow_data()
    {
        // Mode 1 has one row more, and it is not ticked at the start either.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::newRow("mode 0") << 0 << 14;
        QTest::newRow("mode 1") << 1 << 15;
    }
    void bulkUpdateOfOneRow()
    {
        QFETCH(int, mode);
        QFETCH(int, rows);
        Fixture f(mode);
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.db.add(u"Maschinenkosten"_s, machine(u"M2"_s, false));
        f.open();
        f.c301()->handleKey(u"MAuto"_s);
        BulkUpdatePanel *panel = f.c301()->bulkUpdatePanel();
        QVERIFY(panel->isVisible());
        GridModel *grid = panel->grid()->gridModel();
        QCOMPARE(grid->rowCount(), rows);
        for (int r = 1; r <= rows; ++r)
            QCOMPARE(grid->isChecked(r, BulkUpdatePanel::MarkColumn), r <= 12);
        // Leaves only row 14 ticked, so that a change in any other field could come only from a
        // row that should have been skipped.
        for (int r = 1; r <= rows; ++r)
            grid->setChecked(r, BulkUpdatePanel::MarkColumn, r == 14);
        // Row 14 holds the price of electricity a kWh, as the check of Strom_/_KWh below shows.
        grid->setValue(14, BulkUpdatePanel::ValueColumn, 0.3);
        panel->applyButton()->click();
        QCOMPARE(f.port.messages(), 1);
        // The message begins with the number of records changed, whatever kind of machine they
        // are.
        QVERIFY2(f.port.log.first().text.startsWith(u"2 C301-27"_s),
                 qPrintable(f.port.log.first().text));
        for (const TableRecord &r : f.db.all(u"Maschinenkosten"_s)) {
            QCOMPARE(r.single(u"Strom_/_KWh"_s), 0.3f);
            // A field whose row was not ticked keeps the value from machine().
            QCOMPARE(r.single(u"Stunden_1S"_s), 2000.0f);
        }
        // The calculation shows the new electricity cost at once: 60 % of 50 kW at 0.3.
        QVERIFY(std::fabs(f.cell(18, MachineCostSheet::FirstShiftColumn) - 9.0) < 1e-4);
        // The entered value is remembered in the layout configuration, with the panel's row as its
        // index.
        QCOMPARE(f.config.layout.C310Autowerte[14], 0.3f);
    }

    // The maintenance key asks; No leaves the mode, the key and file 03, Yes
    // switches the mode, the label of row 23 and writes file 03.
    void maintenanceSwitch_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void maintenanceSwitch()
    {
        QFETCH(bool, yes);
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        QCOMPARE(f.sheet()->text(23, MachineCostSheet::LabelColumn), u"L36 /h"_s);
        // Mode 0: the 2 entered as Wartung is used directly as the cost an hour.
        QCOMPARE(f.cell(20, MachineCostSheet::FirstShiftColumn), 2.0);
        // The answer has to be ready before trigger(), which asks at once.
        f.port.answers = {yes ? MessagePort::Answer::Yes : MessagePort::Answer::No};
        QAction *key = f.c301()->toolbar()->button(u"WProzentEin"_s);
        // Triggering a checkable action flips its check mark first. After No the window has to set
        // it back, which is why the mark is compared with the answer.
        key->trigger();
        QCOMPARE(f.port.questions(), 1);
        QCOMPARE(f.port.log.first().text, u"C301-70\nC301-71"_s);
        QCOMPARE(f.port.log.first().title, u"VARENO-C301-49"_s);
        QCOMPARE(key->isChecked(), yes);
        QCOMPARE(f.config.calc.Wartungskosten, qint16(yes ? 1 : 0));
        // Looks at the file and not only at the state in memory. For No it must still hold the 0
        // written by the fixture.
        QCOMPARE(f.reread().Wartungskosten, qint16(yes ? 1 : 0));
        QCOMPARE(f.sheet()->text(23, MachineCostSheet::LabelColumn),
                 yes ? u"L36 (% C301-68/C301-69)"_s : u"L36 /h"_s);
        // 2 % of 100000 a year over 2000 hours in mode 1.
        QCOMPARE(f.cell(20, MachineCostSheet::FirstShiftColumn), yes ? 1.0 : 2.0);
    }

    // Print and export keys of the list and of the calculation.
    void printAndExport_data()
    {
        // Each row pairs a print key with an export key of the same source. One row is the single
        // record of the list, and 25 are the rows of the calculation grid.
        QTest::addColumn<QString>("printKey");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("exportKey");
        QTest::addColumn<QString>("file");
        QTest::newRow("list") << u"Print_Preview"_s << u"Stammdaten_Maschinen"_s << 1 << u"EXCEL"_s
                              << u"Stammdaten_Maschinenkosten.xls"_s;
        QTest::newRow("calculation") << u"Print_Preview_Grid5"_s << u"Stammdaten_Maschinen_Detail"_s
                                     << 25 << u"EXCEL_Grid5"_s << u"Stammdaten C301-1.xls"_s;
        QTest::newRow("list, .xlsx") << u"Print_Preview"_s << u"Stammdaten_Maschinen"_s << 1
                                     << u"EXCEL_xlsx"_s << u"Stammdaten_Maschinenkosten.xlsx"_s;
        QTest::newRow("calculation, .xlsx")
            << u"Print_Preview_Grid5"_s << u"Stammdaten_Maschinen_Detail"_s << 25
            << u"EXCEL_Grid5_xlsx"_s << u"Stammdaten C301-1.xlsx"_s;
    }
    void printAndExport()
    {
        QFETCH(QString, printKey);
        QFETCH(QString, source);
        QFETCH(int, rows);
        QFETCH(QString, exportKey);
        QFETCH(QString, file);
        Fixture f;
        // Set before opening, so the window finds printing available.
        f.host.printable = true;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        QVERIFY(f.c301()->handleKey(printKey));
        QCOMPARE(f.host.printed.size(), 1);
        const PrintSource printed = f.host.printed.first();
        QCOMPARE(printed.printKey, source);
        QCOMPARE(printed.grid->rowCount(), rows);
        // Both sources are wide tables and print across the page.
        QCOMPARE(printed.settings->orientation, PageOrientation::Landscape);
        QVERIFY(printed.settings->jobName.startsWith(u"VARENO®-Software_Setup_"_s));
        QVERIFY(f.c301()->handleKey(exportKey));
        // Exports go into the firm's export folder, which the fixture does not create.
        QVERIFY(QFile::exists(f.db.root.file(u"VQ_FIRM01/export/"_s + file)));
        QCOMPARE(f.port.log.last().title, u"ZUNTAR-Hinweis"_s);
    }

    // The calculation prints with the chart of its rates below the grid
    // (the printout once had no chart: the pages drew no pictures).
    void calculationPrintsTheChart()
    {
        Fixture f;
        f.host.printable = true;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        QVERIFY(f.c301()->handleKey(u"Print_Preview_Grid5"_s));
        QCOMPARE(f.host.printed.size(), 1);
        // The picture travels in the print settings, next to the grid, and the page plan finds a
        // place for it.
        const PrintSource &printed = f.host.printed.first();
        QVERIFY(!printed.settings->picture.isNull());
        const PagePlan plan =
            PagePlan::build(*printed.grid, *printed.settings, PrintOutput::A4Twips);
        QVERIFY(plan.picturePage() >= 1 && plan.picturePage() <= plan.pageCount());
        const QRect at = plan.pictureTwips();
        // In twips, 1440 to the inch: the picture must be wider than one inch and higher than half
        // an inch.
        QVERIFY(at.width() > 1440 && at.height() > 720);
        // The page shows it: the picture's place is not blank.
        QImage page(plan.pageTwips() / 20, QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled with white before pixels are
        // counted. A point is 20 twips, so at 72 dots an inch one pixel of the page is one point.
        page.fill(Qt::white);
        {
            // The block ends the painter before the pixels of the image are read.
            QPainter painter(&page);
            PageRenderer(*printed.grid, plan).render(painter, plan.picturePage(), 72);
        }
        // The picture's place on the same scale as the page image, again 20 twips to a pixel.
        const QRect inPoints(at.topLeft() / 20, at.size() / 20);
        int inked = 0;
        // Tests every second pixel in both directions, which is enough to tell a drawn chart from
        // a blank area.
        for (int y = inPoints.top(); y <= inPoints.bottom(); y += 2)
            for (int x = inPoints.left(); x <= inPoints.right(); x += 2)
                inked += page.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY2(inked > 50, qPrintable(QString::number(inked)));
        // With the folder set, the picture's page and page 1 are also saved for a look by eye; the
        // test itself does not need them.
        const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            page.save(QDir(dir).filePath(u"c301_calculation_print.png"_s));
            QImage first(plan.pageTwips() / 20, QImage::Format_RGB32);
            first.fill(Qt::white);
            QPainter painter(&first);
            PageRenderer(*printed.grid, plan).render(painter, 1, 72);
            first.save(QDir(dir).filePath(u"c301_calculation_print_1.png"_s));
        }
    }

    void toolbarAndChainKeys()
    {
        Fixture f;
        f.db.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        f.open();
        for (QAction *a : f.c301()->toolbar()->actions())
            if (!a->isSeparator() && !a->data().toString().isEmpty())
                QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->data().toString()));
        // The key is enabled because the fixture's host can open C400.
        QVERIFY(f.c301()->toolbar()->button(u"next"_s)->isEnabled());
        // The cells of the calculation are visible to a screen reader.
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f.c301()->calculation());
        QVERIFY(grid && grid->tableInterface());
        // Accessible cells count from 0 and the grid from 1, so this is row 2, column 2: the
        // machine number.
        QAccessibleInterface *cell = grid->tableInterface()->cellAt(1, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), u"M1"_s);
        // Tab steps from the machine number to the next input the user may change.
        f.c301()->calculation()->setFocus();
        // Starts on the machine number; Tab must land on the name in the row below and not on a
        // locked shift cell to the right.
        f.c301()->calculation()->setActiveCell(2, MachineCostSheet::ValueColumn);
        QTest::keyClick(f.c301()->calculation(), Qt::Key_Tab);
        QCOMPARE(f.c301()->calculation()->activeRow(), 3);
        QCOMPARE(f.c301()->calculation()->activeColumn(), 2);
        f.c301()->handleKey(u"back"_s);
        // The window goes away through the event loop, so the test waits for the pointer to become
        // null.
        QTRY_VERIFY(!f.window);
        QCOMPARE(f.host.opened.size(), 1);
        // C300 is opened with argument 1, the slot of the table SpritzgiessMaschinen1.
        QCOMPARE(f.host.opened.first(), (RecordingWindowHost::Opened{u"C300"_s, 1}));
        QCOMPARE(f.host.menuLocks, (QList<bool>{true, false}));
    }

    // Pictures of the window for a look by eye: run with FT_SCREENSHOT_DIR set
    // and a display (xcb), in both languages, on the installed data root.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("FT_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("FT_SCREENSHOT_DIR not set");
        for (const QString &lang : {u"GER"_s, u"ENG"_s}) {
            // Uses the whole program and not the Fixture. The data root has to be installed before
            // start(), and the sign-in, which also sets the language, comes before a window can be
            // opened.
            StartedProgram p;
            p.installDataRoot();
            p.start();
            p.signIn(lang);
            p.form->resize(1600, 1000);
            p.form->openWindow(u"C301"_s);
            // Time for layout and painting before the picture is taken.
            QTest::qWait(300);
            p.form->grab().save(QDir(dir).filePath(u"c301_"_s + lang + u".png"_s));
            auto *c301 = p.form->findChild<C301_Maschinenkosten *>();
            QVERIFY(c301);
            c301->handleKey(u"MAuto"_s);
            QTest::qWait(200);
            p.form->grab().save(QDir(dir).filePath(u"c301_bulk_"_s + lang + u".png"_s));
            // Closes the bulk update panel first, so that the next picture shows the transfer
            // panel alone.
            c301->bulkUpdatePanel()->cancelButton()->click();
            c301->handleKey(u"MTransfer"_s);
            QTest::qWait(200);
            p.form->grab().save(QDir(dir).filePath(u"c301_transfer_"_s + lang + u".png"_s));
        }
    }
};

// Brings main() and the QApplication; the moc output follows because the class is declared in a
// source file.
QTEST_MAIN(TestGuiC301)
#include "tst_gui_c301.moc"
