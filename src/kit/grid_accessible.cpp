/*
 * Presents a GridView to assistive technology as a table of cells and headings. gridFactory builds
 * a GridTable for the view; requests for a child, a cell or the focus go through part, which makes
 * a GridCell on first use and keeps its registered id for the next time. A GridCell stores its
 * position and a guarded pointer to the view, and reads text, state and geometry from the live
 * view and model at each query. GridTable drops the cells in forgetCells when the model changes or
 * when it is destroyed itself.
 */
#include "kit/grid_accessible.h"

#include "kit/cell_delegate.h"
#include "kit/grid_view.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

namespace {

// The value fills the top four bits of the key in GridTable::part, so there is room for 16 kinds.
enum class Part { Cell, ColumnHeader, RowHeader, Corner };

class GridTable;

// One cell or heading of a grid.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    GridCell(GridView *view, Part part, int row, int column)
        : m_view(view)
        , m_part(part)
        , m_row(row)
        , m_column(column)
    {
    }

    Part part() const { return m_part; }
    int row() const { return m_row; }
    int column() const { return m_column; }

    // A client can hold a cell after rows or columns were removed or the view was destroyed. The
    // methods here that read the model test this first and answer with an empty value or the
    // invalid state.
    bool isValid() const override
    {
        if (!m_view || !m_view->model())
            return false;
        const QAbstractItemModel *model = m_view->model();
        return m_row < model->rowCount() && m_column < model->columnCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return nullptr; }
    // Asked of Qt each time rather than stored, so the cell keeps no pointer to a table that could
    // be deleted before it.
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override
    {
        switch (m_part) {
        case Part::ColumnHeader:
            return QAccessible::ColumnHeader;
        case Part::RowHeader:
            return QAccessible::RowHeader;
        case Part::Corner:
            return QAccessible::Pane;
        case Part::Cell:
            break;
        }
        return QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel *model = m_view->model();
        switch (m_part) {
        case Part::ColumnHeader:
            return t == QAccessible::Name
                       ? model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString()
                       : QString();
        case Part::RowHeader:
            return t == QAccessible::Name
                       ? model->headerData(m_row, Qt::Vertical, Qt::DisplayRole).toString()
                       : QString();
        case Part::Corner:
            return {};
        case Part::Cell:
            break;
        }
        const QModelIndex index = model->index(m_row, m_column);
        if (t == QAccessible::Name) {
            // A text the model sets for accessibility wins over the displayed one, even when it is
            // an empty string: the fallback is taken when the role returns no value at all.
            const QVariant spoken = index.data(Qt::AccessibleTextRole);
            return spoken.isValid() ? spoken.toString() : index.data(Qt::DisplayRole).toString();
        }
        if (t == QAccessible::Description)
            return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    // Returns screen coordinates. Section positions and visualRect are relative to their own
    // widget and already include scrolling, so each is moved by that widget's global origin: a
    // section at 40 in a header whose origin is (100, 200) starts at (140, 200).
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r;
        QPoint origin;
        switch (m_part) {
        case Part::ColumnHeader: {
            const QHeaderView *h = m_view->horizontalHeader();
            r = QRect(h->sectionViewportPosition(m_column), 0, h->sectionSize(m_column),
                      h->height());
            origin = h->mapToGlobal(QPoint(0, 0));
            break;
        }
        case Part::RowHeader: {
            const QHeaderView *h = m_view->verticalHeader();
            r = QRect(0, h->sectionViewportPosition(m_row), h->width(), h->sectionSize(m_row));
            origin = h->mapToGlobal(QPoint(0, 0));
            break;
        }
        case Part::Corner:
            return {};
        case Part::Cell:
            r = m_view->visualRect(m_view->model()->index(m_row, m_column));
            origin = m_view->viewport()->mapToGlobal(QPoint(0, 0));
            break;
        }
        return r.translated(origin);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Headings stop here: the states below come from a model index, which headings do not
        // have.
        if (m_part != Part::Cell)
            return s;
        const QModelIndex index = m_view->model()->index(m_row, m_column);
        // A cell scrolled out of view still exists for the client. It is reported as invisible
        // when its row or column is hidden or when its rectangle misses the viewport.
        const QRect shown = m_view->visualRect(index);
        if (m_view->isColumnHidden(m_column) || m_view->isRowHidden(m_row) ||
            !m_view->viewport()->rect().intersects(shown))
            s.invisible = true;
        const Qt::ItemFlags flags = index.flags();
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
        }
        if (m_view->selectionModel() && m_view->selectionModel()->isSelected(index))
            s.selected = true;
        // The current cell stays active while the keyboard is elsewhere; focused is set only while
        // the grid itself has the focus.
        if (m_view->currentIndex() == index) {
            s.active = true;
            s.focused = m_view->hasFocus();
        }
        const CellDelegate *delegate = m_view->cellDelegate();
        const CellType type = delegate->cellType(index);
        const QVariant check = index.data(Qt::CheckStateRole);
        // Either the delegate's cell type or the model's flag together with check data makes a
        // cell checkable. A missing value converts to 0, which is Qt::Unchecked, so a check box
        // without data reads as not checked; a partly checked one does too.
        if (type.kind == CellKind::CheckBox ||
            ((flags & Qt::ItemIsUserCheckable) && check.isValid())) {
            s.checkable = true;
            s.checked = check.toInt() == Qt::Checked;
        }
        // A cell that takes input says so; a locked one is read-only, as the
        // grid draws it.
        if (delegate->isEditable(index))
            s.editable = true;
        else
            s.readOnly = true;
        if (!(flags & Qt::ItemIsEnabled))
            s.disabled = true;
        return s;
    }

    // The result is a void pointer, so the cast to the table cell base has to happen here for the
    // caller to get the address of that base. Headings answer null and offer no table cell
    // interface.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && m_part == Part::Cell)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // The cell in its table.
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(m_view->model()->index(m_row, m_column));
    }
    // Both are defined below GridTable, whose members they call.
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Becomes null by itself when the view is destroyed, which isValid relies on.
    QPointer<GridView> m_view;
    Part m_part;
    int m_row;
    int m_column;
};

