#pragma once

#include "grid/cell_range.h"
#include "grid/grid_cell.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>

#include <functional>

// The cells of a settings grid: the model half of the grid component every
// editor uses. Cells are addressed as in a spreadsheet: data rows and columns
// count from 1; row 0 is the column header row directly above the data, column
// 0 the row headers. A grid has one or more header rows; the upper ones are
// reached through the header functions and may join neighbouring cells.
//
// Qt's model indices are 0-based over the data cells only (row r, column c of
// the grid is index (r - 1, c - 1)); headers are answered by headerData().
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject *parent = nullptr);

    // Size of the data area; cells kept where they still fit.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void setSize(int rows, int columns);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

    // Header rows: 1 (the default) to 3; header row 0 is the top one and the
    // last one is grid row 0.
    void setHeaderRowCount(int count);
    int headerRowCount() const { return int(m_headerRows.size()); }
    void setHeaderText(int headerRow, int column, const QString &text);
    QString headerText(int headerRow, int column) const;
    // Joins count header cells of a header row, starting at firstColumn, into
    // one cell showing the first one's text. count 1 undoes a join.
    void joinHeaderCells(int headerRow, int firstColumn, int count);
    // How many columns the header cell spans: 1 normally, more at the start of
    // a join, 0 for a cell covered by a join to its left.
    int headerSpan(int headerRow, int column) const;
    const GridCell *headerCell(int headerRow, int column) const;
    // The texts of every header row above a column, joined cells included,
    // separated by blanks.
    QString headerPath(int column) const;

    // The cell at a grid position (headers included); null outside the grid.
    const GridCell *cell(int row, int column) const;

    // Text as the cell shows it. Setting a text reads it as the cell's kind (a
    // combo box chooses the item with that text); a text that is no valid value
    // leaves the cell unchanged and gives false.
    bool setText(int row, int column, const QString &text);
    QString text(int row, int column) const;

    // The value in the form of the cell's kind (see CellValue).
    void setValue(int row, int column, const QVariant &value);
    QVariant value(int row, int column) const;
    std::optional<double> number(int row, int column) const;
    int comboIndex(int row, int column) const;
    void setComboIndex(int row, int column, int index);
    bool isChecked(int row, int column) const;
    void setChecked(int row, int column, bool checked);

    // Look and behaviour, for one cell or a block (headers included where the
    // block reaches row 0 or column 0).
    void setCellType(const CellRange &range, const CellType &type);
    void setCellType(int row, int column, const CellType &type);
    void setLocked(const CellRange &range, bool locked);
    void setLocked(int row, int column, bool locked);
    bool isLocked(int row, int column) const;
    void setBackground(const CellRange &range, const QColor &colour);
    void setBackground(int row, int column, const QColor &colour);
    void setForeground(const CellRange &range, const QColor &colour);
    void setForeground(int row, int column, const QColor &colour);
    void setBold(const CellRange &range, bool bold);
    void setBold(int row, int column, bool bold);
    void setFont(const CellRange &range, const QString &name, qreal pointSize);
    void setAlignment(const CellRange &range, Qt::Alignment alignment);
    void setAlignment(int row, int column, Qt::Alignment alignment);
    void clearValues(const CellRange &range);

    // Changes every cell of the block with one call and one change signal.
    void updateCells(const CellRange &range, const std::function<void(GridCell &)> &change);
    // The same for the cells firstColumn..lastColumn of one header row.
    void updateHeaderCells(int headerRow, int firstColumn, int lastColumn,
                           const std::function<void(GridCell &)> &change);

    // The separators of the number and integer cells that set none of their
    // own, as the editor declares them for its grid; unset characters are the
    // user's (the locale's). The cell type role gives each cell's type with
    // the separators in force.
    void setNumberSeparators(const NumberSeparators &separators);
    NumberSeparators numberSeparators() const { return m_separators; }
    // A cell's type with the separators in force.
    CellType typeOf(const GridCell &cell) const;

    // The font of all cells that set none of their own.
    void setDefaultFont(const QFont &font);
    QFont defaultFont() const { return m_defaultFont; }
    QFont effectiveFont(const GridCell &cell) const;

    // QAbstractItemModel
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Qt index of a grid data cell, and back (row() + 1, column() + 1).
    QModelIndex indexOf(int row, int column) const;

Q_SIGNALS:
    // The grid's font changed: views fit their row heights to it.
    void defaultFontChanged();

private:
    GridCell *cellRef(int row, int column);
    QVariant cellData(const GridCell &cell, int role) const;
    void resize(int rows, int columns);
    void emitChanged(const CellRange &range);

    int m_rows = 0;
    int m_columns = 0;
    QList<GridCell> m_cells;             // m_rows x m_columns, row by row
    QList<GridCell> m_rowHeaders;        // one per data row
    QList<QList<GridCell>> m_headerRows; // per header row: corner + one per column
    QList<QList<int>> m_headerSpans;     // per header row: span per column (index 0 unused)
    QFont m_defaultFont;
    NumberSeparators m_separators;
};
