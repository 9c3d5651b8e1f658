#pragma once

#include "print/print_header_parser.h"
#include "print/print_settings.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QTextOption>

#include <memory>

class QAbstractItemModel;
class QFontMetricsF;
class QPaintDevice;

// How a grid falls onto pages: the block of cells printed, the width of each
// column and height of each row in twips, and the bands of rows and columns
// each page holds. Pages go down the rows first, then across the columns.
// Built from the grid's print settings and a paper size; rebuilt whenever
// either changes.
class PagePlan
{
public:
    struct Band
    {
        int first = 0; // model row or column
        int last = -1;
    };

    // paperTwips is the sheet in portrait; the orientation turns it.
    static PagePlan build(const QAbstractItemModel &model, const PrintSettings &settings,
                          QSize paperTwips);

    int pageCount() const { return int(m_rowBands.size() * m_columnBands.size()); }
    // Page from 1; its bands.
    Band rowBand(int page) const;
    Band columnBand(int page) const;

    // The pages a printout of the settings' print type takes, from 1, in
    // order (currentPage for the current-page type).
    QList<int> pagesToPrint(const PrintSettings &settings, int currentPage) const;

    const PrintSettings &settings() const { return m_settings; }
    QSize pageTwips() const { return m_page; }
    // The printable area of the page in twips, inside the margins.
    QRect printableTwips() const;
    const QList<PrintHeader::Line> &header() const { return m_header; }
    int headerHeightTwips() const { return m_headerHeight; }
    int columnHeaderRows() const { return m_headerRows; }
    int headerRowHeightTwips() const { return m_headerRowHeight; }
    int rowHeaderWidthTwips() const { return m_settings.rowHeaders ? m_rowHeaderWidth : 0; }
    int columnWidth(int column) const { return m_columnWidths.at(column - m_block.left()); }
    int rowHeight(int row) const { return m_rowHeights.at(row - m_block.top()); }
    // Printed block in model rows and columns; empty when nothing prints.
    QRect block() const { return m_block; }
    // The grid below the page header is drawn at this scale (1 or a little
    // less for a grid slightly wider than the page); its widths and heights
    // are in the grid's own twips.
    qreal gridScale() const { return m_gridScale; }
    // The settings' picture: its place on the page (in twips, empty when
    // there is none) and the page it is printed on.
    QRect pictureTwips() const { return m_pictureRect; }
    int picturePage() const { return m_picturePage; }

private:
    PrintSettings m_settings;
    QSize m_page;
    QRect m_block;
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
    QList<Band> m_rowBands;
    QList<Band> m_columnBands;
    QList<PrintHeader::Line> m_header;
    int m_headerHeight = 0;
    int m_headerRows = 0;
    int m_headerRowHeight = 0;
    int m_rowHeaderWidth = 0;
    qreal m_gridScale = 1;
    QRect m_pictureRect;
    int m_picturePage = 0;
};

// Helpers the plan and the renderer share.
namespace PrintCells {
// A cell prints something: a text or a ticked check box.
bool hasData(const QAbstractItemModel &model, int row, int column);
// Twips a text line of that point size takes, padding included.
int rowHeightFor(qreal pointSize);
QFont fontAt(const QAbstractItemModel &model, int row, int column);

// How a cell's text wraps when it is wider than its cell: at word
// boundaries, inside a word only where the word alone is too wide. The plan
// counts the lines and the renderer draws them alike.
QTextOption wrapOption(Qt::Alignment alignment);
int wrappedLineCount(const QFont &font, QPaintDevice *device, const QString &text, qreal width);

// Widths and heights of cell texts in twips, padding included.
class TextMeasure
{
public:
    TextMeasure();
    // At least what the text needs on one line (cheap: no text is measured).
    int cellWidthAtMost(const QFont &font, const QString &text);
    // What its widest line needs.
    int cellWidth(const QFont &font, const QString &text);
    // The height of the text wrapped into a cell of that width.
    int wrappedHeight(const QFont &font, const QString &text, int cellWidth);

private:
    const QFontMetricsF &metrics(const QFont &font);
    QImage m_device;
    QFont m_font;
    std::unique_ptr<QFontMetricsF> m_metrics;
};
} // namespace PrintCells
