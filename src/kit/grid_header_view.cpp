/*
 * Paints a column header of several rows whose cells can span columns, with texts, fonts, colours
 * and spans from a GridModel. sizeHint asks for one height for all rows, based on the tallest
 * font; paintEvent divides the actual height among the rows, works out the rectangle of each span
 * and hands it to paintHeaderCell. The model counts columns from 1 and the header counts sections
 * from 0, hence the c - 1 in the section calls.
 */
#include "kit/grid_header_view.h"

#include "grid/grid_model.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>

GridHeaderView::GridHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

const GridModel *GridHeaderView::gridModel() const
{
    return qobject_cast<const GridModel *>(model());
}

int GridHeaderView::headerRowHeight() const
{
    int height = QFontMetrics(font()).height();
    if (const GridModel *grid = gridModel()) {
        for (int r = 0; r < grid->headerRowCount(); ++r) {
            for (int c = 1; c <= grid->columnCount(); ++c) {
                const GridCell *cell = grid->headerCell(r, c);
                height = qMax(height, QFontMetrics(grid->effectiveFont(*cell)).height());
            }
        }
    }
    // Adds room around the text: a tallest font of 16 pixels gives rows of 24, and sizeHint then
    // asks for 48 with two header rows.
    return height + 8;
}

QSize GridHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (const GridModel *grid = gridModel())
        size.setHeight(headerRowHeight() * grid->headerRowCount());
    return size;
}

void GridHeaderView::paintEvent(QPaintEvent *event)
{
    const GridModel *grid = gridModel();
    if (!grid) {
        QHeaderView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const int rows = grid->headerRowCount();
    // qMax keeps the division valid when the model reports no header rows; the loop then paints
    // nothing.
    const int rowHeight = viewport()->height() / qMax(1, rows);
    for (int r = 0; r < rows; ++r) {
        const int top = r * rowHeight;
        // The last row takes what the division leaves over: 49 pixels in two rows become 24 and
        // 25, so no strip at the bottom stays unpainted.
        const int height = r == rows - 1 ? viewport()->height() - top : rowHeight;
        // Columns are never moved in a grid, so logical order is visual order.
        for (int column = 1; column <= grid->columnCount(); ++column) {
            // A span of 0 means that the column has no cell of its own to paint in this row.
            const int span = grid->headerSpan(r, column);
            if (span == 0)
                continue;
            bool visible = false;
            int left = 0;
            int right = 0;
            // Shown sections alone set the edges. A span of 3 from column 2 with column 3 hidden
            // runs from the left of column 2 to the right of column 4; if all are hidden, nothing
            // is painted.
            for (int c = column; c < column + span; ++c) {
                if (isSectionHidden(c - 1))
                    continue;
                const int position = sectionViewportPosition(c - 1);
                left = visible ? qMin(left, position) : position;
                right = visible ? qMax(right, position + sectionSize(c - 1))
                                : position + sectionSize(c - 1);
                visible = true;
            }
            if (!visible || right <= left)
                continue;
            const QRect rect(left, top, right - left, height);
            if (rect.intersects(event->rect()))
                paintHeaderCell(painter, rect, r, column);
        }
    }
}

void GridHeaderView::paintHeaderCell(QPainter &painter, const QRect &rect, int headerRow,
                                     int column) const
{
    // Not tested for null here: paintEvent calls this only after it has found a GridModel.
    const GridModel *grid = gridModel();
    const GridCell *cell = grid->headerCell(headerRow, column);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = column - 1;
    option.text = grid->headerText(headerRow, column);
    option.textAlignment = cell->alignment ? cell->alignment : Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    option.state |= QStyle::State_Enabled;
    if (cell->background.isValid()) {
        option.palette.setBrush(QPalette::Button, cell->background);
        option.palette.setBrush(QPalette::Window, cell->background);
    }
    if (cell->foreground.isValid())
        option.palette.setBrush(QPalette::ButtonText, cell->foreground);
    // One painter serves all cells of a paint event; save and restore keep this cell's font from
    // reaching the next.
    painter.save();
    painter.setFont(grid->effectiveFont(*cell));
    // Section and label drawn apart so the label takes the cell's font.
    const QString label = option.text;
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
    // Fills over the drawn section, so the colour shows even where a style ignores the palette.
    // The inset of one pixel keeps the section's edge visible.
    if (cell->background.isValid())
        painter.fillRect(rect.adjusted(1, 1, -1, -1), cell->background);
    option.text = label;
    option.rect = rect.adjusted(4, 0, -4, 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, &painter, this);
    painter.restore();
}
