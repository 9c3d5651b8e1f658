#pragma once

#include "masterdata/machine_cost_bulk_update.h"

#include <QGroupBox>

#include <array>

struct CalcConfig;
class DialogTexts;
class GridView;
class QPushButton;

// The bulk update panel of the machine cost window (Frame3D4): grid4 with a
// row per value (14, and 15 in maintenance mode 1), a check box that selects
// the row and the value; "Übernehmen" applies, "Abbruch" hides the panel and
// forgets what was typed.
class BulkUpdatePanel : public QGroupBox
{
    Q_OBJECT

public:
    // The columns of grid4: the row's name, whether it is applied, its value.
    static constexpr int LabelColumn = 1;
    static constexpr int MarkColumn = 2;
    static constexpr int ValueColumn = 3;
    static constexpr int ColumnCount = 3;

    BulkUpdatePanel(const DialogTexts &texts, QWidget *parent = nullptr);

    // Grid4_Init and show: the rows of the maintenance mode, the values
    // remembered, rows 1 to 12 ticked.
    // The grid's font follows the user's grid font size (Schriftgroesse).
    void open(const std::array<float, MachineCostBulkUpdate::MaxRows> &values, int maintenanceMode,
              const CalcConfig &calc, int schriftgroesse = 0);

    GridView *grid() const { return m_grid; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The rows ticked and the values shown (rows the grid lacks: not ticked,
    // the value given when the panel opened).
    std::array<bool, MachineCostBulkUpdate::MaxRows> marked() const;
    std::array<float, MachineCostBulkUpdate::MaxRows> values() const;

Q_SIGNALS:
    // Apply: the panel is hidden.
    void applyRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const DialogTexts &m_texts;
    GridView *m_grid;
    QPushButton *m_apply;
    QPushButton *m_cancel;
    std::array<float, MachineCostBulkUpdate::MaxRows> m_opened{};
};
