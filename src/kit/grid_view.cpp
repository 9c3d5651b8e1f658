/*
 * Shows a table model as an editable sheet and turns the user's work into signals that count rows
 * and columns from 1, while Qt's indexes inside count from 0. The delegate reports edits and
 * clicks, which the constructor passes on; keys and mouse releases go through the overrides below,
 * and cursor steps meet in moveCursor(). Column widths come from shares or from a caller and are
 * then fitted to the texts, and the row heights follow from those widths. The last fit's arguments
 * are kept, so that a change of texts or fonts can queue one repeat of it.
 */
#include "kit/grid_view.h"

#include "grid/cell_value.h"
#include "grid/grid_model.h"
#include "grid/grid_roles.h"
#include "kit/cell_delegate.h"
#include "kit/grid_header_view.h"
#include "store/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QToolTip>

GridView::GridView(QWidget *parent)
    : QTableView(parent)
    , m_ownModel(new GridModel(this))
    , m_delegate(new CellDelegate(this))
{
    // Replaced before the resize modes are set, because those belong to the header object in place
    // at that moment.
    setHorizontalHeader(new GridHeaderView(this));
    setItemDelegate(m_delegate);
    // Without a selection, the current cell alone marks where the user is; the code below works on
    // currentIndex().
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // With a minimum of 0 the user can drag a column narrower than the style would allow.
    horizontalHeader()->setMinimumSectionSize(0);

    connect(m_delegate, &CellDelegate::valueEdited, this,
            [this](const QModelIndex &i) { Q_EMIT textChanged(i.row() + 1, i.column() + 1); });
    connect(m_delegate, &CellDelegate::comboSelected, this, [this](const QModelIndex &i) {
        Q_EMIT comboSelectionChanged(i.row() + 1, i.column() + 1);
    });
    connect(m_delegate, &CellDelegate::checkBoxToggled, this,
            [this](const QModelIndex &i) { Q_EMIT checkBoxClicked(i.row() + 1, i.column() + 1); });
    connect(m_delegate, &CellDelegate::buttonPressed, this,
            [this](const QModelIndex &i) { Q_EMIT buttonClicked(i.row() + 1, i.column() + 1); });
    connect(m_delegate, &CellDelegate::valueRefused, this,
            [this](const QModelIndex &i, const QString &text) {
                // Plain numbers are taken from the index at once: the signal goes out after the
                // current event, when the model may have changed and the index no longer hold.
                const int row = i.row() + 1;
                const int column = i.column() + 1;
                QMetaObject::invokeMethod(
                    this, [this, row, column, text] { Q_EMIT valueRefused(row, column, text); },
                    Qt::QueuedConnection);
            });
    connect(m_delegate, &CellDelegate::textCut, this, [this](const QModelIndex &i, int maxLength) {
        const int row = i.row() + 1;
        const int column = i.column() + 1;
        QMetaObject::invokeMethod(
            this, [this, row, column, maxLength] { Q_EMIT textCut(row, column, maxLength); },
            Qt::QueuedConnection);
    });
    // Queued, so that the delegate has finished with the key before the current cell changes under
    // its editor.
    connect(m_delegate, &CellDelegate::enterPressed, this, &GridView::moveAfterEnter,
            Qt::QueuedConnection);

    // Comes last, because setModel() goes on to fitRowHeight(), which works on both headers.
    setModel(m_ownModel);
}

// Answers a tooltip request with the whole text of a cut cell, else with the grid's own tooltip,
// else with none. Cells whose model supplies a tooltip, places outside the cells and other events
// go to the base class.
bool GridView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant cellFont = index.data(Qt::FontRole);
        const QFont shown = cellFont.isValid() ? qvariant_cast<QFont>(cellFont) : font();
        // The room the text takes in its cell, in the cell's own font if it has one. With a
        // padding of 3, a text 90 pixels wide needs 90 + 6 + 2 = 98, so a column of 97 brings up
        // the tooltip.
        const int needs =
            QFontMetrics(shown).horizontalAdvance(text) + 2 * CellDelegate::TextPadding + 2;
        if (!text.isEmpty() && needs > visualRect(index).width()) {
            // Passing the cell's rectangle makes the tip vanish as soon as the mouse leaves that
            // cell.
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
            return true;
        }
        if (!toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), toolTip(), viewport());
            return true;
        }
        // Takes away a tip that may still stand from a neighbouring cell.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTableView::viewportEvent(event);
}

