#pragma once

#include "print/print_settings.h"

#include <QString>

// What the print key hands the preview, the print dialog and the page setup:
// the source, its page count for the current settings, the page layout and
// the preview's zoom.
struct PrintJob
{
    static constexpr int DefaultZoomIndex = 4; // 50 %

    QString sourceKey;
    int pageCount = 0;
    PrintMargins margins;
    PageOrientation orientation = PageOrientation::Portrait;
    int zoomIndex = DefaultZoomIndex;
    // The PDF file of the last printout into a file: the printer choice
    // offers it again instead of its own default.
    QString pdfFile;
};
