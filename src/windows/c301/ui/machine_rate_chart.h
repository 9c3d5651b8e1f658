#pragma once

#include <QLocale>
#include <QWidget>

#include <array>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QValueAxis;
class DialogTexts;
struct MachineHourRates;
struct NumberSeparators;

// The full and the variable cost per hour of the current machine over the
// five shift models, beside the calculation grid: the numbers of rows 25 and
// 23 of the grid, drawn again after every recalculation.
class MachineRateChart : public QWidget
{
    Q_OBJECT

public:
    MachineRateChart(const DialogTexts &texts, QWidget *parent = nullptr);

    // The decimal and thousands marks of the axis and of the points read
    // out: those of the calculation grid beside it.
    void setSeparators(const NumberSeparators &separators);
    // The locale the axis writes its numbers with; null when it writes them
    // as the C locale does.
    QLocale numberLocale() const;
    // The rates of the shift models 1 … 5; no record: an empty chart.
    void showRates(const MachineHourRates &rates, bool hasRecord);
    // The points drawn: full cost (KH) and variable cost (VH) per shift model.
    std::array<double, 5> fullCosts() const;
    std::array<double, 5> variableCosts() const;

    QChartView *view() const { return m_view; }
    // The chart as a picture of the given size, for the printout.
    QImage picture(const QSize &size) const;

private:
    QChartView *m_view;
    QChart *m_chart;
    QLineSeries *m_full;
    QLineSeries *m_variable;
    QValueAxis *m_y;
    QLabel *m_legend;
    QChar m_decimal = u'.';
};
