/*
 * Draws chosen pages on a paged device and reports the outcome in a Result. writePdf() sets up a
 * PDF device over a QSaveFile, hands it to printPages() and commits the file only after that
 * succeeded. In printPages() ok is set last, so an early return, whether by failure or by a stop
 * from the progress callback, leaves it false.
 */
#include "print/print_output.h"

#include "print/page_plan.h"
#include "print/page_renderer.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace PrintOutput {

QPageLayout pageLayout(const PagePlan &plan)
{
    const QSize page = plan.pageTwips();
    // QPageSize takes the upright size and the orientation turns it, so the shorter side is the
    // width: 11906 x 16838 twips become 595.3 x 841.9 points.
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
        // begin() has already opened the first page, so newPage() is due only from the second on.
        if (i > 0 && !device.newPage()) {
            result.error = u"the printer refused page %1"_s.arg(pages.at(i));
            painter.end();
            return result;
        }
        renderer.render(painter, pages.at(i), dpi);
        // Counted before the callback, so a stop after page 2 of 5 reports 2 pages printed.
        ++result.pagesPrinted;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error =
            u"cannot write %1: %2"_s.arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return result;
    }
    {
        // The writer lives in its own block so that it is gone before the file is flushed and
        // committed.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(plan.settings().jobName);
        writer.setCreator(u"FT Config"_s);
        writer.setPageLayout(pageLayout(plan));
        result = printPages(writer, model, plan, pages, progress);
    }
    if (!result.ok) {
        file.cancelWriting();
        return result;
    }
    // The drawing succeeded, but ok is taken back if the data did not reach the file; pagesPrinted
    // keeps its count.
    if (file.error() != QFileDevice::NoError || !file.flush() || !file.commit()) {
        result.ok = false;
        result.error =
            u"cannot write %1: %2"_s.arg(QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    return result;
}

} // namespace PrintOutput