// Accepts other models too: the cast then leaves m_gridModel null, joined headers are skipped in a
// fit and the view's own font sets the row height. The connections below are made for a GridModel
// alone.
void GridView::setModel(QAbstractItemModel *model)
{
    // Otherwise a grid model set earlier would go on triggering fits of this view.
    if (m_gridModel)
        disconnect(m_gridModel, nullptr, this, nullptr);
    QTableView::setModel(model);
    m_gridModel = qobject_cast<GridModel *>(model);
    if (m_gridModel) {
        // Taller header rows and fonts change the header's height.
        connect(m_gridModel, &QAbstractItemModel::headerDataChanged, this,
                [this] { horizontalHeader()->updateGeometry(); });
        connect(m_gridModel, &GridModel::defaultFontChanged, this, &GridView::fitRowHeight);
        // New texts may need other widths: a fitted grid fits itself again.
        connect(m_gridModel, &QAbstractItemModel::dataChanged, this, &GridView::scheduleFit);
        connect(m_gridModel, &QAbstractItemModel::modelReset, this, &GridView::scheduleFit);
        // This also schedules a fit, so a grid fitted before adapts to the new model's texts.
        fitRowHeight();
    }
}

void GridView::setRedraw(bool on)
{
    // Calls do not nest: one switch-on ends several switch-offs.
    if (on == m_redraw)
        return;
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

// Data column n is section n - 1 of the header, since column 0 stands for the row headers.
// Negative widths become 0.
void GridView::setColumnWidthTwips(int column, int twips)
{
    const int pixels = qMax(0, Twips::toPixels(twips));
    if (column == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(column - 1, pixels);
}

int GridView::columnWidthTwips(int column) const
{
    if (column == 0)
        return Twips::fromPixels(verticalHeader()->width());
    return Twips::fromPixels(columnWidth(column - 1));
}

// Row 0 is the column header. A data row keeps the height given here until the next fit, which
// sets it to the standard height or to that of its wrapped texts.
void GridView::setRowHeightTwips(int row, int twips)
{
    const int pixels = qMax(0, Twips::toPixels(twips));
    if (row == 0)
        horizontalHeader()->setFixedHeight(pixels);
    else
        setRowHeight(row - 1, pixels);
}

void GridView::setColumnShares(int marginTwips, const QList<double> &shares)
{
    // Kept for scheduleFit(), which starts again from the shares; the widths moved by one fit thus
    // do not carry over into the next.
    m_shareMarginTwips = marginTwips;
    m_columnShares = shares;
    // A grid of 9000 twips with a margin of 600 leaves 8400, so a share of 0.25 gets 2100 before
    // the fit. A margin wider than the grid leaves 0 for the shares.
    const int available = qMax(0, Twips::fromPixels(width()) - marginTwips);
    for (int i = 0; i < shares.size(); ++i)
        setColumnWidthTwips(i + 1, int(available * shares.at(i)));
    fitColumnsToTexts(int(shares.size()));
}

void GridView::fitColumnsToTexts(int columns)
{
    // A larger font or a longer language needs more room than a share gives.
    // First, columns that would cut a heading or a cell take it from those
    // with room to spare. When all texts do not fit on one line, texts wrap
    // at their spaces (their rows grow), every column as narrow as the same
    // part of the way from one line to its narrowest. Numbers and single
    // words are never cut: when even the narrowest columns do not fit, the
    // grid scrolls sideways.
    if (!model())
        return;
    // Asking for more columns than the model has is allowed. The count is remembered because
    // scheduleFit() repeats the fit with it, and a count of 0 there means that nothing is to be
    // fitted.
    m_fitColumns = columns = qMin(columns, model()->columnCount());
    QStyleOptionViewItem option;
    option.initFrom(this);
    const QFontMetrics heading = horizontalHeader()->fontMetrics();
    QList<int> need(columns, 0);  // every text on one line
    QList<int> least(columns, 0); // texts wrapped
    QList<int> width(columns, 0);
    for (int c = 0; c < columns; ++c) {
        // A hidden column is passed over in the sums and in the setting of widths below.
        width[c] = columnWidth(c);
        if (isColumnHidden(c))
            continue;
        if (!horizontalHeader()->isHidden()) {
            // A heading in its own font, bold where the grid makes it so.
            const QVariant font = model()->headerData(c, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics metrics =
                font.isValid() ? QFontMetrics(qvariant_cast<QFont>(font)) : heading;
            // A heading is not wrapped, so it sets the same lower bound in both lists.
            need[c] = least[c] =
                metrics.horizontalAdvance(
                    model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                6;
        }
        // Each cell of a visible column is measured, so the cost of a fit grows with rows times
        // columns. A cell that does not wrap enters its one-line width in both lists.
        for (int r = 0; r < model()->rowCount(); ++r) {
            const QModelIndex cell = model()->index(r, c);
            if (cell.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            const int oneLine = itemDelegateForIndex(cell)->sizeHint(option, cell).width();
            need[c] = qMax(need[c], oneLine);
            least[c] = qMax(least[c], m_delegate->wrapsText(cell)
                                          ? m_delegate->narrowestWidth(option, cell)
                                          : oneLine);
        }
    }
    // Has to run before the sums, because it raises entries of both lists.
    needJoinedHeaders(columns, need, least);
    qint64 total = 0;
    qint64 needed = 0;
    qint64 narrowest = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        total += width[c];
        needed += need[c];
        narrowest += least[c];
    }
    if (needed <= total) {
        // Deficit is what the narrow columns lack, slack what the wide ones can spare. Slack less
        // deficit equals total less needed, which is not negative here, so the wide columns can
        // cover the deficit without falling below their own need.
        int deficit = 0;
        int slack = 0;
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c))
                continue;
            deficit += qMax(0, need[c] - width[c]);
            slack += qMax(0, width[c] - need[c]);
        }
        // Each wide column gives in proportion to its own slack. Widths 100, 100, 100 with needs
        // 130, 60, 80 make a deficit of 30 and a slack of 60: the first grows to 130, the second
        // gives 40 * 30 / 60 = 20, the third 20 * 30 / 60 = 10, and the sum stays 300. A positive
        // deficit implies a positive slack, so the division holds.
        for (int c = 0; c < columns && deficit > 0; ++c) {
            if (isColumnHidden(c))
                continue;
            if (need[c] > width[c])
                width[c] = need[c];
            else
                width[c] -= int(qint64(width[c] - need[c]) * deficit / slack);
        }
    } else {
        // The room above the narrowest widths is shared out by how much each column would like to
        // grow. With total 300, narrowest 200 and needed 400, a column with least 100 and need 220
        // gets 100 + 120 * 100 / 200 = 160. When even the narrowest widths exceed the total, room
        // is 0 and the columns stay at least.
        const qint64 room = qMax<qint64>(0, total - narrowest);
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c))
                continue;
            width[c] = least[c];
            // Equal sums would make the divisor zero; the columns then keep their least width.
            if (needed > narrowest)
                width[c] += int(qint64(need[c] - least[c]) * room / (needed - narrowest));
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (!isColumnHidden(c) && columnWidth(c) != width[c])
            setColumnWidth(c, width[c]);
    }
    // Row heights depend on the final column widths, so they come after them.
    fitRowsToWrappedTexts(columns);
    // Told on a change alone, so a window that resizes itself in answer is not called again by a
    // fit that finds the same width.
    if (narrowest != m_narrowestColumns) {
        m_narrowestColumns = int(narrowest);
        Q_EMIT narrowestWidthChanged(narrowestWidth());
    }
}