// The grid as a table.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridTable(GridView *view)
        : QAccessibleWidget(view, QAccessible::Table)
    {
    }
    // The cells are registered with Qt one by one and do not go away with the table, so they are
    // removed here.
    ~GridTable() override { forgetCells(); }

    // The cast holds because gridFactory makes a table for objects of class GridView and the
    // constructor takes nothing else.
    GridView *view() const { return static_cast<GridView *>(object()); }

    bool hasColumnHeader() const { return !view()->horizontalHeader()->isHidden(); }
    bool hasRowHeader() const { return !view()->verticalHeader()->isHidden(); }

    // The interface of a part, made once and kept until the model changes.
    QAccessibleInterface *part(Part part, int row, int column) const
    {
        // Packs the three values into one number: the part from bit 60 up, the row in bits 28 to
        // 59, the column below. A cell at row 2, column 3 gives 2 * 268435456 + 3. Columns must
        // stay below 268435456 or they would run into the row's bits.
        const quint64 key = (quint64(part) << 60) | (quint64(quint32(row)) << 28) | quint32(column);
        // An id can outlive its interface. The lookup then gives null, and a new cell replaces the
        // entry below.
        if (const auto it = m_parts.constFind(key); it != m_parts.constEnd())
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(*it))
                return known;
        auto *made = new GridCell(view(), part, row, column);
        // A cell has no QObject by which Qt could find it, so it is registered by hand. From here
        // Qt's cache owns it, and it must be ended with deleteAccessibleInterface, not with
        // delete.
        m_parts.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Pointers handed out earlier are dead after this call, so none may be kept across it; the
    // next request to part makes a new cell.
    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
        m_parts.clear();
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Shown headings count as children, the corner included: 10 rows and 3 columns with both
    // headers give 11 * 4 = 44.
    int childCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        if (!model)
            return 0;
        return (model->rowCount() + (hasColumnHeader() ? 1 : 0)) *
               (model->columnCount() + (hasRowHeader() ? 1 : 0));
    }

    // Children run line by line with the headings first. With 3 columns and both headers a line
    // has 4 children: index 0 is the corner, 3 the heading of column 2, 4 the heading of row 0.
    // Index 5 splits into row 1, column 1 and becomes cell (0, 0) once both headings are taken
    // off.
    QAccessibleInterface *child(int index) const override
    {
        const QAbstractItemModel *model = view()->model();
        // This also guards the division below: with no columns and no row header the count is 0,
        // so no index gets past here.
        if (!model || index < 0 || index >= childCount())
            return nullptr;
        const int rowHeader = hasRowHeader() ? 1 : 0;
        const int columnHeader = hasColumnHeader() ? 1 : 0;
        const int columns = model->columnCount() + rowHeader;
        int row = index / columns;
        int column = index % columns;
        if (rowHeader) {
            if (column == 0)
                return columnHeader && row == 0 ? part(Part::Corner, 0, 0)
                                                : part(Part::RowHeader, row - columnHeader, 0);
            --column;
        }
        if (columnHeader) {
            if (row == 0)
                return part(Part::ColumnHeader, 0, column);
            --row;
        }
        return part(Part::Cell, row, column);
    }

    // The reverse of child, so the two must change together. Cell (0, 0) of a grid with 3 columns
    // and both headers gives (0 + 1) * 4 + 0 + 1 = 5. An interface that is not a GridCell gives
    // -1.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = dynamic_cast<const GridCell *>(child);
        const QAbstractItemModel *model = view()->model();
        if (!cell || !model)
            return -1;
        const int rowHeader = hasRowHeader() ? 1 : 0;
        const int columnHeader = hasColumnHeader() ? 1 : 0;
        const int columns = model->columnCount() + rowHeader;
        switch (cell->part()) {
        case Part::Corner:
            return 0;
        case Part::ColumnHeader:
            return cell->column() + rowHeader;
        case Part::RowHeader:
            return (cell->row() + columnHeader) * columns;
        case Part::Cell:
            break;
        }
        return (cell->row() + columnHeader) * columns + cell->column() + rowHeader;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates, while indexAt expects those of the viewport.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        if (index.isValid())
            return part(Part::Cell, index.row(), index.column());
        return QAccessibleWidget::childAt(x, y);
    }

    // Follows the view's current index, whether or not the view has the keyboard focus.
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? part(Part::Cell, current.row(), current.column()) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // Rows and columns count data cells here, without the headings, unlike the index that child
    // takes.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QAbstractItemModel *model = view()->model();
        if (!model || row < 0 || column < 0 || row >= model->rowCount() ||
            column >= model->columnCount())
            return nullptr;
        return part(Part::Cell, row, column);
    }
    int columnCount() const override
    {
        return view()->model() ? view()->model()->columnCount() : 0;
    }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    QString columnDescription(int column) const override
    {
        return view()->model()
                   ? view()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                   : QString();
    }
    QString rowDescription(int row) const override
    {
        return view()->model()
                   ? view()->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString()
                   : QString();
    }
    int selectedCellCount() const override
    {
        return view()->selectionModel() ? int(view()->selectionModel()->selectedIndexes().size())
                                        : 0;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        if (!view()->selectionModel())
            return cells;
        const QModelIndexList selected = view()->selectionModel()->selectedIndexes();
        for (const QModelIndex &i : selected)
            cells << part(Part::Cell, i.row(), i.column());
        return cells;
    }
    // Qt lists a column here only when all its rows are selected. A few single cells therefore add
    // to selectedCellCount but not to this list; selectedRows works the same way.
    QList<int> selectedColumns() const override
    {
        QList<int> out;
        if (view()->selectionModel())
            for (const QModelIndex &i : view()->selectionModel()->selectedColumns())
                out << i.column();
        return out;
    }
    QList<int> selectedRows() const override
    {
        QList<int> out;
        if (view()->selectionModel())
            for (const QModelIndex &i : view()->selectionModel()->selectedRows())
                out << i.row();
        return out;
    }
    bool isColumnSelected(int column) const override
    {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override
    {
        view()->selectRow(row);
        return true;
    }
    bool selectColumn(int column) override
    {
        view()->selectColumn(column);
        return true;
    }
    // Deselects the range from the first to the last column in the selection model, which leaves
    // the selection of other rows as it is.
    bool unselectRow(int row) override
    {
        if (!view()->selectionModel() || !view()->model())
            return false;
        const QModelIndex first = view()->model()->index(row, 0);
        const QModelIndex last = view()->model()->index(row, view()->model()->columnCount() - 1);
        view()->selectionModel()->select(QItemSelection(first, last),
                                         QItemSelectionModel::Deselect);
        return true;
    }
    bool unselectColumn(int column) override
    {
        if (!view()->selectionModel() || !view()->model())
            return false;
        const QModelIndex first = view()->model()->index(0, column);
        const QModelIndex last = view()->model()->index(view()->model()->rowCount() - 1, column);
        view()->selectionModel()->select(QItemSelection(first, last),
                                         QItemSelectionModel::Deselect);
        return true;
    }
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        // Rows and columns moved or went: the parts are made anew when asked.
        forgetCells();
    }

