/*
 * Shows a grid with one row per value, each with a check box and a number, and hands the ticks and
 * numbers to its owner. A call to open sizes and fills the grid for a maintenance mode; the apply
 * key hides the panel and emits applyRequested, after which the owner reads marked and values.
 * Both read the grid's model, which keeps its cells while the panel is hidden. The values given to
 * open stay in m_opened and stand in where a cell yields no number.
 */
#include "windows/c301/ui/bulk_update_panel.h"

#include "calcconfig/calc_config.h"
#include "grid/grid_conventions.h"
#include "grid/grid_model.h"
#include "kit/grid_view.h"
#include "store/dialog_texts.h"
#include "store/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace MachineCostBulkUpdate;

BulkUpdatePanel::BulkUpdatePanel(const DialogTexts &texts, QWidget *parent)
    : QGroupBox(texts.text(u"C301"_s, 8), parent)
    , m_texts(texts)
    , m_grid(new GridView(this))
    , m_apply(new QPushButton(texts.text(u"C301"_s, 13), this))
    , m_cancel(new QPushButton(u"Abbruch"_s, this))
{
    setObjectName(u"Frame3D4"_s);
    setAccessibleName(title());
    setAutoFillBackground(true);
    m_grid->setObjectName(u"grid4"_s);
    m_grid->setAccessibleName(u"grid4"_s);
    m_grid->setColumnHeadersVisible(false);
    m_grid->setRowHeadersVisible(false);
    m_grid->setTabToEditableCells(true);
    m_apply->setObjectName(u"Com_Aktualisieren"_s);
    m_apply->setToolTip(texts.text(u"C301"_s, 12));
    m_apply->setAccessibleDescription(m_apply->toolTip());
    m_cancel->setObjectName(u"Com_Back_Aktuell"_s);
    m_cancel->setToolTip(texts.text(u"C301"_s, 11));
    m_cancel->setAccessibleDescription(m_cancel->toolTip());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto *keys = new QHBoxLayout;
    keys->addStretch(1);
    keys->addWidget(m_apply);
    keys->addWidget(m_cancel);
    layout->addLayout(keys);

    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_grid->isEditing())
            m_grid->setFocus(); // the typed value is taken first
        // Hidden before the signal goes out, so the slot, which may run for a while and show its
        // own messages, does not have the panel standing over the window.
        hide();
        Q_EMIT applyRequested();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void BulkUpdatePanel::open(const std::array<float, MaxRows> &values, int maintenanceMode,
                           const CalcConfig &calc, int schriftgroesse)
{
    m_opened = values;
    GridModel &model = *m_grid->gridModel();
    const int n = rowCount(maintenanceMode);
    model.setSize(n, ColumnCount);
    model.setDefaultFont(GridConventions::font(schriftgroesse));
    model.setNumberSeparators(GridConventions::separators(
        calc.SpezielleVorgabenGrids == 1, calc.Dezimaltrennung, calc.Tausendertrennung));
    const QColor orange(255, 224, 192);
    for (int r = 1; r <= n; ++r) {
        const Row &row = rows()[std::size_t(r - 1)];
        model.setCellType(r, LabelColumn, CellType::staticText());
        model.setValue(r, LabelColumn, rowLabel(r, m_texts, calc.WaehrungsAnzeige));
        model.setLocked(r, LabelColumn, true);
        model.setBackground(r, LabelColumn, orange);
        model.setCellType(r, MarkColumn, CellType::checkBox());
        model.setChecked(r, MarkColumn, row.checkedAtStart);
        model.setBackground(r, MarkColumn, orange);
        model.setCellType(r, ValueColumn,
                          CellType::number(row.decimals, row.thousands).forSingleField());
        // The value as single precision holds it: 3.4, not 3.4000000953.
        model.setValue(r, ValueColumn,
                       QString::number(double(values[std::size_t(r - 1)]), 'g', 7).toDouble());
        model.setBackground(r, ValueColumn, Qt::white);
    }
    m_grid->fitRowHeight();
    // The grid asks for the height of its rows plus the frame above and below: 14 rows of 20
    // pixels with a frame of 1 give 282.
    const int rowsHeight = n * m_grid->verticalHeader()->defaultSectionSize();
    m_grid->setMinimumHeight(rowsHeight + 2 * m_grid->frameWidth());
    // A panel narrower than 7000 twips is widened to that, a wider one keeps its width. The height
    // follows the size hint, which takes in the minimum height just set.
    resize(qMax(width(), Twips::toPixels(7000)), sizeHint().height());
    show();
    raise();
    m_grid->setActiveCell(1, ValueColumn);
    m_grid->setFocus(Qt::OtherFocusReason);
}

std::array<bool, MaxRows> BulkUpdatePanel::marked() const
{
    std::array<bool, MaxRows> out{};
    const GridModel &model = *m_grid->gridModel();
    // Both limits count: a grid with fewer rows than MaxRows leaves the remaining entries false,
    // and a larger one must not write past the array.
    for (int r = 1; r <= model.rowCount() && r <= MaxRows; ++r)
        out[std::size_t(r - 1)] = model.isChecked(r, MarkColumn);
    return out;
}

std::array<float, MaxRows> BulkUpdatePanel::values() const
{
    std::array<float, MaxRows> out = m_opened;
    const GridModel &model = *m_grid->gridModel();
    // An emptied cell therefore gives back the value the panel was opened with, not 0.
    for (int r = 1; r <= model.rowCount() && r <= MaxRows; ++r)
        if (const auto v = model.number(r, ValueColumn))
            out[std::size_t(r - 1)] = float(*v);
    return out;
}

void BulkUpdatePanel::keyPressEvent(QKeyEvent *event)
{
    // During a cell edit Escape goes on to the base class and the panel stays open; otherwise it
    // acts like a click on the cancel key.
    if (event->key() == Qt::Key_Escape && !m_grid->isEditing()) {
        m_cancel->click();
        return;
    }
    QGroupBox::keyPressEvent(event);
}

// Columns of 0.7, 0.1 and 0.2 of the grid's width less 150 twips.
void BulkUpdatePanel::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    m_grid->setColumnShares(150, {0.7, 0.1, 0.2});
}
