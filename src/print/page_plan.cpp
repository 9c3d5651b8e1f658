#include "print/page_plan.h"

#include "print/print_roles.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace {

constexpr int HeaderGapTwips = 120;   // between the page header and the grid
constexpr int CellPaddingTwips = 60;  // left and right of a cell's text
constexpr int LeastColumnTwips = 300; // a column estimated from its texts
constexpr int WidthSampleRows = 100;  // rows whose texts estimate a column's width
// How much narrower a grid wider than the page may be printed to fit it.
constexpr qreal MostShrink = 0.10;
// The least height a picture is shrunk to below the rows; less room puts it
// on a page of its own.
constexpr int LeastPictureTwips = 2880;
// Twips a cell keeps free beside its measured text, for the printer's rounding.
constexpr int MeasureSlackTwips = 30;

// A point is 20 twips, so 8 points give 8 * 20 * 0.55 = 88 twips a character.
int charWidthTwips(qreal pointSize)
{
    // An average character of a proportional font is about half its size.
    return qMax(1, qRound(pointSize * 20 * 0.55));
}

QSize orientedPage(QSize paperTwips, PageOrientation orientation)
{
    // Sorting the sides first makes the result independent of which way round the paper size was
    // given.
    const int shortSide = qMin(paperTwips.width(), paperTwips.height());
    const int longSide = qMax(paperTwips.width(), paperTwips.height());
    return orientation == PageOrientation::Landscape ? QSize(longSide, shortSide)
                                                     : QSize(shortSide, longSide);
}

// Cuts the sizes, in order, into runs that fit the available length, numbered from first. Sizes
// 400, 400, 400 with 1000 available and first 5 give the bands 5 to 6 and 7 to 7.
QList<PagePlan::Band> bands(const QList<int> &sizes, int first, int available)
{
    QList<PagePlan::Band> result;
    // No sizes still give one empty band, its last one below its first. A plan therefore has at
    // least one page, which can carry the headers alone, and rowBand never divides by zero.
    if (sizes.isEmpty()) {
        result.append(PagePlan::Band{first, first - 1});
        return result;
    }
    PagePlan::Band band{first, first - 1};
    qint64 used = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const int size = sizes.at(i);
        // A band holds at least one line, even one larger than the page.
        if (band.last >= band.first && used + size > available) {
            result.append(band);
            band = PagePlan::Band{first + i, first + i - 1};
            used = 0;
        }
        band.last = first + i;
        used += size;
    }
    result.append(band);
    return result;
}

} // namespace

