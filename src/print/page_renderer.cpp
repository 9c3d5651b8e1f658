/*
 * Draws one page of a printout onto a QPainter, following the bands, widths and heights that a
 * PagePlan has already worked out. Positions stay in whole twips, and a small drawing helper turns
 * them into device units at the moment of painting. The page header and the picture use one helper
 * at full size, while the grid uses a second one at the plan's scale. Inside the grid the order
 * matters: cell fills and texts go first, then the grid lines and border over them, and the
 * picture last, once the grid's clip is gone.
 */
#include "print/page_renderer.h"

#include "print/page_plan.h"
#include "print/print_roles.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int PaddingTwips = 60;
const QColor ShadowFace(0xE0, 0xE0, 0xE0);
const QColor ShadowDark(0x80, 0x80, 0x80);
const QColor GridLine(0xA0, 0xA0, 0xA0);

// Maps twips to device units and remembers the last font and text colour, so that runs of similar
// cells don't set them on the painter again. The memory holds only while nothing else changes the
// painter's font or pen between two texts; the methods here that change the pen clear m_penSet.
class Drawing
{
public:
    // There are 1440 twips to the inch, so at 144 dpi and scale 1 a length of 1440 twips becomes
    // 144 device units. The scale applies to twips and not to the origin, which is already in
    // device units.
    Drawing(QPainter &painter, qreal dpi, QPointF origin, bool colour, qreal fontScale = 1)
        : p(painter)
        , m_scale(dpi / 1440.0 * fontScale)
        , m_origin(origin)
        , m_colour(colour)
        , m_fontScale(fontScale)
    {
    }

    qreal x(int twips) const { return m_origin.x() + twips * m_scale; }
    qreal y(int twips) const { return m_origin.y() + twips * m_scale; }
    qreal len(int twips) const { return twips * m_scale; }
    QRectF rect(int left, int top, int width, int height) const
    {
        return QRectF(x(left), y(top), len(width), len(height));
    }

