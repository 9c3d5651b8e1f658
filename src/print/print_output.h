#pragma once

#include <QList>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>

class PagePlan;
class QAbstractItemModel;
class QPagedPaintDevice;

// Printing the pages of a plan on a paged device (a printer or PDF).
namespace PrintOutput {

// A4, the paper of the preview and of PDF files, in twips.
inline constexpr QSize A4Twips{11906, 16838};

struct Result
{
    bool ok = false;
    bool cancelled = false;
    int pagesPrinted = 0;
    QString error; // why it failed, in English for the log or the console
};

// Told after each page (pages done, pages in all); returns false to stop.
using Progress = std::function<bool(int done, int total)>;

// The whole sheet without device margins: the plan's own margins place the grid.
QPageLayout pageLayout(const PagePlan &plan);

// Draws the pages (from 1) of the plan on a device whose page layout is
// pageLayout(plan) (full page). A device that refuses a new page ends it.
Result printPages(QPagedPaintDevice &device, const QAbstractItemModel &model, const PagePlan &plan,
                  const QList<int> &pages, const Progress &progress = {});

// Writes the pages to a PDF file; the file is replaced only when the whole
// document was written, and a failed or stopped write leaves the old one.
Result writePdf(const QString &path, const QAbstractItemModel &model, const PagePlan &plan,
                const QList<int> &pages, const Progress &progress = {});

} // namespace PrintOutput
