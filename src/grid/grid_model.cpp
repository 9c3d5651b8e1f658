/*
 * Stores a grid's cells and serves them both to editors, by 1-based grid position, and to Qt
 * views, by 0-based index. Grid positions are resolved in cellRef(), which picks the header row,
 * the row headers or the data list; changes made that way end in emitChanged(), which splits them
 * into header and data signals. Edits from a view arrive in setData(), which checks lock and kind
 * first, while the setters for the program's own use do not look at the lock. The cell lists and
 * the header spans must match m_rows and m_columns at all times, so the size changes only in
 * resize(), inside a model reset.
 */
#include "grid/grid_model.h"

#include "grid/cell_value.h"
#include "grid/grid_roles.h"
#include "print/print_roles.h"

#include <QBrush>

namespace {

// Default column header text: A, B, ..., Z, AA, AB, ...
QString columnLetters(int column)
{
    // Letters run from 1 to 26 with no zero digit, hence the n - 1 in both places. For column 28,
    // 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A, so the result is "AB". Column 0 gives an
    // empty text.
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

Qt::Alignment defaultAlignment(const CellType &type)
{
    switch (type.kind) {
    case CellKind::Number:
    case CellKind::Integer:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellKind::CheckBox:
    case CellKind::Button:
        return Qt::AlignCenter;
    case CellKind::MultiLineText:
        return Qt::AlignLeft | Qt::AlignTop;
    case CellKind::Text:
    case CellKind::ComboBox:
    case CellKind::StaticText:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

GridCell headerDefault()
{
    // The value is left invalid on purpose: headerText() and text() take that as the sign to show
    // column letters or the row number.
    GridCell cell;
    cell.type = CellType::staticText();
    cell.alignment = Qt::AlignCenter;
    return cell;
}

} // namespace

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // cellRef() takes the last header row without checking that there is one, so at least one row
    // must exist from the start.
    setHeaderRowCount(1);
}

void GridModel::setRowCount(int rows)
{
    setSize(rows, m_columns);
}

void GridModel::setColumnCount(int columns)
{
    setSize(m_rows, columns);
}

void GridModel::setSize(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    if (rows == m_rows && columns == m_columns)
        return;
    // A reset makes views drop their selection and indices, which is why an unchanged size returns
    // before this point.
    beginResetModel();
    resize(rows, columns);
    endResetModel();
}

void GridModel::resize(int rows, int columns)
{
    // Cells lie row by row, so a new column count shifts every row after the first and each kept
    // cell must be moved on its own. Going from 3 to 4 columns, the first cell of the second row
    // moves from offset 3 to 4.
    QList<GridCell> cells(qsizetype(rows) * columns);
    const int keepRows = qMin(rows, m_rows);
    const int keepColumns = qMin(columns, m_columns);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepColumns; ++c)
            cells[qsizetype(r) * columns + c] = std::move(m_cells[qsizetype(r) * m_columns + c]);
    }
    m_cells = std::move(cells);
    m_rowHeaders.resize(rows, headerDefault());
    for (auto &headerRow : m_headerRows)
        headerRow.resize(columns + 1, headerDefault());
    for (auto &spans : m_headerSpans) {
        spans.resize(columns + 1, 1);
        // A join that now reaches past the last column ends there.
        for (int c = 1; c <= columns; ++c) {
            // When the grid shrinks to 5 columns, a join of 3 starting at column 4 becomes min(3,
            // 5 - 4 + 1) = 2.
            if (spans[c] > 1)
                spans[c] = qMin(spans[c], columns - c + 1);
        }
    }
    // The old counts are replaced last because the copying above still needs the old column count
    // as its stride.
    m_rows = rows;
    m_columns = columns;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

void GridModel::setHeaderRowCount(int count)
{
    count = qBound(1, count, 3);
    if (count == headerRowCount())
        return;
    // New rows are added above; grid row 0 stays the row next to the data.
    while (headerRowCount() < count) {
        m_headerRows.prepend(QList<GridCell>(m_columns + 1, headerDefault()));
        m_headerSpans.prepend(QList<int>(m_columns + 1, 1));
    }
    // Rows are dropped from the top, so their texts and joins are lost while grid row 0 keeps its
    // own.
    while (headerRowCount() > count) {
        m_headerRows.removeFirst();
        m_headerSpans.removeFirst();
    }
    if (m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void GridModel::setHeaderText(int headerRow, int column, const QString &text)
{
    if (headerRow < 0 || headerRow >= headerRowCount() || column < 0 || column > m_columns)
        return;
    m_headerRows[headerRow][column].value = text;
    // The corner, column 0, is not a section of Qt's horizontal header, so a change to it is not
    // signalled.
    if (column > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QString GridModel::headerText(int headerRow, int column) const
{
    const GridCell *c = headerCell(headerRow, column);
    if (!c)
        return QString();
    // Letters stand in only in the row next to the data and only while no value was set. An empty
    // text set through setHeaderText() is a valid value and leaves the header blank.
    if (!c->value.isValid() && headerRow == headerRowCount() - 1 && column > 0)
        return columnLetters(column);
    return c->value.toString();
}

void GridModel::joinHeaderCells(int headerRow, int firstColumn, int count)
{
    if (headerRow < 0 || headerRow >= headerRowCount() || firstColumn < 1 ||
        firstColumn > m_columns)
        return;
    // The join is cut at the last column: 4 cells from column 5 in a grid of 6 columns become 2.
    count = qBound(1, count, m_columns - firstColumn + 1);
    QList<int> &spans = m_headerSpans[headerRow];
    // Undo any join that overlaps the new one.
    for (int c = 1; c <= m_columns; ++c) {
        if (spans[c] > 1 && c < firstColumn + count && c + spans[c] > firstColumn) {
            for (int k = c; k < c + spans[c]; ++k)
                spans[k] = 1;
        }
    }
    // The first cell carries the whole width and the covered ones carry 0. headerPath() relies on
    // these zeros to walk left to the cell whose text is shown.
    spans[firstColumn] = count;
    for (int c = firstColumn + 1; c < firstColumn + count; ++c)
        spans[c] = 0;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

int GridModel::headerSpan(int headerRow, int column) const
{
    if (headerRow < 0 || headerRow >= headerRowCount() || column < 1 || column > m_columns)
        return 1;
    return m_headerSpans[headerRow][column];
}

const GridCell *GridModel::headerCell(int headerRow, int column) const
{
    if (headerRow < 0 || headerRow >= headerRowCount() || column < 0 || column > m_columns)
        return nullptr;
    return &m_headerRows[headerRow][column];
}

const GridCell *GridModel::cell(int row, int column) const
{
    // Shares the position mapping with cellRef(); the cast does not let callers write, since the
    // result is a pointer to const.
    return const_cast<GridModel *>(this)->cellRef(row, column);
}

GridCell *GridModel::cellRef(int row, int column)
{
    // Positions count from 1 with the headers at 0, so m_rows and m_columns themselves are still
    // inside the grid.
    if (row < 0 || row > m_rows || column < 0 || column > m_columns)
        return nullptr;
    // Row 0 is tested before column 0, so the corner (0, 0) lives in the header row and not among
    // the row headers.
    if (row == 0)
        return &m_headerRows.last()[column];
    if (column == 0)
        return &m_rowHeaders[row - 1];
    // With 4 columns, cell (2, 3) is at 1 * 4 + 2 = 6. The pointer is good only until the grid is
    // resized, as that replaces the list.
    return &m_cells[qsizetype(row - 1) * m_columns + (column - 1)];
}

bool GridModel::setText(int row, int column, const QString &text)
{
    GridCell *c = cellRef(row, column);
    if (!c)
        return false;
    // The text is read with the separators in force, the same ones text() shows, so a shown number
    // can be read back. The cell is written only after the parse succeeded.
    const auto value = CellValue::fromText(typeOf(*c), text);
    if (!value)
        return false;
    c->value = *value;
    emitChanged(CellRange::cell(row, column));
    return true;
}

QString GridModel::text(int row, int column) const
{
    // Header positions need their own path because an unset header shows letters or a row number
    // that is not stored in the cell.
    if (row == 0)
        return headerText(headerRowCount() - 1, column);
    const GridCell *c = cell(row, column);
    if (!c)
        return QString();
    if (column == 0 && !c->value.isValid())
        return QString::number(row);
    return CellValue::displayText(typeOf(*c), c->value);
}

void GridModel::setValue(int row, int column, const QVariant &value)
{
    GridCell *c = cellRef(row, column);
    if (!c)
        return;
    // The lock is not consulted: it holds off edits made through setData(), while the program can
    // still fill locked cells.
    c->value = CellValue::normalised(c->type, value);
    emitChanged(CellRange::cell(row, column));
}

QVariant GridModel::value(int row, int column) const
{
    const GridCell *c = cell(row, column);
    return c ? c->value : QVariant();
}

std::optional<double> GridModel::number(int row, int column) const
{
    const QVariant v = value(row, column);
    // An empty cell gives no number instead of 0, so callers can tell the two apart.
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

int GridModel::comboIndex(int row, int column) const
{
    const GridCell *c = cell(row, column);
    // -1 stands for no item: a position outside the grid, a cell of another kind or a value that
    // is no number.
    if (!c || c->type.kind != CellKind::ComboBox)
        return -1;
    bool ok = false;
    const int index = c->value.toInt(&ok);
    return ok ? index : -1;
}

void GridModel::setComboIndex(int row, int column, int index)
{
    setValue(row, column, index);
}

bool GridModel::isChecked(int row, int column) const
{
    return value(row, column).toInt() != 0;
}

void GridModel::setChecked(int row, int column, bool checked)
{
    setValue(row, column, checked ? 1 : 0);
}

void GridModel::updateCells(const CellRange &range, const std::function<void(GridCell &)> &change)
{
    // The block is clipped to the grid, headers included, so cellRef() cannot return null in the
    // loop below. A bottom of 99 in a grid of 10 rows ends at row 10, and a block wholly outside
    // changes nothing and sends no signal.
    const int top = qMax(0, range.top);
    const int left = qMax(0, range.left);
    const int bottom = qMin(m_rows, range.bottom);
    const int right = qMin(m_columns, range.right);
    if (top > bottom || left > right)
        return;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            change(*cellRef(r, c));
    }
    emitChanged({top, left, bottom, right});
}

void GridModel::updateHeaderCells(int headerRow, int firstColumn, int lastColumn,
                                  const std::function<void(GridCell &)> &change)
{
    if (headerRow < 0 || headerRow >= headerRowCount())
        return;
    firstColumn = qMax(0, firstColumn);
    lastColumn = qMin(m_columns, lastColumn);
    for (int c = firstColumn; c <= lastColumn; ++c)
        change(m_headerRows[headerRow][c]);
    // Header sections count from 0 without the corner: columns 0 to 3 are signalled as sections 0
    // to 2, and the corner alone sends nothing.
    if (lastColumn >= 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, qMax(0, firstColumn - 1), lastColumn - 1);
}

void GridModel::setCellType(const CellRange &range, const CellType &type)
{
    // The value is converted along with the type, because the readers expect it in the form of the
    // cell's current kind.
    updateCells(range, [&type](GridCell &c) {
        c.type = type;
        c.value = CellValue::normalised(type, c.value);
    });
}

void GridModel::setCellType(int row, int column, const CellType &type)
{
    setCellType(CellRange::cell(row, column), type);
}

void GridModel::setLocked(const CellRange &range, bool locked)
{
    updateCells(range, [locked](GridCell &c) { c.locked = locked; });
}

void GridModel::setLocked(int row, int column, bool locked)
{
    setLocked(CellRange::cell(row, column), locked);
}

bool GridModel::isLocked(int row, int column) const
{
    // A position outside the grid counts as locked, and headers do whatever their own flag says.
    // LockedRole, in contrast, reports the bare flag.
    const GridCell *c = cell(row, column);
    return !c || c->locked || row == 0 || column == 0;
}

void GridModel::setBackground(const CellRange &range, const QColor &colour)
{
    updateCells(range, [&colour](GridCell &c) { c.background = colour; });
}

void GridModel::setBackground(int row, int column, const QColor &colour)
{
    setBackground(CellRange::cell(row, column), colour);
}

void GridModel::setForeground(const CellRange &range, const QColor &colour)
{
    updateCells(range, [&colour](GridCell &c) { c.foreground = colour; });
}

void GridModel::setForeground(int row, int column, const QColor &colour)
{
    setForeground(CellRange::cell(row, column), colour);
}

void GridModel::setBold(const CellRange &range, bool bold)
{
    updateCells(range, [bold](GridCell &c) { c.bold = bold; });
}

void GridModel::setBold(int row, int column, bool bold)
{
    setBold(CellRange::cell(row, column), bold);
}

void GridModel::setFont(const CellRange &range, const QString &name, qreal pointSize)
{
    updateCells(range, [&name, pointSize](GridCell &c) {
        c.fontName = name;
        c.fontSize = pointSize;
    });
}

void GridModel::setAlignment(const CellRange &range, Qt::Alignment alignment)
{
    updateCells(range, [alignment](GridCell &c) { c.alignment = alignment; });
}

void GridModel::setAlignment(int row, int column, Qt::Alignment alignment)
{
    setAlignment(CellRange::cell(row, column), alignment);
}

void GridModel::clearValues(const CellRange &range)
{
    // The empty value goes through the cell's kind, so each cell is left with what that kind uses
    // for empty. Type, lock and look stay.
    updateCells(range, [](GridCell &c) { c.value = CellValue::normalised(c.type, QVariant()); });
}

void GridModel::setDefaultFont(const QFont &font)
{
    m_defaultFont = font;
    Q_EMIT defaultFontChanged();
    // In a grid without rows or columns index(0, 0) is invalid and there is no section to name,
    // hence the checks before each signal.
    if (m_rows > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::FontRole});
    if (m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    if (m_rows > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

QFont GridModel::effectiveFont(const GridCell &cell) const
{
    QFont font = m_defaultFont;
    if (!cell.fontName.isEmpty())
        font.setFamily(cell.fontName);
    if (cell.fontSize > 0)
        font.setPointSizeF(cell.fontSize);
    // Bold and italic have three states: unset keeps the default font's setting, while an explicit
    // false switches it off even where the default font has it.
    if (cell.bold)
        font.setBold(*cell.bold);
    if (cell.italic)
        font.setItalic(*cell.italic);
    return font;
}

void GridModel::setNumberSeparators(const NumberSeparators &separators)
{
    if (separators == m_separators)
        return;
    m_separators = separators;
    // The stored values stay as they are, but the text of any number cell may now read
    // differently, so the whole data area is announced.
    if (m_rows > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

CellType GridModel::typeOf(const GridCell &cell) const
{
    if (!cell.type.isNumeric())
        return cell.type;
    // The result is a separate type; the cell's stored one is untouched, so a later
    // setNumberSeparators() still takes effect on it.
    return cell.type.withSeparators(m_separators);
}

QModelIndex GridModel::indexOf(int row, int column) const
{
    // Row 0 or column 0 would give -1 here, for which Qt returns an invalid index, so headers
    // cannot be reached this way.
    return index(row - 1, column - 1);
}

QVariant GridModel::cellData(const GridCell &cell, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return CellValue::displayText(typeOf(cell), cell.value);
    case Qt::EditRole:
        return cell.value;
    case Qt::FontRole:
        return effectiveFont(cell);
    case Qt::BackgroundRole:
        // An invalid colour answers with an empty variant, which leaves the choice to the view.
        return cell.background.isValid() ? QVariant(QBrush(cell.background)) : QVariant();
    case Qt::ForegroundRole:
        return cell.foreground.isValid() ? QVariant(QBrush(cell.foreground)) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cell.alignment ? cell.alignment : defaultAlignment(cell.type));
    case GridRole::CellTypeRole:
        // Gives the type with separators filled in, so a delegate formats and parses numbers as
        // DisplayRole shows them.
        return QVariant::fromValue(typeOf(cell));
    case GridRole::LockedRole:
        return cell.locked;
    case PrintRole::CheckBoxRole:
        return cell.type.kind == CellKind::CheckBox ? QVariant(cell.value.toInt() != 0 ? 1 : 0)
                                                    : QVariant();
    default:
        break;
    }
    return QVariant();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const GridCell &c = m_cells[qsizetype(index.row()) * m_columns + index.column()];
    // Assistive tools read a check box cell's state and, under several header
    // rows, the whole heading of its column ("VQ_FIRM01 R").
    if (role == Qt::CheckStateRole)
        return c.type.kind == CellKind::CheckBox
                   ? QVariant(c.value.toInt() != 0 ? Qt::Checked : Qt::Unchecked)
                   : QVariant();
    if (role == Qt::AccessibleDescriptionRole && headerRowCount() > 1)
        return headerPath(index.column() + 1);
    return cellData(c, role);
}

QString GridModel::headerPath(int column) const
{
    QStringList parts;
    for (int r = 0; r < headerRowCount(); ++r) {
        // Covered cells have span 0, so the walk stops at the start of the join. If "VQ_FIRM01"
        // spans columns 3 and 4 and "R" is below it at column 4, column 4 steps back to 3 in the
        // top row and gives "VQ_FIRM01 R".
        int first = column;
        while (first > 1 && headerSpan(r, first) == 0)
            --first;
        const QString text = headerText(r, first).trimmed();
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(u' ');
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    GridCell &c = m_cells[qsizetype(index.row()) * m_columns + index.column()];
    // Both the lock and the kind can refuse an edit, and flags() applies the same test, so views
    // do not offer what is rejected here.
    if (c.locked || !c.type.isUserEditable())
        return false;
    QVariant newValue;
    // EditRole brings a value and DisplayRole a typed text, which may fail to parse; on failure
    // the cell keeps its old value and no signal is sent.
    if (role == Qt::EditRole) {
        newValue = CellValue::normalised(c.type, value);
    } else if (role == Qt::DisplayRole) {
        const auto parsed = CellValue::fromText(typeOf(c), value.toString());
        if (!parsed)
            return false;
        newValue = *parsed;
    } else if (role == Qt::CheckStateRole && c.type.kind == CellKind::CheckBox) {
        // A check box is stored as 1 or 0; a partially checked state counts as unchecked.
        newValue = value.toInt() == Qt::Checked ? 1 : 0;
    } else {
        return false;
    }
    c.value = newValue;
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridCell &c = m_cells[qsizetype(index.row()) * m_columns + index.column()];
    if (!c.locked && c.type.isUserEditable())
        f |= Qt::ItemIsEditable;
    // Set for locked check boxes as well; setData() is what refuses to toggle them.
    if (c.type.kind == CellKind::CheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal section 2 is grid cell (0, 3) and vertical section 2 is (3, 0).
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int column = orientation == Qt::Horizontal ? section + 1 : 0;
    if (orientation == Qt::Vertical && role == PrintRole::RowPointSizeRole) {
        if (section < 0 || section >= m_rows)
            return QVariant();
        // The row's size is the largest among the default font and the cells' own sizes. Cells
        // without one hold 0 and so never win. The section is checked above because the row is
        // addressed directly, without cell().
        qreal size = m_defaultFont.pointSizeF();
        const GridCell *first = m_cells.constData() + qsizetype(section) * m_columns;
        for (int c = 0; c < m_columns; ++c)
            size = qMax(size, first[c].fontSize);
        return size;
    }
    const GridCell *c = cell(row, column);
    if (!c)
        return QVariant();
    // Goes through text() and not cellData(), which would show nothing for a header that relies on
    // its letters or row number.
    if (role == Qt::DisplayRole)
        return text(row, column);
    // Every header row for printing, when there are several.
    if (orientation == Qt::Horizontal && headerRowCount() > 1 &&
        (role == PrintRole::HeaderRowTextsRole || role == PrintRole::HeaderRowSpansRole)) {
        // Both lists run from the top header row down and match entry by entry; a span of 0 marks
        // a cell covered by a join.
        QStringList texts;
        QVariantList spans;
        for (int r = 0; r < headerRowCount(); ++r) {
            texts.append(headerText(r, column));
            spans.append(headerSpan(r, column));
        }
        return role == PrintRole::HeaderRowTextsRole ? QVariant(texts) : QVariant(spans);
    }
    return cellData(*c, role);
}

void GridModel::emitChanged(const CellRange &range)
{
    // The range is in grid positions and must already lie inside the grid, as only the header edge
    // is adjusted here. Top 0, left 0, bottom 2, right 3 gives horizontal sections 0 to 2,
    // vertical sections 0 to 1 and data cells (1, 1) to (2, 3).
    if (range.top == 0 && range.right >= 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, qMax(0, range.left - 1), range.right - 1);
    if (range.left == 0 && range.bottom >= 1)
        Q_EMIT headerDataChanged(Qt::Vertical, qMax(0, range.top - 1), range.bottom - 1);
    const int top = qMax(1, range.top);
    const int left = qMax(1, range.left);
    if (top <= range.bottom && left <= range.right)
        Q_EMIT dataChanged(indexOf(top, left), indexOf(range.bottom, range.right));
}