// Adds to the fitted columns, in pixels, what else takes up width: the share margin if shares were
// set, visible row headers and the frame on both sides. Before the first fit the column part is 0.
int GridView::narrowestWidth() const
{
    const int margin = m_columnShares.isEmpty() ? 0 : Twips::toPixels(m_shareMarginTwips);
    const int rowHeaders = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    return m_narrowestColumns + margin + rowHeaders + 2 * frameWidth();
}

void GridView::needJoinedHeaders(int columns, QList<int> &need, QList<int> &least) const
{
    // A header cell joined over several columns (a firm's three rights)
    // needs its text's width from them together, each taking an even part
    // of what is missing.
    if (!m_gridModel || horizontalHeader()->isHidden())
        return;
    for (int r = 0; r < m_gridModel->headerRowCount(); ++r) {
        for (int c = 1; c <= columns; ++c) {
            // The span is clipped at the last fitted column, so the additions below stay inside
            // the lists. Single cells were already measured with the headings.
            const int span = qMin(m_gridModel->headerSpan(r, c), columns - c + 1);
            if (span < 2)
                continue;
            const QString text = m_gridModel->headerText(r, c);
            if (text.isEmpty())
                continue;
            const QFontMetrics metrics(m_gridModel->effectiveFont(*m_gridModel->headerCell(r, c)));
            const int wanted = metrics.horizontalAdvance(text) + 10; // the label's inset, a gap
            // One-line and narrowest widths are raised separately, since the same columns may lack
            // different amounts in each.
            for (QList<int> *widths : {&need, &least}) {
                int have = 0;
                for (int k = 0; k < span; ++k)
                    have += widths->at(c - 1 + k);
                const int missing = wanted - have;
                // The remainder goes to the first columns, one pixel apiece. If 100 are wanted and
                // three columns have 20, 30 and 30, 20 are missing: 20 / 3 = 6 with 2 left over,
                // so they become 27, 37 and 36.
                for (int k = 0; missing > 0 && k < span; ++k)
                    (*widths)[c - 1 + k] += missing / span + (k < missing % span ? 1 : 0);
            }
        }
    }
}

