#pragma once

#include "grid/cell_type.h"
#include "kit/record_navigator.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

struct MasterColumn;
struct UndoOutcome;
struct WindowContext;
struct CellType;
class EditorToolbar;
class GridView;
class MasterTableModel;
class QVBoxLayout;
class QWidget;
class TableSearchBar;

// The master-table part the master data windows share (C300, C301, and
// C300 in the lower third of C204): the toolbar with the record navigator in
// it, a grid bound to a MasterTableModel whose every edit is written at once,
// and, where the window has one, the search line below the keys. The window
// adds its own keys and places the parts with addTo().
class MasterTableView : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString gridName;        // the grid's object and accessible name
        bool searchLine = false; // a search line below the toolbar
    };

    // The parts are children of the window.
    MasterTableView(WindowContext &context, QWidget &window, const Options &options);

    EditorToolbar *toolbar() const { return m_toolbar; }
    RecordNavigator *navigator() const { return m_navigator; }
    GridView *grid() const { return m_grid; }
    MasterTableModel *model() const { return m_model; }
    TableSearchBar *searchBar() const { return m_search; } // null without a search line

    // Toolbar, search line and grid one below the other; the grid takes the
    // stretch given.
    void addTo(QVBoxLayout &layout, int gridStretch);

    // A toolbar key, with the master data picture where one is drawn.
    void addKey(const QString &key, const QString &image, const QString &tooltip);
    // The keys of the journal: undo and redo of the window's own edits, the
    // changes of the current record. Greyed until there is something to undo
    // or redo (setUndoRedoEnabled).
    void addJournalKeys();
    void setUndoRedoEnabled(bool undo, bool redo);
    // What an undo or redo did, shown: a written value in the grid at once
    // (the record made current, on the field), a value another workstation
    // wrote since named with the one the step expected, a record deleted
    // meanwhile or a failure told. True when it wrote.
    bool showUndoOutcome(const UndoOutcome &outcome, bool redo);
    // Opens the record history window on the record of a row (nothing for a
    // row that does not exist); an open one shows that record instead.
    void openRecordHistory(int row, const QString &tableShown);
    // The shortcuts of the toolbar keys, answered anywhere in the window.
    void bindShortcuts(QWidget &window);
    // The chain keys ("back", "next", "up") of the window of that code greyed
    // while their target has no window.
    void enableChainKeys(const QString &code);

    // The decimal separator of the numbers in the list: the one set by
    // useSeparators, else that of the basic configuration (a comma when unset).
    QChar decimal() const;
    // Shows and reads the list's numbers with these separators, thousands
    // marks included, so that they match another grid of the window. Set
    // before the model opens its table.
    void useSeparators(const NumberSeparators &separators);
    // After the model opened a table: the cell kind of each column, the font
    // and row height of the settings, the column widths.
    void layoutColumns();
    // "max" fits each column to its widest entry of the rows shown first,
    // "best" to the heading and the entries up to a common limit.
    void sizeColumns();
    // The column sizing key: switches between "max" and "best", keeps the
    // choice in the user settings and sizes the columns anew.
    void switchColumnSizing();
    // Keeps the column widths in the table layout settings under a layout slot.
    void storeColumnWidths(int layoutSlot);
    // The column widths in twips, as printing takes them.
    QList<int> columnWidthsTwips() const;

    // The cell kind of a master table column.
    static CellType cellTypeOf(const MasterColumn &column, QChar decimal, QChar thousands = {});
    // The column widths of a grid in average characters of its font, as the
    // workbook export takes them.
    static QList<double> columnWidthsInCharacters(const GridView &grid);

Q_SIGNALS:
    // A key of the record navigator.
    void moveRequested(RecordNavigator::Move move);

private:
    WindowContext &m_context;
    EditorToolbar *m_toolbar;
    RecordNavigator *m_navigator;
    TableSearchBar *m_search = nullptr;
    GridView *m_grid;
    MasterTableModel *m_model;
    NumberSeparators m_separators; // null characters: the basic configuration's, no marks
};
