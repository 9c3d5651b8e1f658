/*
 * Draws two rate curves over the five shift models and offers them on screen, as text for a screen
 * reader and as a picture. The constructor builds series, axes and legends once; after that
 * showRates only swaps the points and the height of the value axis. The figures are kept in the
 * two series alone, from which fullCosts and variableCosts read them back. setSeparators belongs
 * before showRates, whose spoken description is fixed text in the locale the chart has at that
 * moment.
 */
#include "windows/c301/ui/machine_rate_chart.h"

#include "grid/cell_type.h"
#include "masterdata/machine_hour_rates.h"
#include "store/dialog_texts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

MachineRateChart::MachineRateChart(const DialogTexts &texts, QWidget *parent)
    : QWidget(parent)
    , m_view(new QChartView(this))
    , m_chart(new QChart)
    , m_full(new QLineSeries)
    , m_variable(new QLineSeries)
    , m_y(new QValueAxis)
    , m_legend(new QLabel(this))
{
    setObjectName(u"RateChart"_s);
    const QString c301 = u"C301"_s;
    m_full->setName(texts.text(c301, 25) + u" /h"_s);
    m_variable->setName(texts.text(c301, 7) + u" /h"_s);
    m_full->setPointsVisible(true);
    m_variable->setPointsVisible(true);
    m_full->setPen(QPen(QColor(0, 0, 255), 2));
    m_variable->setPen(QPen(QColor(224, 112, 0), 2));
    m_chart->addSeries(m_full);
    m_chart->addSeries(m_variable);
    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The number is the category's end value; with labels on the value, label 3 stands right under
    // the points at x = 3.
    for (int s = 1; s <= 5; ++s)
        x->append(QString::number(s), s);
    // The 0.3 on either side keeps the points at 1 and 5 off the plot's edges.
    x->setRange(0.7, 5.3);
    x->setTitleText(texts.text(c301, 14));
    m_y->setLabelFormat(u"%.2f"_s);
    m_y->setMin(0);
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    // An axis can be attached only once it and the series belong to the chart, so this follows
    // addSeries and addAxis.
    for (QLineSeries *series : {m_full, m_variable}) {
        series->attachAxis(x);
        series->attachAxis(m_y);
    }
    m_chart->setTitle(texts.text(c301, 25));
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    // On screen the legend is a label below the chart: in a narrow chart its
    // entries go one below the other instead of being cut. The printout's
    // picture has the chart's own legend.
    m_chart->legend()->hide();
    m_legend->setObjectName(u"RateChartLegend"_s);
    m_legend->setWordWrap(true);
    m_legend->setAlignment(Qt::AlignCenter);
    m_legend->setTextFormat(Qt::RichText);
    QStringList entries;
    QStringList plain;
    for (const QLineSeries *series : {m_full, m_variable}) {
        QString name = series->name().toHtmlEscaped();
        // The name is escaped before its spaces become hard ones, or their ampersands would be
        // escaped too. Hard spaces let the label wrap between entries, not inside one.
        entries.append(u"<span style=\"color:%1\">\u25A0</span>&nbsp;%2"_s.arg(
            series->pen().color().name(), name.replace(u' ', u"&nbsp;"_s)));
        plain.append(series->name());
    }
    m_legend->setText(entries.join(u" &nbsp; "_s));
    m_legend->setAccessibleName(plain.join(u", "_s));
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_view->setChart(m_chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setAccessibleName(m_chart->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_legend);
}

void MachineRateChart::setSeparators(const NumberSeparators &separators)
{
    // The axis writes its numbers as a locale does: the one whose marks are
    // the grid's.
    m_decimal = separators.decimal.isNull() ? QChar(u'.') : separators.decimal;
    // Only a comma picks the German locale; every other decimal mark, a missing one included,
    // gives the English one.
    QLocale locale = m_decimal == u',' ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates);
    if (separators.thousands.isNull() || separators.thousands == u' ')
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    m_chart->setLocale(locale);
    m_chart->setLocalizeNumbers(true);
}

QLocale MachineRateChart::numberLocale() const
{
    return m_chart->localizeNumbers() ? m_chart->locale() : QLocale::c();
}

void MachineRateChart::showRates(const MachineHourRates &rates, bool hasRecord)
{
    QList<QPointF> full, variable;
    double top = 0;
    if (hasRecord) {
        for (int s = 0; s < 5; ++s) {
            full.append(QPointF(s + 1, double(rates.KH[std::size_t(s)])));
            variable.append(QPointF(s + 1, rates.VH[std::size_t(s)]));
            top = std::max({top, double(rates.KH[std::size_t(s)]), rates.VH[std::size_t(s)]});
        }
    }
    m_full->replace(full);
    m_variable->replace(variable);
    // A tenth of headroom: a highest rate of 80 gives an axis from 0 to 88. With no record or only
    // zeros it runs to 1, so the range never collapses.
    m_y->setRange(0, top > 0 ? top * 1.1 : 1.0);
    // What a screen reader reads: the points, shift model by shift model.
    QStringList points;
    // One entry reads like "1: 80.00 / 55.50", full rate first; without a record the description
    // becomes empty.
    for (qsizetype i = 0; i < full.size(); ++i)
        points.append(u"%1: %2 / %3"_s.arg(i + 1)
                          .arg(m_chart->locale().toString(full.at(i).y(), 'f', 2))
                          .arg(m_chart->locale().toString(variable.at(i).y(), 'f', 2)));
    m_view->setAccessibleDescription(points.join(u"; "_s));
}

std::array<double, 5> MachineRateChart::fullCosts() const
{
    std::array<double, 5> out{};
    const QList<QPointF> p = m_full->points();
    // With no record shown the series has no points, and all five values stay 0.
    for (qsizetype i = 0; i < p.size() && i < 5; ++i)
        out[std::size_t(i)] = p.at(i).y();
    return out;
}

std::array<double, 5> MachineRateChart::variableCosts() const
{
    std::array<double, 5> out{};
    const QList<QPointF> p = m_variable->points();
    for (qsizetype i = 0; i < p.size() && i < 5; ++i)
        out[std::size_t(i)] = p.at(i).y();
    return out;
}

QImage MachineRateChart::picture(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The chart's own legend, for this picture only.
    m_chart->legend()->show();
    // Activating the layout makes room for the legend at once, as the rendering below does not
    // wait for the event loop.
    m_chart->layout()->activate();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scene keeps its proportions: a chart of 400 x 300 in a picture of 800 x 800 fills 800 x
    // 600, and the rest stays white.
    m_chart->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)),
                             m_chart->sceneBoundingRect());
    m_chart->legend()->hide();
    m_chart->layout()->activate();
    return image;
}