// Gives each row the height of its tallest wrapped cell at the present column widths, at least the
// standard height. Rows whose texts fit on one line again shrink back to the standard.
void GridView::fitRowsToWrappedTexts(int columns)
{
    QStyleOptionViewItem option;
    option.initFrom(this);
    const int standard = verticalHeader()->defaultSectionSize();
    bool changed = false;
    for (int r = 0; r < model()->rowCount(); ++r) {
        int height = standard;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex cell = model()->index(r, c);
            // A cell whose one-line width fits its column needs no extra height, even if its kind
            // may wrap.
            if (isColumnHidden(c) || !m_delegate->wrapsText(cell) ||
                m_delegate->sizeHint(option, cell).width() <= columnWidth(c))
                continue;
            height = qMax(height, m_delegate->heightForWidth(option, cell, columnWidth(c)));
        }
        if (rowHeight(r) != height) {
            setRowHeight(r, height);
            changed = true;
        }
    }
    if (changed)
        Q_EMIT rowHeightsFitted();
}

// Queues one fit for a whole run of changes: filling a hundred cells sends many signals, but while
// a fit is pending the further calls return at once. A grid that was not fitted before is left
// alone.
void GridView::scheduleFit()
{
    if (m_fitColumns <= 0 || m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the fit, so that a change made while it runs can queue another.
            m_fitPending = false;
            if (!m_columnShares.isEmpty())
                setColumnShares(m_shareMarginTwips, m_columnShares);
            else
                fitColumnsToTexts(m_fitColumns);
        },
        Qt::QueuedConnection);
}

void GridView::setRowHeadersVisible(bool visible)
{
    verticalHeader()->setVisible(visible);
}

void GridView::setColumnHeadersVisible(bool visible)
{
    horizontalHeader()->setVisible(visible);
}

// Gives a default CellType when the view has no model.
CellType GridView::cellType(int row, int column) const
{
    return model() ? m_delegate->cellType(model()->index(row - 1, column - 1)) : CellType();
}

int GridView::activeRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int GridView::activeColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

void GridView::setActiveCell(int row, int column)
{
    if (!model())
        return;
    const QModelIndex target = model()->index(row - 1, column - 1);
    // A position outside the model gives an invalid index and leaves the current cell as it is.
    if (target.isValid())
        setCurrentIndex(target);
}

