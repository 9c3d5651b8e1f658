#pragma once

#include "grid/cell_type.h"

#include <QTableView>

class CellDelegate;
class GridModel;

// The grid component of the windows: a table view that behaves like a
// spreadsheet (arrows, Tab and Enter move; F2 edits; typing replaces the cell;
// F6 and Shift+F6 leave it for the window's other controls)
// and reports the user's work as signals in grid coordinates (first data row
// and column are 1).
//
// It owns a GridModel unless another model is set (a database table model);
// then gridModel() is null and the delegate's column kinds apply.
class GridView : public QTableView
{
    Q_OBJECT

public:
    enum class EnterMove { Down, Right, Stay };

    explicit GridView(QWidget *parent = nullptr);

    GridModel *gridModel() const { return m_gridModel; }
    CellDelegate *cellDelegate() const { return m_delegate; }
    void setModel(QAbstractItemModel *model) override;

    // Switching redrawing off holds back all painting until it is switched on.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Widths and heights in twips; column 0 is the row header column.
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;
    void setRowHeightTwips(int row, int twips);
    // Sets the columns to shares of the grid's width less a margin (twips),
    // as the windows do on every resize. Columns without a share keep theirs.
    // Columns whose texts need more room than their share take it from
    // those with room to spare; see fitColumnsToTexts.
    void setColumnShares(int marginTwips, const QList<double> &shares);
    // The first columns as they stand, but those that would cut a heading
    // or a cell take the room they need from those with room to spare; when
    // there is not room for every text on one line, texts wrap and their
    // rows grow. The grid fits itself again when its texts change.
    void fitColumnsToTexts(int columns);
    // The width the grid needs to show its fitted columns at their narrowest
    // (texts wrapped) without scrolling sideways.
    int narrowestWidth() const;

    void setRowHeadersVisible(bool visible);
    void setColumnHeadersVisible(bool visible);

    // The kind of a cell with the separators in force (grid coordinates).
    CellType cellType(int row, int column) const;

    // The cell with the input focus, in grid coordinates (0 when none).
    int activeRow() const;
    int activeColumn() const;
    void setActiveCell(int row, int column);

    // Whether a cell editor is open.
    bool isEditing() const { return state() == EditingState; }

    void setEnterMove(EnterMove move) { m_enterMove = move; }

    // Makes the first cell the user can change the current one; false when
    // the grid has none.
    bool focusFirstEditableCell();
    // Tab and Shift+Tab step over the cells the user cannot change (the
    // settings editors); otherwise they move to the next cell, as in a sheet.
    void setTabToEditableCells(bool on) { m_tabToEditable = on; }
    // Tab after the last editable cell (Shift+Tab before the first) leaves
    // the grid for the next control instead of starting over (an editor
    // with several grids).
    void setTabLeavesAtEnd(bool on) { m_tabLeaves = on; }

    // Fits the default row height to the font of the grid's cells.
    void fitRowHeight();
    // Gives every row the same height, also one below what the font asks
    // for (a grid of fixed height that must show all its rows).
    void setUniformRowHeight(int pixels);

Q_SIGNALS:
    // Rows grew or shrank to show their wrapped texts (a window that sizes
    // itself to the grid's rows lays itself out again).
    void rowHeightsFitted();
    // A fit found another narrowest width (other texts or another font).
    void narrowestWidthChanged(int width);
    // The user left a cell: the cell left and the cell entered (0, 0 when the
    // grid has no cell any more).
    void cellLeft(int row, int column, int newRow, int newColumn);
    // The user changed the value of a text, number or integer cell.
    void textChanged(int row, int column);
    void comboSelectionChanged(int row, int column);
    // The user typed a text that is no value of the cell ("12,5" in a number
    // cell whose decimal character is '.'); the cell kept its value. Sent
    // after the cell editor has closed, so a message box may answer it.
    void valueRefused(int row, int column, const QString &text);
    void checkBoxClicked(int row, int column);
    // A text pasted into a cell was cut to the cell's length (the cut text
    // stays in the cell editor). Sent after the event, so a message box may
    // answer it.
    void textCut(int row, int column, int maxLength);
    void buttonClicked(int row, int column);

public:
    // Typing in a cell that takes no input does nothing: the grid never
    // jumps to a row whose text starts with the letters typed.
    void keyboardSearch(const QString &search) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A cell whose text does not fit its column shows it whole as a tooltip.
    bool viewportEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveAfterEnter();
    void clearCurrentCell();
    void needJoinedHeaders(int columns, QList<int> &need, QList<int> &least) const;
    void fitRowsToWrappedTexts(int columns);
    void scheduleFit();
    void moveTo(CursorAction action);
    // The next (step 1) or previous (step -1) editable cell in reading order
    // after a position, wrapping round; invalid when there is none.
    QModelIndex editableCellAfter(int row, int column, int step) const;

    GridModel *m_gridModel = nullptr;
    GridModel *m_ownModel = nullptr;
    CellDelegate *m_delegate = nullptr;
    bool m_redraw = true;
    EnterMove m_enterMove = EnterMove::Down;
    bool m_tabToEditable = false;
    bool m_tabLeaves = false;
    // What the last fit was asked for, to fit again after a change of texts.
    int m_shareMarginTwips = 0;
    QList<double> m_columnShares;
    int m_fitColumns = 0;
    int m_narrowestColumns = 0;
    bool m_fitPending = false;
};