private:
    // Mutable because const queries fill it through part. It holds ids rather than pointers, so a
    // cell that Qt has already deleted is noticed at the next lookup.
    mutable QHash<quint64, QAccessible::Id> m_parts;
};

// The cast gives null when the view is gone or its interface is not a GridTable. A hidden header
// gives an empty list, in line with child, which leaves such headings out.
QList<QAccessibleInterface *> GridCell::columnHeaderCells() const
{
    auto *table = dynamic_cast<GridTable *>(parent());
    if (!table || !table->hasColumnHeader())
        return {};
    return {table->part(Part::ColumnHeader, 0, m_column)};
}

QList<QAccessibleInterface *> GridCell::rowHeaderCells() const
{
    auto *table = dynamic_cast<GridTable *>(parent());
    if (!table || !table->hasRowHeader())
        return {};
    return {table->part(Part::RowHeader, m_row, 0)};
}

// Qt tries the name of an object's class and then those of its base classes, so a class derived
// from GridView arrives here as well. Null lets Qt go on to its other factories; a table returned
// is owned by Qt.
QAccessibleInterface *gridFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("GridView") && object && object->isWidgetType())
        return new GridTable(static_cast<GridView *>(object));
    return nullptr;
}

} // namespace

namespace GridAccessible {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(gridFactory);
}

} // namespace GridAccessible