void GridView::setUniformRowHeight(int pixels)
{
    // The minimum is lowered first, because the header would hold a smaller default size up to it.
    verticalHeader()->setMinimumSectionSize(qMin(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

void GridView::fitRowHeight()
{
    QFont font = m_gridModel ? m_gridModel->defaultFont() : this->font();
    // The font's height plus 8 pixels of air: a font 15 pixels high gives rows of 23.
    setUniformRowHeight(QFontMetrics(font).height() + 8);
    verticalHeader()->setFont(font);
    horizontalHeader()->setFont(font);
    // Row numbers centred with some air, not pressed against the edge.
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Leaves room for row numbers of four digits.
    verticalHeader()->setMinimumWidth(QFontMetrics(font).horizontalAdvance(u"0000"_qs) + 8);
    horizontalHeader()->updateGeometry();
    // The headers' sizes may have changed with the font, so the view lays out headers and viewport
    // anew.
    updateGeometries();
    // The new height was given to every row, wrapped texts' rows too.
    scheduleFit();
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base class commits an open editor first, so the handlers of the cell
    // left see its new value.
    QTableView::currentChanged(current, previous);
    // The first cell entered has no previous one, so nothing is reported as left.
    if (previous.isValid() && previous != current) {
        Q_EMIT cellLeft(previous.row() + 1, previous.column() + 1,
                        current.isValid() ? current.row() + 1 : 0,
                        current.isValid() ? current.column() + 1 : 0);
    }
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Tab moves between the cells; F6 leaves the grid for the next control
    // of the window (Shift+F6 for the one before), as it moves between the
    // panes of a window. Ctrl+Tab does the same where the workspace does not
    // take it for switching windows.
    const bool leaveKey = event->key() == Qt::Key_F6 ||
                          ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                           (event->modifiers() & Qt::ControlModifier));
    // While a cell editor is open these keys are not taken here and go the way of other keys.
    if (leaveKey && state() != EditingState) {
        const bool backwards =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The QWidget version is named on purpose: the item view's override would, with Tab
        // navigation on, turn the call into a Tab key press and move inside the grid.
        QWidget::focusNextPrevChild(!backwards);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (state() != EditingState) {
            moveAfterEnter();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Past the last editable cell the key is left to the window, which
        // moves the keyboard on to the next control.
        if (m_tabLeaves && m_tabToEditable && state() != EditingState && model() &&
            currentIndex().isValid()) {
            const bool forward =
                event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier);
            const QModelIndex current = currentIndex();
            const QModelIndex target =
                editableCellAfter(current.row(), current.column(), forward ? 1 : -1);
            // A cell's number in reading order. editableCellAfter() wraps round, so a forward
            // target that does not lie beyond the current cell means the end was passed: with 3
            // columns, going from row 1, column 2 (place 5) to row 0, column 1 (place 1) leaves
            // the grid. A sole editable cell finds itself and leaves too.
            const auto place = [this](const QModelIndex &i) {
                return i.row() * model()->columnCount() + i.column();
            };
            if (!target.isValid() ||
                (forward ? place(target) <= place(current) : place(target) >= place(current))) {
                // An ignored Tab tells the item view's focus handling that the grid did not use
                // the key, and the focus moves on.
                event->ignore();
                return;
            }
        }
        break;
    case Qt::Key_Delete:
        // Delete with a modifier, or inside an open editor, is not a request to empty the cell.
        if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
            clearCurrentCell();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void GridView::keyboardSearch(const QString &) {}

void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    // Looked up before the base class handles the release, whose handlers may move or change
    // cells. The later comparison with currentIndex() skips a release on a cell that did not
    // become the current one.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseReleaseEvent(event);
    // One click on a combo box cell opens it, as a spreadsheet's list cell does.
    if (index.isValid() && index == currentIndex() && state() != EditingState &&
        event->button() == Qt::LeftButton && m_delegate->isEditable(index) &&
        m_delegate->cellType(index).kind == CellKind::ComboBox &&
        edit(index, AllEditTriggers, nullptr)) {
        // A click on the arrow drops the list down at once.
        const QRect cell = visualRect(index);
        // The rightmost 16 pixels of the cell count as the arrow. The editor just opened has the
        // focus, which is how it is found.
        if (event->position().x() >= cell.right() - 16) {
            if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()))
                combo->showPopup();
        }
    }
}

// Refuses to open locked cells. Check boxes and buttons pass, because the base class hands their
// events to the delegate from here; NoEditTriggers passes as well, since the base class uses it to
// deliver an event without asking for an editor.
bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Locks the delegate knows of (columns of a table model) hold as well.
    if (index.isValid() && !m_delegate->isEditable(index) && trigger != NoEditTriggers &&
        m_delegate->cellType(index).kind != CellKind::CheckBox &&
        m_delegate->cellType(index).kind != CellKind::Button)
        return false;
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && trigger == EditKeyPressed) {
        // F2 keeps the text and puts the cursor at its end.
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            // The parent check makes sure that the focused line is a cell editor of this grid, not
            // a field elsewhere.
            if (line->parentWidget() == viewport()) {
                line->deselect();
                line->end(false);
            }
        }
    }
    return editing;
}

