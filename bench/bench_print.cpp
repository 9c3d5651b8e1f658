// Printing a large grid: 10,000 rows x 30 columns of the grid model to PDF,
// against a plain QPainter loop that draws the same cell texts on the same
// pages, and the preview's first view and jump to the last page.
#include "grid/grid_model.h"
#include "kit/preview_main.h"
#include "kit/preview_pages.h"
#include "print/page_plan.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Rows = 10000;
constexpr int Columns = 30;

// Resident memory of the process in kB.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The same texts at the same places, drawn without the renderer: one font,
// one pen, a text per cell at its left edge.
qint64 plainLoop(const QString &path, const GridModel &model, const PagePlan &plan)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(PrintOutput::pageLayout(plan));
    QPainter painter(&writer);
    painter.setFont(model.defaultFont());
    const qreal scale = 1200 / 1440.0;
    const QRect area = plan.printableTwips();
    for (int page = 1; page <= plan.pageCount(); ++page) {
        if (page > 1)
            writer.newPage();
        const PagePlan::Band rows = plan.rowBand(page);
        const PagePlan::Band columns = plan.columnBand(page);
        int y = area.top() + plan.headerHeightTwips() + plan.headerRowHeightTwips();
        for (int r = rows.first; r <= rows.last; ++r) {
            int x = area.left();
            const int h = plan.rowHeight(r);
            for (int c = columns.first; c <= columns.last; ++c) {
                painter.drawText(QPointF((x + 60) * scale, (y + h - 60) * scale),
                                 model.data(model.index(r, c)).toString());
                x += plan.columnWidth(c);
            }
            y += h;
        }
    }
    painter.end();
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;

    GridModel model;
    model.setSize(Rows, Columns);
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Columns; ++c)
            model.setText(r, c, QStringLiteral("Artikel %1/%2").arg(r).arg(c));
    }
    PrintSettings settings;
    settings.headerText =
        QStringLiteral("/fn\"Arial\" /fz\"12\"/fb1/lVARENO®//Bench/rSeite /p/n/fz\"11\"/l Tabelle");
    settings.columnWidthsTwips = QList<int>(Columns, 1300);

    QElapsedTimer timer;
    timer.start();
    const PagePlan plan = PagePlan::build(model, settings, PrintOutput::A4Twips);
    const qint64 planMs = timer.restart();
    QList<int> pages;
    for (int p = 1; p <= plan.pageCount(); ++p)
        pages.append(p);
    const PrintOutput::Result result =
        PrintOutput::writePdf(dir.filePath(QStringLiteral("grid.pdf")), model, plan, pages);
    const qint64 pdfMs = timer.elapsed() + planMs;
    const qint64 plainMs = plainLoop(dir.filePath(QStringLiteral("plain.pdf")), model, plan);

    out << "grid: " << Rows << " rows x " << Columns << " columns, " << plan.pageCount() << " pages"
        << (result.ok ? "" : " (PDF FAILED)") << '\n'
        << "plan ms: " << planMs << ", PDF ms: " << pdfMs
        << ", pages per second: " << (pdfMs > 0 ? plan.pageCount() * 1000.0 / pdfMs : 0) << '\n'
        << "plain QPainter loop ms: " << plainMs
        << ", ratio PDF / plain loop: " << (plainMs > 0 ? double(pdfMs) / plainMs : 0)
        << " (target at most 1.5)\n";
    out.flush();

    // The preview: the first view (window, page layout and the first page
    // drawn), then the jump to the last page.
    DialogTexts texts;
    SilentMessagePort messages;
    PrintJob job;
    const qint64 memoryBefore = residentKb();
    timer.restart();
    Preview_Main preview(texts, messages, job, model, settings);
    preview.resize(1200, 900);
    preview.pages()->pageImage(1);
    const qint64 firstMs = timer.restart();
    const qint64 memoryFirst = residentKb();
    while (preview.paging().canGoForward())
        preview.nextPage();
    preview.pages()->pageImage(preview.currentPage());
    const qint64 lastMs = timer.restart();
    // Paging back over a hundred pages one at a time: memory stays flat.
    for (int i = 0; i < 100; ++i) {
        preview.previousPage();
        preview.pages()->pageImage(preview.currentPage());
    }
    const qint64 memoryPaged = residentKb();
    out << "preview first view ms: " << firstMs
        << " (target under 50), jump to the last page ms: " << lastMs
        << " (target under 50), pages drawn: " << preview.pages()->pagesRendered() << '\n'
        << "memory kB: before " << memoryBefore << ", first view " << memoryFirst
        << ", after paging 100 pages " << memoryPaged << " (growth " << (memoryPaged - memoryFirst)
        << ")\n";
    return result.ok ? 0 : 1;
}
