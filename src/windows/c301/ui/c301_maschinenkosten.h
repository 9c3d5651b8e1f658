#pragma once

#include "grid/print_source.h"
#include "kit/master_table_view.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "masterdata/table_record.h"
#include "windows/c301/machine_cost_sheet.h"

#include <QWidget>

#include <memory>

struct WindowContext;
class BulkUpdatePanel;
class DatabaseConnection;
class EditorToolbar;
class GridView;
class MachineRateChart;
class MasterTableModel;
class QGroupBox;
class QMdiArea;
class QMdiSubWindow;
class RecordNavigator;
class TransferPanel;

// C301: the machine cost records. The list of the records (grid3, bound to
// the table Maschinenkosten: an edit is written at once) above the
// calculation grid (grid5) of the current record, whose input cells write
// their one field when changed and recalculate the machine hour rates of the
// five shift models. The toolbar walks the records, adds and deletes them,
// prints and exports the list and the calculation, opens the bulk update and
// the transfer of the rates into the machine tables, and switches how
// maintenance is entered.
class C301_Maschinenkosten : public QWidget
{
    Q_OBJECT

public:
    explicit C301_Maschinenkosten(WindowContext &context, QWidget *parent = nullptr);
    ~C301_Maschinenkosten() override;

    // Shows the window maximised as a sub-window of the area: menus locked,
    // the list (an empty table first gets the record "09999"), the first
    // record loaded and calculated.
    QMdiSubWindow *openIn(QMdiArea *area);

    EditorToolbar *toolbar() const { return m_view->toolbar(); }
    GridView *list() const { return m_list; }
    GridView *calculation() const { return m_calculation; }
    MasterTableModel *model() const { return m_model; }
    RecordNavigator *navigator() const { return m_view->navigator(); }
    QGroupBox *calculationFrame() const { return m_frame; }
    MachineRateChart *chart() const { return m_chart; }
    TransferPanel *transferPanel() const { return m_transfer; }
    BulkUpdatePanel *bulkUpdatePanel() const { return m_bulk; }
    const MachineCostSheet::Sheet &sheet() const { return m_sheet; }

    // The row of the current record in the list (0-based; -1 none).
    int currentRow() const { return m_currentRow; }
    // Makes a row of the list current: selected, visible, loaded and calculated.
    void makeCurrent(int row);

    // A toolbar key; false when the window has no such key.
    bool handleKey(const QString &key);

    // RecordNew and RecordDel.
    void recordNew();
    void recordDel();
    // Ctrl+Z and Ctrl+Y: the window's last edit taken back, the last edit
    // taken back written again, each only where the field still holds what
    // the step found; a value another workstation wrote since is named and kept.
    void undoEdit();
    void redoEdit();
    // The transfer in mode "single" (the current record) or "all".
    void transfer(bool all);
    // Apply of the bulk update panel.
    void applyBulkUpdate();
    // The maintenance mode key: asks, and switches on Yes.
    void switchMaintenanceMode();
    void switchColumnSizing();

    PrintSource listPrintSource() const;
    PrintSource calculationPrintSource() const;
    // The chart of the rates as a picture for the printout.
    QImage chartPicture() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void giveGridItsRoom();
    void buildToolbar();
    void addShortcuts();
    void buildCalculation();
    void loadCurrent();
    void showSheet();
    void updateCounter();
    void onCalculationEdited(int row, int column);
    void onCalculationLeft(int row, int column);
    void reloadListKeeping(qint64 rowId);
    void stepEdits(bool undo);
    void placePanels();
    void exportList(GridSpreadsheetExport::Format format);
    void exportCalculation(GridSpreadsheetExport::Format format);

    WindowContext &m_context;
    MasterTableView *m_view;
    // The parts of the view, named as the window uses them.
    GridView *m_list;
    MasterTableModel *m_model;
    QGroupBox *m_frame;
    GridView *m_calculation;
    MachineRateChart *m_chart;
    TransferPanel *m_transfer;
    BulkUpdatePanel *m_bulk;
    std::unique_ptr<DatabaseConnection> m_db; // the window's own writes
    MachineCostSheet::Sheet m_sheet;
    EditorGrid m_declaration; // grid5, bound to m_sheet
    TableRecord m_record;     // the current record as the list holds it
    int m_currentRow = -1;
    bool m_loading = true;
    mutable PrintSettings m_listPrintSettings;
    mutable PrintSettings m_calculationPrintSettings;
    bool m_closed = false;
};