void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab ends the edit and moves on without opening the next cell.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        // Closing without a hint keeps the base class from opening the neighbour. The move comes
        // afterwards and goes through moveCursor(), so it follows the Tab rule in force.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveTo(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void GridView::clearCurrentCell()
{
    // Delete empties a text or number cell, as typing an empty value would.
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !m_delegate->isEditable(index))
        return;
    const CellType type = m_delegate->cellType(index);
    switch (type.kind) {
    case CellKind::Text:
    case CellKind::MultiLineText:
    case CellKind::Number:
    case CellKind::Integer:
        break;
    default:
        return;
    }
    // An empty number is an invalid QVariant, an empty text an empty string.
    const QVariant empty = type.isNumeric() ? QVariant() : QVariant(QString());
    const QVariant before = CellValue::normalised(type, model()->data(index, Qt::EditRole));
    // A cell that is already empty is not written and sends no signal. Validity is compared as
    // well, to keep "no value" apart from an empty text.
    if (before == empty && before.isValid() == empty.isValid())
        return;
    // The change is reported only if the model accepted it.
    if (model()->setData(index, empty, Qt::EditRole))
        Q_EMIT textChanged(index.row() + 1, index.column() + 1);
}

// Serves Enter both in an open editor, by way of the delegate's signal, and on a cell that is not
// being edited. Right uses MoveNext and so can skip locked cells as Tab does; Down goes to the row
// below, locked or not.
void GridView::moveAfterEnter()
{
    switch (m_enterMove) {
    case EnterMove::Down:
        moveTo(MoveDown);
        break;
    case EnterMove::Right:
        moveTo(MoveNext);
        break;
    case EnterMove::Stay:
        break;
    }
}

void GridView::moveTo(CursorAction action)
{
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid() && next != currentIndex())
        setCurrentIndex(next);
}

bool GridView::focusFirstEditableCell()
{
    if (!model() || model()->columnCount() == 0)
        return false;
    // Column -1 is the place just before the first cell, so the search begins with row 0, column
    // 0.
    const QModelIndex first = editableCellAfter(0, -1, 1);
    if (!first.isValid())
        return false;
    setCurrentIndex(first);
    return true;
}

// Steers next and previous steps to editable cells when that is switched on; arrows and other
// moves keep the base class's behaviour.
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (m_tabToEditable && (action == MoveNext || action == MovePrevious) && model()) {
        const QModelIndex current = currentIndex();
        const int step = action == MoveNext ? 1 : -1;
        const QModelIndex target = current.isValid()
                                       ? editableCellAfter(current.row(), current.column(), step)
                                       : editableCellAfter(0, -1, step);
        // Without an editable cell the cursor still moves, as in a plain table.
        if (target.isValid())
            return target;
    }
    return QTableView::moveCursor(action, modifiers);
}

// Needs a model; the callers check for one first. Hidden columns are skipped.
QModelIndex GridView::editableCellAfter(int row, int column, int step) const
{
    const int columns = model()->columnCount();
    const int count = model()->rowCount() * columns;
    if (count == 0)
        return {};
    const int start = row * columns + column;
    // Runs up to count, not count - 1, so the last cell tried is the starting one: a lone editable
    // cell is its own successor.
    for (int k = 1; k <= count; ++k) {
        // The remainder of a negative number is negative in C++, hence the second step. In a grid
        // of 2 rows and 3 columns, one step back from place 0 gives -1, then -1 + 6 = 5, which is
        // row 1, column 2.
        const int at = ((start + step * k) % count + count) % count;
        const QModelIndex index = model()->index(at / columns, at % columns);
        if (!isColumnHidden(index.column()) && m_delegate->isEditable(index))
            return index;
    }
    return {};
}