    void setFont(const QFont &font)
    {
        // The comparison is with the font as the caller gave it. The scaled m_font would differ
        // from it at any scale but 1 and defeat the check.
        if (font != m_given || !m_fontSet) {
            m_given = font;
            m_font = font;
            // Text shrinks with the cells: a 10 point font at scale 0.9 is drawn at 9 points.
            if (m_fontScale != 1)
                m_font.setPointSizeF(font.pointSizeF() * m_fontScale);
            p.setFont(m_font);
            m_fontSet = true;
            m_em = QFontMetricsF(m_font, p.device()).height();
        }
    }
    void setTextColour(const QColor &c)
    {
        // Without colour printing, or when the model gives an invalid colour, text is black.
        const QColor colour = m_colour && c.isValid() ? c : QColor(Qt::black);
        if (colour != m_pen || !m_penSet) {
            p.setPen(colour);
            m_pen = colour;
            m_penSet = true;
        }
    }
    void fill(const QRectF &r, const QVariant &brush)
    {
        // Backgrounds are dropped when colour is off. The shadow faces of header cells don't pass
        // through here, so they are printed either way.
        if (!m_colour || !brush.isValid())
            return;
        const QBrush b = brush.value<QBrush>();
        if (b.style() != Qt::NoBrush && b.color() != Qt::white)
            p.fillRect(r, b);
    }
    // A text in a cell: on one line where it fits, else wrapped in the cell
    // (whose row the plan made high enough); a cell's text is never cut. A
    // header cell (`cut`) keeps to its one line.
    void text(const QRectF &cell, Qt::Alignment align, const QString &text, bool cut = false)
    {
        if (text.isEmpty())
            return;
        const qreal pad = len(PaddingTwips);
        const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
        if (inner.width() <= 0)
            return;
        // A model may give only a horizontal alignment; the text is then centred vertically.
        if (!(align & Qt::AlignVertical_Mask))
            align |= Qt::AlignVCenter;
        // Only a text that could be wider than its cell is measured.
        const bool mayNotFit = text.size() * m_em > inner.width() || text.contains(u'\n');
        // The font height serves as a rough width per character: 10 characters at height 15 count
        // as 150, so an inner width of 160 needs no measuring. A text that turns out to fit falls
        // through to the single-line drawing below.
        if (mayNotFit && !cut) {
            const QFontMetricsF metrics(m_font, p.device());
            bool fits = !text.contains(u'\n') && metrics.horizontalAdvance(text) <= inner.width();
            if (!fits) {
                // Wrapped text starts 20 twips below the cell's top whatever its vertical
                // alignment, so its first line is the one that is surely in view.
                const QRectF inside = inner.adjusted(0, len(20), 0, -len(20));
                p.drawText(
                    inside, text,
                    PrintCells::wrapOption((align & ~Qt::AlignVertical_Mask) | Qt::AlignTop));
                return;
            }
        }
        QString shown = text;
        if (mayNotFit && cut) {
            // A line break can't be shown on one line, so it becomes a space before the text is
            // shortened with an ellipsis.
            shown.replace(u'\n', u' ');
            shown =
                QFontMetricsF(m_font, p.device()).elidedText(shown, Qt::ElideRight, inner.width());
        }
        p.drawText(inner, int(align) | Qt::TextSingleLine, shown);
    }
    void checkBox(const QRectF &cell, Qt::Alignment align, bool checked)
    {
        // The box takes 70% of the cell's height, up to 200 twips: 168 in a row of 240, but 200
        // and not 280 in a row of 400.
        const qreal side = qMin(cell.height() * 0.7, len(200));
        qreal left = cell.left() + len(PaddingTwips);
        if (align & Qt::AlignHCenter)
            left = cell.center().x() - side / 2;
        else if (align & Qt::AlignRight)
            left = cell.right() - len(PaddingTwips) - side;
        const QRectF box(left, cell.center().y() - side / 2, side, side);
        p.save();
        p.setPen(QPen(Qt::black, len(15)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        if (checked) {
            p.setPen(QPen(Qt::black, len(25)));
            const QPointF a(box.left() + side * 0.2, box.top() + side * 0.5);
            const QPointF b(box.left() + side * 0.42, box.top() + side * 0.75);
            const QPointF c(box.left() + side * 0.8, box.top() + side * 0.25);
            p.drawLine(a, b);
            p.drawLine(b, c);
        }
        p.restore();
        m_penSet = false;
    }
    void line(QPointF a, QPointF b, const QColor &colour, int widthTwips)
    {
        p.setPen(QPen(colour, len(widthTwips)));
        p.drawLine(a, b);
        m_penSet = false;
    }

    QPainter &p;

private:
    qreal m_scale;
    QPointF m_origin;
    bool m_colour;
    qreal m_fontScale;
    QFont m_given;
    QFont m_font;
    bool m_fontSet = false;
    // Height of m_font on the painter's device, renewed with the font; text() uses it to decide
    // whether measuring is needed.
    qreal m_em = 0;
    QColor m_pen;
    bool m_penSet = false;
};

Qt::Alignment alignmentOf(const QVariant &v, Qt::Alignment fallback)
{
    return v.isValid() ? Qt::Alignment(v.toInt()) : fallback;
}

} // namespace

PageRenderer::PageRenderer(const QAbstractItemModel &model, const PagePlan &plan)
    : m_model(model)
    , m_plan(plan)
{
}

void PageRenderer::render(QPainter &painter, int page, qreal dpi, QPointF origin) const
{
    // Pages count from 1; any other number draws nothing, and the band lookups below rely on a
    // page that exists.
    if (page < 1 || page > m_plan.pageCount())
        return;
    const PrintSettings &s = m_plan.settings();
    Drawing d(painter, dpi, origin, s.colour);
    const QRect area = m_plan.printableTwips();

    // Page header: each line's parts left or right in the printable width.
    int y = area.top();
    for (const PrintHeader::Line &line : m_plan.header()) {
        const int h = PrintHeader::lineHeightTwips(line);
        for (const PrintHeader::Part &part : line.parts) {
            QFont f(part.family);
            f.setPointSizeF(part.pointSize);
            f.setBold(part.bold);
            d.setFont(f);
            d.setTextColour(Qt::black);
            const Qt::Alignment align =
                part.align == PrintHeader::Part::Align::Right ? Qt::AlignRight : Qt::AlignLeft;
            // Each part gets the full printable width as its rectangle, so left and right parts
            // share a line by alignment alone.
            painter.drawText(d.rect(area.left(), y, area.width(), h),
                             int(align | Qt::AlignVCenter) | Qt::TextSingleLine,
                             part.textFor(page));
        }
        y += h;
    }
    y = area.top() + m_plan.headerHeightTwips();
    // The grid in its own twips, from the top left of its place on the page,
    // at the plan's scale.
    const qreal scale = m_plan.gridScale();
    const QPointF anchor(area.left(), y);
    // The origin is shifted so that the anchor stays put while the grid shrinks around it. With
    // 1440 dpi, scale 0.9 and a left edge at 1000 twips, the shift is 100 and the scaled edge 900,
    // which together give 1000 again.
    Drawing g(painter, dpi, origin + anchor * (dpi / 1440.0) * (1 - scale), s.colour, scale);

    const PagePlan::Band rows = m_plan.rowBand(page);
    const PagePlan::Band columns = m_plan.columnBand(page);
    const int rowHeaderWidth = m_plan.rowHeaderWidthTwips();
    // Holds one entry more than there are columns, so a width is the difference of two neighbours.
    // Starting at 1840 with widths 1000 and 500 it reads 1840, 2840, 3340.
    QList<int> columnX; // left edge of each column of the band, then the right end
    int x = area.left() + rowHeaderWidth;
    for (int c = columns.first; c <= columns.last; ++c) {
        columnX.append(x);
        x += m_plan.columnWidth(c);
    }
    columnX.append(x);
    const int gridLeft = area.left();
    // The printable width is divided by the scale to get the grid's own twips: 9000 at scale 0.9
    // leaves room for 10000. A wider band ends its horizontal lines and border there.
    const int gridRight = qMin(x, area.left() + int(area.width() / scale));
    const int gridTop = y;
    // Matched by the restore after the border, which ends the clip so that the picture isn't cut
    // by it.
    painter.save();
    // The border around the block may stand on the edge of the printable area.
    painter.setClipRect(
        d.rect(area.left() - 20, area.top() - 20, area.width() + 40, area.height() + 40));

    // Column header rows, repeated on every page.
    const int headerRows = m_plan.columnHeaderRows();
    const int hh = m_plan.headerRowHeightTwips();
    if (headerRows > 0) {
        for (int c = columns.first; c <= columns.last; ++c) {
            const QStringList texts =
                m_model.headerData(c, Qt::Horizontal, PrintRole::HeaderRowTextsRole).toStringList();
            const QVariantList spans =
                m_model.headerData(c, Qt::Horizontal, PrintRole::HeaderRowSpansRole).toList();
            const QVariant font = m_model.headerData(c, Qt::Horizontal, Qt::FontRole);
            QFont f = font.isValid() ? font.value<QFont>() : QFont(QStringLiteral("Arial"), 8);
            g.setFont(f);
            const int i = c - columns.first;
            for (int r = 0; r < headerRows; ++r) {
                const int span = r < spans.size() ? spans.at(r).toInt() : 1;
                // A span of 0 marks a column covered by a join to its left. If it is the first
                // column of the page, the cell is still drawn, one column wide and with its own
                // text.
                if (span == 0 && c != columns.first)
                    continue; // covered by a join that began on this page
                // A join stops at the page's last column: on columns 3 to 5, a span of 3 starting
                // at column 4 would reach 6 and is held at 5. This also keeps the columnX lookup
                // in range.
                const int last = qMin(columns.last, c + qMax(1, span) - 1);
                const QRectF cell =
                    g.rect(columnX.at(i), y + r * hh,
                           columnX.at(last - columns.first + 1) - columnX.at(i), hh);
                if (s.shadows)
                    painter.fillRect(cell, ShadowFace);
                else
                    g.fill(cell, m_model.headerData(c, Qt::Horizontal, Qt::BackgroundRole));
                g.setTextColour(m_model.headerData(c, Qt::Horizontal, Qt::ForegroundRole)
                                    .value<QBrush>()
                                    .color());
                // Where the model has no text for a header row, only the bottom row falls back to
                // the ordinary column header; the rows above stay blank.
                const QString text =
                    texts.isEmpty() || r >= texts.size()
                        ? (r == headerRows - 1 ? m_model.headerData(c, Qt::Horizontal).toString()
                                               : QString())
                        : texts.at(r);
                g.text(cell, Qt::AlignHCenter | Qt::AlignVCenter, text, true);
                if (s.shadows) {
                    g.line(cell.bottomLeft(), cell.bottomRight(), ShadowDark, 20);
                    g.line(cell.topRight(), cell.bottomRight(), ShadowDark, 20);
                } else if (s.gridLines) {
                    // Each header cell its own edges: a joined cell has no line inside.
                    g.line(cell.bottomLeft(), cell.bottomRight(), GridLine, 10);
                    g.line(cell.topRight(), cell.bottomRight(), GridLine, 10);
                    // Cells draw their right and bottom edges, so only the first column needs a
                    // left one.
                    if (i == 0)
                        g.line(cell.topLeft(), cell.bottomLeft(), GridLine, 10);
                }
            }
        }
        y += headerRows * hh;
    }

    // Rows: row header, then the cells of the band's columns.
    QList<int> rowY;
    for (int r = rows.first; r <= rows.last; ++r) {
        const int h = m_plan.rowHeight(r);
        rowY.append(y);
        if (rowHeaderWidth > 0) {
            const QRectF cell = g.rect(area.left(), y, rowHeaderWidth, h);
            if (s.shadows)
                painter.fillRect(cell, ShadowFace);
            QVariant label = m_model.headerData(r, Qt::Vertical);
            // The label takes the font of the row's first column on this page. Without a label
            // from the model, row 0 prints as 1.
            g.setFont(PrintCells::fontAt(m_model, r, columns.first));
            g.setTextColour(Qt::black);
            g.text(cell, Qt::AlignHCenter | Qt::AlignVCenter,
                   label.isValid() ? label.toString() : QString::number(r + 1));
        }
        for (int c = columns.first; c <= columns.last; ++c) {
            const int i = c - columns.first;
            const QModelIndex index = m_model.index(r, c);
            const QRectF cell = g.rect(columnX.at(i), y, columnX.at(i + 1) - columnX.at(i), h);
            g.fill(cell, m_model.data(index, Qt::BackgroundRole));
            const Qt::Alignment align = alignmentOf(m_model.data(index, Qt::TextAlignmentRole),
                                                    Qt::AlignLeft | Qt::AlignVCenter);
            QVariant box = m_model.data(index, PrintRole::CheckBoxRole);
            // The check box role wins over Qt's check state, which is read only when the former is
            // absent. A partly checked state prints as an empty box.
            if (!box.isValid()) {
                const QVariant check = m_model.data(index, Qt::CheckStateRole);
                if (check.isValid())
                    box = check.toInt() == Qt::Checked ? 1 : 0;
            }
            if (box.isValid()) {
                g.checkBox(cell, align, box.toInt() != 0);
                // A cell with a check box prints no text beside it.
                continue;
            }
            const QString text = m_model.data(index, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QVariant font = m_model.data(index, Qt::FontRole);
            g.setFont(font.isValid() ? font.value<QFont>() : QFont(QStringLiteral("Arial"), 8));
            const QVariant fg = m_model.data(index, Qt::ForegroundRole);
            g.setTextColour(fg.isValid() ? fg.value<QBrush>().color() : QColor(Qt::black));
            g.text(cell, align, text);
        }
        y += h;
    }
    // The bottom edge of the last row, so that the line loop below closes the grid.
    rowY.append(y);
    const int gridBottom = y;

    // Grid lines between the cells, the border around the block; a page
    // without rows (the one that holds only a picture) has none.
    const bool hasRows = rows.first <= rows.last;
    if (s.gridLines && hasRows) {
        for (int ry : rowY)
            g.line({g.x(gridLeft), g.y(ry)}, {g.x(gridRight), g.y(ry)}, GridLine, 10);
        // With header rows, rowY begins beneath them and the top edge needs its own line. Without
        // them, the first entry of rowY is already the top.
        if (headerRows > 0)
            g.line({g.x(gridLeft), g.y(gridTop)}, {g.x(gridRight), g.y(gridTop)}, GridLine, 10);
        // Vertical lines start below the column headers, since one running through them would
        // cross the joined cells.
        const int lineTop = gridTop + headerRows * hh;
        for (int cx : columnX)
            g.line({g.x(cx), g.y(lineTop)}, {g.x(cx), g.y(gridBottom)}, GridLine, 10);
        // The first entry of columnX is then the right side of the row headers, so the outer left
        // edge is drawn here.
        if (rowHeaderWidth > 0)
            g.line({g.x(gridLeft), g.y(gridTop)}, {g.x(gridLeft), g.y(gridBottom)}, GridLine, 10);
    }
    if (s.border && hasRows && gridBottom > gridTop) {
        // The pen is 20 twips wide and centred on the edge, so about 10 fall outside the block;
        // the clip's margin of 20 leaves room for them.
        painter.setPen(QPen(Qt::black, g.len(20)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(QPointF(g.x(gridLeft), g.y(gridTop)), QPointF(g.x(gridRight), g.y(gridBottom))));
    }
    painter.restore();

    // A plan whose picture page is still 0 matches no page, as the page is at least 1 here. The
    // rectangle is in page twips, so it goes through the unscaled helper.
    if (page == m_plan.picturePage()) {
        const QRect at = m_plan.pictureTwips();
        painter.drawImage(d.rect(at.left(), at.top(), at.width(), at.height()), s.picture);
    }
}
