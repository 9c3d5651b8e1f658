#pragma once

#include <QImage>
#include <QList>
#include <QString>

// What a grid holds for printing: job, header, the seven options, what is
// printed and how the page is laid out. Each printable grid gets these when
// it is built; the print dialog's options override them for one printout.
enum class PrintType { All = 0, CellRange = 1, CurrentPage = 2, PageRange = 3 };
enum class PageOrientation { Portrait = 1, Landscape = 2 };

struct PrintMargins
{
    int top = 350; // twips
    int bottom = 350;
    int left = 720;
    int right = 100;

    bool operator==(const PrintMargins &) const = default;
};

// A block of grid cells; rows and columns count from 1, 0 as a last value
// means "to the end".
struct PrintCellRange
{
    int firstColumn = 1;
    int lastColumn = 0;
    int firstRow = 1;
    int lastRow = 0;
};

// The seven options of the print dialog.
struct PrintOptions
{
    bool columnHeaders = true;
    bool rowHeaders = true;
    bool gridLines = true;
    bool border = true;
    bool onlyCellsWithData = true;
    bool colour = true;
    bool shadows = true;
};

struct PrintSettings
{
    static inline const QString DefaultAbortMessage =
        QStringLiteral("Tabelle drucken - Click Cancel um abzubrechen");

    QString jobName;
    QString abortMessage = DefaultAbortMessage;
    QString headerText; // header codes (see PrintHeaderParser)

    bool border = true;
    bool gridLines = true;
    bool colour = true;
    bool rowHeaders = false;
    bool columnHeaders = true;
    bool shadows = false;
    bool onlyCellsWithData = true;

    PrintType type = PrintType::All;
    PrintCellRange cellRange;
    int firstPage = 1;
    int lastPage = 1;

    PrintMargins margins;
    PageOrientation orientation = PageOrientation::Portrait;

    // Column widths in twips as the grid shows them (index 0 = column 1);
    // missing or 0 = from the column's texts.
    QList<int> columnWidthsTwips;

    // A picture printed below the grid (the machine cost chart), as wide as
    // the grid at most and as high as a page allows; on a page of its own
    // when the last page of rows leaves no room for it.
    QImage picture;

    PrintOptions options() const;
    void setOptions(const PrintOptions &options);
};

// A margin set leaves room for printing on a page of that size (twips).
bool leavesPrintableArea(const PrintMargins &margins, int pageWidthTwips, int pageHeightTwips);
