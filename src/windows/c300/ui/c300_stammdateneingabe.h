#pragma once

#include "grid/print_source.h"
#include "kit/master_table_view.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"

#include <QList>
#include <QWidget>

struct SessionEdit;
struct WindowContext;
class EditorToolbar;
class GridView;
class MasterTableModel;
class QMdiArea;
class QMdiSubWindow;
class RecordNavigator;
class TableSearchBar;

// C300: the master data tables of the firm databases, one at a time, in a
// grid bound to the table: every edit is written into its record at once.
// The toolbar switches tables, adds and deletes records, prints, exports the
// table as a workbook and switches the column sizing; the search line and a
// click on a column heading narrow and order the rows in the database.
class C300_StammdatenEingabe : public QWidget
{
    Q_OBJECT

public:
    // argument: the table slot, with MasterWindowArgument::HalfSize when the
    // machine selection editor opens it.
    C300_StammdatenEingabe(WindowContext &context, int argument, QWidget *parent = nullptr);
    ~C300_StammdatenEingabe() override;

    // Shows the window as a sub-window of the area: menus locked, caption,
    // toolbar, the table of the slot; maximised, or in the lower third.
    QMdiSubWindow *openIn(QMdiArea *area);

    // Shows the table of a slot (1 … 10, 12 … 15); an empty table gets a
    // record with the key "-" first.
    void showTable(int slot);
    int slot() const { return m_slot; }
    bool isHalfSize() const { return m_halfSize; }

    EditorToolbar *toolbar() const { return m_view->toolbar(); }
    GridView *grid() const { return m_view->grid(); }
    MasterTableModel *model() const { return m_view->model(); }
    RecordNavigator *navigator() const { return m_view->navigator(); }
    TableSearchBar *searchBar() const { return m_view->searchBar(); }

    // A toolbar key; false when the window has no such key.
    bool handleKey(const QString &key);

    void recordNew();
    void recordDel();
    // Ctrl+Z and Ctrl+Y: the window's last edit taken back, the last edit
    // taken back written again, each only where the field still holds what
    // the step found; a value another workstation wrote since is named and kept.
    void undoEdit();
    void redoEdit();
    void switchColumnSizing();
    void exportTable(GridSpreadsheetExport::Format format);
    // What the print key hands to printing.
    PrintSource printSource() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFullToolbar();
    void buildReducedToolbar();
    void addShortcuts();
    void updateCounter();
    void moveTo(int row);
    void showTableOf(const SessionEdit *edit);

    WindowContext &m_context;
    int m_slot = 1;
    bool m_halfSize = false;
    MasterTableView *m_view;
    // The parts of the view, named as the window uses them.
    GridView *m_grid;
    MasterTableModel *m_model;
    mutable PrintSettings m_printSettings; // filled at the print key
    bool m_closed = false;
};