namespace PrintCells {

bool hasData(const QAbstractItemModel &model, int row, int column)
{
    const QModelIndex index = model.index(row, column);
    if (!model.data(index, Qt::DisplayRole).toString().isEmpty())
        return true;
    // A valid value here decides alone: 0 counts as no data, whatever the check state says.
    const QVariant box = model.data(index, PrintRole::CheckBoxRole);
    if (box.isValid())
        return box.toInt() != 0;
    const QVariant check = model.data(index, Qt::CheckStateRole);
    return check.isValid() && check.toInt() != Qt::Unchecked;
}

int rowHeightFor(qreal pointSize)
{
    // Line height of 1.2 times the font size plus 40 twips of padding: 8 points give 192 + 40 =
    // 232.
    return qRound(pointSize * 20 * 1.2) + 2 * 20;
}

QFont fontAt(const QAbstractItemModel &model, int row, int column)
{
    const QVariant f = model.data(model.index(row, column), Qt::FontRole);
    return f.isValid() ? f.value<QFont>() : QFont(QStringLiteral("Arial"), 8);
}

TextMeasure::TextMeasure()
    : m_device(1, 1, QImage::Format_Mono)
{
    // A device of 1440 dots per inch: its font metrics are twips.
    const int dotsPerMeter = qRound(1440 / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF &TextMeasure::metrics(const QFont &font)
{
    if (!m_metrics || font != m_font) {
        m_font = font;
        m_metrics = std::make_unique<QFontMetricsF>(font, &m_device);
    }
    return *m_metrics;
}

int TextMeasure::cellWidthAtMost(const QFont &font, const QString &text)
{
    return int(text.size() * metrics(font).maxWidth()) + 2 * CellPaddingTwips + MeasureSlackTwips;
}

int TextMeasure::cellWidth(const QFont &font, const QString &text)
{
    qreal widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = qMax(widest, metrics(font).horizontalAdvance(line.toString()));
    return qCeil(widest) + 2 * CellPaddingTwips + MeasureSlackTwips;
}

int TextMeasure::wrappedHeight(const QFont &font, const QString &text, int cellWidth)
{
    const qreal inner = qMax(1, cellWidth - 2 * CellPaddingTwips);
    const int lines = wrappedLineCount(font, &m_device, text, inner);
    // Half a line to spare: the printer's device may break a line sooner.
    return qCeil((lines + 0.5) * metrics(font).lineSpacing()) + 2 * 20;
}

int wrappedLineCount(const QFont &font, QPaintDevice *device, const QString &text, qreal width)
{
    int lines = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(wrapOption(Qt::AlignLeft));
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return qMax(1, lines);
}

QTextOption wrapOption(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace PrintCells

PagePlan::Band PagePlan::rowBand(int page) const
{
    // A page out of range gets the default band 0 to -1, over which a loop runs no times.
    if (page < 1 || page > pageCount())
        return {};
    // Pages run down the row bands first. With 3 row bands and 2 column bands, page 5 has index 4:
    // row band 4 % 3 = 1 and column band 4 / 3 = 1, the second of each.
    return m_rowBands.at((page - 1) % m_rowBands.size());
}

PagePlan::Band PagePlan::columnBand(int page) const
{
    if (page < 1 || page > pageCount())
        return {};
    return m_columnBands.at((page - 1) / m_rowBands.size());
}

QRect PagePlan::printableTwips() const
{
    const PrintMargins &m = m_settings.margins;
    return QRect(m.left, m.top, m_page.width() - m.left - m.right,
                 m_page.height() - m.top - m.bottom);
}

QList<int> PagePlan::pagesToPrint(const PrintSettings &settings, int currentPage) const
{
    int first = 1;
    int last = pageCount();
    if (settings.type == PrintType::CurrentPage) {
        // A built plan has at least one page, so the limits of the clamp are in order.
        first = last = std::clamp(currentPage, 1, pageCount());
    } else if (settings.type == PrintType::PageRange) {
        // The two ends may come in either order. A range past the end, such as 8 to 9 of 5 pages,
        // leaves first above last and gives an empty list.
        first = qMax(1, qMin(settings.firstPage, settings.lastPage));
        last = qMin(pageCount(), qMax(settings.firstPage, settings.lastPage));
    }
    QList<int> pages;
    for (int p = first; p <= last; ++p)
        pages.append(p);
    return pages;
}

PagePlan PagePlan::build(const QAbstractItemModel &model, const PrintSettings &settings,
                         QSize paperTwips)
{
    PagePlan plan;
    plan.m_settings = settings;
    plan.m_page = orientedPage(paperTwips, settings.orientation);
    if (!leavesPrintableArea(settings.margins, plan.m_page.width(), plan.m_page.height()))
        plan.m_settings.margins = PrintMargins{};
    const QRect printable = plan.printableTwips();

    // A printout holds every row, whatever a lazy model (a master table) has
    // fetched for its view so far. Fetching changes which rows the model
    // holds, never their data.
    auto &source = const_cast<QAbstractItemModel &>(model);
    while (source.canFetchMore({})) {
        const int before = source.rowCount();
        source.fetchMore({});
        if (source.rowCount() == before)
            break; // a model that fetches nothing more
    }

    // The block of cells that prints.
    int top = 0;
    int left = 0;
    int bottom = model.rowCount() - 1;
    int right = model.columnCount() - 1;
    if (settings.type == PrintType::CellRange) {
        const PrintCellRange &r = settings.cellRange;
        top = qMax(top, r.firstRow - 1);
        left = qMax(left, r.firstColumn - 1);
        if (r.lastRow > 0)
            bottom = qMin(bottom, r.lastRow - 1);
        if (r.lastColumn > 0)
            right = qMin(right, r.lastColumn - 1);
    }
    if (settings.onlyCellsWithData) {
        auto rowHasData = [&](int row) {
            for (int c = left; c <= right; ++c) {
                if (PrintCells::hasData(model, row, c))
                    return true;
            }
            return false;
        };
        while (bottom >= top && !rowHasData(bottom))
            --bottom;
        auto columnHasData = [&](int column) {
            for (int r = top; r <= bottom; ++r) {
                if (PrintCells::hasData(model, r, column))
                    return true;
            }
            return false;
        };
        while (right >= left && !columnHasData(right))
            --right;
    }
    if (bottom < top)
        bottom = top - 1;
    if (right < left)
        right = left - 1;
    plan.m_block = QRect(QPoint(left, top), QPoint(right, bottom));

    // Page header.
    plan.m_header = PrintHeader::parse(settings.headerText);
    const bool noHeader = plan.m_header.size() == 1 && plan.m_header.first().parts.isEmpty();
    if (noHeader)
        plan.m_header.clear();
    for (const PrintHeader::Line &line : plan.m_header)
        plan.m_headerHeight += PrintHeader::lineHeightTwips(line);
    if (plan.m_headerHeight > 0)
        plan.m_headerHeight += HeaderGapTwips;

    // Column header rows and their font.
    const QVariant headerFontValue = model.headerData(qMax(0, left), Qt::Horizontal, Qt::FontRole);
    const QFont headerFont = headerFontValue.isValid() ? headerFontValue.value<QFont>()
                                                       : QFont(QStringLiteral("Arial"), 8);
    if (settings.columnHeaders) {
        const QVariant texts =
            model.headerData(qMax(0, left), Qt::Horizontal, PrintRole::HeaderRowTextsRole);
        plan.m_headerRows = texts.isValid() ? qMax(1, int(texts.toStringList().size())) : 1;
        plan.m_headerRowHeight = PrintCells::rowHeightFor(headerFont.pointSizeF());
    }

    if (settings.rowHeaders) {
        const int digits = int(QString::number(qMax(1, bottom + 1)).size());
        plan.m_rowHeaderWidth =
            digits * charWidthTwips(headerFont.pointSizeF()) + 2 * CellPaddingTwips;
    }
    const int pageWidth = qMax(LeastColumnTwips, printable.width() - plan.rowHeaderWidthTwips());

    // Column widths: the grid's, else from the header and the first rows' texts.
    for (int c = left; c <= right; ++c) {
        int width = c < settings.columnWidthsTwips.size() ? settings.columnWidthsTwips.at(c) : 0;
        if (width <= 0) {
            qsizetype chars = model.headerData(c, Qt::Horizontal).toString().size();
            const int sampleEnd = qMin(bottom, top + WidthSampleRows - 1);
            qreal pointSize = headerFont.pointSizeF();
            for (int r = top; r <= sampleEnd; ++r) {
                chars = qMax(chars, model.data(model.index(r, c)).toString().size());
                pointSize = qMax(pointSize, PrintCells::fontAt(model, r, c).pointSizeF());
            }
            width = int(qMin<qint64>(chars * charWidthTwips(pointSize) + 2 * CellPaddingTwips,
                                     printable.width()));
            width = qMax(width, LeastColumnTwips);
        }
        plan.m_columnWidths.append(width);
    }

    // A key or a text is never cut: a column is widened to its longest
    // printed text, up to the width of the page; a text longer than its
    // column then wraps in its cell, whose row grows. A grid that fits on a
    // page across keeps to it: the room left on the page goes to the columns
    // that need more, and their longest texts wrap.
    PrintCells::TextMeasure measure;
    struct Measured
    {
        int row;
        int column;
        int width;
    };
    QList<Measured> measured;
    QList<int> needed(plan.m_columnWidths.size(), 0);
    if (settings.columnHeaders) {
        for (int c = left; c <= right; ++c) {
            const QString text = model.headerData(c, Qt::Horizontal).toString();
            if (!text.isEmpty())
                needed[c - left] = measure.cellWidth(headerFont, text);
        }
    }
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const QModelIndex index = model.index(r, c);
            const QString text = model.data(index, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QFont font = PrintCells::fontAt(model, r, c);
            const bool lines = text.contains(u'\n');
            // Only a text that could be wider than its column is measured.
            if (!lines && measure.cellWidthAtMost(font, text) <= plan.m_columnWidths.at(c - left))
                continue;
            const int width = measure.cellWidth(font, text);
            needed[c - left] = qMax(needed.at(c - left), width);
            measured.append({r, c, lines ? INT_MAX : width});
        }
    }
    {
        qint64 base = 0;
        qint64 lacking = 0;
        QList<int> lack(needed.size(), 0);
        for (qsizetype i = 0; i < needed.size(); ++i) {
            base += plan.m_columnWidths.at(i);
            lack[i] = qMax(0, qMin(needed.at(i), pageWidth) - plan.m_columnWidths.at(i));
            lacking += lack.at(i);
        }
        const qint64 target = qMax<qint64>(pageWidth, base);
        const bool onePage = base <= pageWidth * (1.0 + MostShrink);
        const qint64 room = onePage ? target - base : lacking;
        for (qsizetype i = 0; i < needed.size(); ++i) {
            if (lack.at(i) == 0)
                continue;
            plan.m_columnWidths[i] +=
                lacking <= room ? lack.at(i) : int(qint64(lack.at(i)) * room / lacking);
        }
    }

    // Row heights: the largest font of the row.
    plan.m_rowHeights.reserve(qMax(0, bottom - top + 1));
    qreal lastSize = -1;
    int lastHeight = 0;
    for (int r = top; r <= bottom; ++r) {
        qreal size = model.headerData(r, Qt::Vertical, PrintRole::RowPointSizeRole).toReal();
        if (size <= 0) {
            for (int c = left; c <= right; ++c)
                size = qMax(size, PrintCells::fontAt(model, r, c).pointSizeF());
        }
        if (size != lastSize) {
            lastSize = size;
            lastHeight = PrintCells::rowHeightFor(size);
        }
        plan.m_rowHeights.append(lastHeight);
    }
    for (const Measured &m : std::as_const(measured)) {
        const int columnWidth = plan.m_columnWidths.at(m.column - left);
        if (m.width <= columnWidth)
            continue;
        const int height = measure.wrappedHeight(
            PrintCells::fontAt(model, m.row, m.column),
            model.data(model.index(m.row, m.column), Qt::DisplayRole).toString(), columnWidth);
        int &rowHeight = plan.m_rowHeights[m.row - top];
        rowHeight = qMax(rowHeight, height);
    }

    // A grid a few percent wider than the page is printed a little smaller
    // rather than with its last columns alone on another page.
    qint64 gridWidth = plan.rowHeaderWidthTwips();
    for (int w : std::as_const(plan.m_columnWidths))
        gridWidth += w;
    if (gridWidth > printable.width() && gridWidth <= printable.width() * (1.0 + MostShrink))
        plan.m_gridScale = qreal(printable.width()) / qreal(gridWidth);

    // Within the grid, room is counted in the grid's own (unscaled) twips.
    const int availableHeight = int((printable.height() - plan.m_headerHeight) / plan.m_gridScale) -
                                plan.m_headerRows * plan.m_headerRowHeight;
    const int availableWidth =
        int(printable.width() / plan.m_gridScale) - plan.rowHeaderWidthTwips();
    plan.m_rowBands = bands(plan.m_rowHeights, top, availableHeight);
    plan.m_columnBands = bands(plan.m_columnWidths, left, availableWidth);

    // The picture below the last rows of the first band of columns, or on a
    // page of its own after them.
    if (!settings.picture.isNull()) {
        const QSize size = settings.picture.size();
        const int gap = HeaderGapTwips;
        const int pageTop = printable.top() + plan.m_headerHeight;
        const int roomOnPage = printable.bottom() + 1 - pageTop - gap;
        int width = printable.width();
        int height = int(qint64(width) * size.height() / qMax(1, size.width()));
        if (height > roomOnPage) {
            height = roomOnPage;
            width = int(qint64(height) * size.width() / qMax(1, size.height()));
        }
        const PagePlan::Band &last = plan.m_rowBands.last();
        qint64 used = plan.m_headerRows * plan.m_headerRowHeight;
        for (int r = last.first; r <= last.last; ++r)
            used += plan.m_rowHeights.at(r - top);
        int y = pageTop + int(used * plan.m_gridScale) + gap;
        const int roomBelow = printable.bottom() + 1 - y;
        if (height > roomBelow && roomBelow >= LeastPictureTwips) {
            // Smaller, below the rows on their page.
            width = int(qint64(width) * roomBelow / height);
            height = roomBelow;
        } else if (height > roomBelow) {
            // A band without rows: the page that holds only the picture.
            plan.m_rowBands.append(PagePlan::Band{last.last + 1, last.last});
            y = pageTop + gap;
        }
        plan.m_pictureRect = QRect(printable.left(), y, width, height);
        plan.m_picturePage = int(plan.m_rowBands.size());
    }
    return plan;
}
