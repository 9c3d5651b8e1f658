/*
 * Draws planned pages onto a paged Qt device and reports the outcome in a Result. One loop,
 * printPages, serves printers and PDF alike; writePdf runs it on a save file, which it then
 * commits or cancels by the loop's result. The painter stays open across the whole document.
 */
#include "print/print_output.h"

#include "print/page_plan.h"
#include "print/page_renderer.h"
#include "store/write_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace PrintOutput {

QPageLayout pageLayout(const PagePlan &plan)
{
    const QSize page = plan.pageTwips();
    // A point is 20 twips, so A4's 11906 by 16838 twips become 595.3 by 841.9 points. The shorter
    // side goes first because QPageLayout takes an upright size and turns it for landscape itself.
    const QPageSize size(
        QSizeF(qMin(page.width(), page.height()) / 20.0, qMax(page.width(), page.height()) / 20.0),
        QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    const auto orientation = plan.settings().orientation == PageOrientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Point);
}

Result printPages(QPagedPaintDevice &device, const QAbstractItemModel &model, const PagePlan &plan,
                  const QList<int> &pages, const Progress &progress)
{
    Result result;
    if (pages.isEmpty()) {
        result.error = u"no page to print"_s;
        return result;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        result.error = u"the printer or file could not be opened"_s;
        return result;
    }
    const PageRenderer renderer(model, plan);
    const qreal dpi = device.logicalDpiX();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The painter's begin() already opened the first page, so a new one is needed only from
        // the second on.
        if (i > 0 && !device.newPage()) {
            result.error = u"the printer refused page %1"_s.arg(pages.at(i));
            painter.end();
            return result;
        }
        renderer.render(painter, pages.at(i), dpi);
        ++result.pagesPrinted;
        // The page is counted before the caller is asked: a stop after page 2 of 5 leaves
        // pagesPrinted at 2, ok false and error empty.
        if (progress && !progress(result.pagesPrinted, int(pages.size()))) {
            result.cancelled = true;
            painter.end();
            return result;
        }
    }
    if (!painter.end()) {
        result.error = u"the printout could not be finished"_s;
        return result;
    }
    result.ok = true;
    return result;
}

Result writePdf(const QString &path, const QAbstractItemModel &model, const PagePlan &plan,
                const QList<int> &pages, const Progress &progress)
{
    Result result;
    if (pages.isEmpty()) {
        result.error = u"no page to print"_s;
        return result;
    }
    // The path is one the user named: a link to a regular file replaces that
    // file; a device, FIFO or folder is refused.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    WriteTarget::SaveFile file(native, WriteTarget::Links::Follow);
    if (!file.open()) {
        result.error = file.error();
        return result;
    }
    {
        // The inner block destroys the writer before the file under it is committed or cancelled.
        // Its 1200 dpi reach the renderer through logicalDpiX in printPages.
        QPdfWriter writer(&file.device());
        writer.setResolution(1200);
        writer.setTitle(plan.settings().jobName);
        writer.setCreator(u"FT Config"_s);
        writer.setPageLayout(pageLayout(plan));
        result = printPages(writer, model, plan, pages, progress);
    }
    if (!result.ok) {
        // A write that failed shows only in the file's own error.
        if (const QString system = file.deviceReason(); !system.isEmpty())
            result.error = WriteTarget::failure(native, system);
        file.cancel();
        return result;
    }
    if (!file.commit()) {
        // printPages had set ok; a failed commit takes it back, while pagesPrinted keeps its
        // count.
        result.ok = false;
        result.error = file.error();
    }
    return result;
}

} // namespace PrintOutput
