/*
 * Shows pages of a plan on a grey ground, at a scale taken from the zoom. The plan, the zoom and
 * the fit area feed dpi(), from which pageSize() and then updateSize() derive the widget's minimum
 * size. Painting asks pageImage() for the pages in view, which draws a page at first need and
 * keeps it. The cache is keyed by page number alone, so a setter that changes the scale or the
 * plan has to clear it.
 */
#include "kit/preview_pages.h"

#include "print/page_plan.h"
#include "print/page_renderer.h"
#include "store/twips.h"

#include <QPainter>

namespace {
constexpr int Gap = 12; // pixels around and between pages
} // namespace

PreviewPages::PreviewPages(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("previewPages"));
    setAccessibleName(QStringLiteral("preview pages"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
}

// Leaves the current page as it is; if that lies beyond the new plan's last page, nothing is
// painted until setCurrentPage() gives one within it.
void PreviewPages::setPlan(const QAbstractItemModel *model, const PagePlan *plan)
{
    m_model = model;
    m_plan = plan;
    m_cache.clear();
    m_rendered = 0;
    updateSize();
}

void PreviewPages::setZoom(const PreviewZoom::Entry &zoom)
{
    m_zoom = zoom;
    m_cache.clear();
    updateSize();
}

void PreviewPages::setCurrentPage(int page)
{
    m_current = page;
    // Pages that left the screen are dropped; memory stays with what is shown.
    const int shown = m_zoom.mode == PreviewZoom::Mode::SeveralPages ? m_zoom.pagesPerScreen() : 1;
    // With two pages per screen and page 3 current, pages 3 and 4 stay, so a step of one page
    // draws only the newcomer.
    m_cache.removeIf([&](const auto &entry) {
        return entry.key() < m_current || entry.key() >= m_current + shown;
    });
    update();
}

void PreviewPages::setFitArea(QSize size)
{
    if (size == m_fitArea)
        return;
    m_fitArea = size;
    // A percent zoom takes its scale from the screen, not from the room, so its pictures stay
    // valid when the window is resized.
    if (m_zoom.mode != PreviewZoom::Mode::Percent)
        m_cache.clear();
    updateSize();
}

qreal PreviewPages::dpi() const
{
    if (!m_plan)
        return Twips::logicalDpi();
    const QSizeF inches(m_plan->pageTwips().width() / 1440.0,
                        m_plan->pageTwips().height() / 1440.0);
    // The gaps come off first, and the floor of 50 keeps the scale positive in a tiny window.
    const qreal width = qMax(50, m_fitArea.width() - Gap * (m_zoom.across + 1));
    const qreal height = qMax(50, m_fitArea.height() - Gap * (m_zoom.down + 1));
    switch (m_zoom.mode) {
    case PreviewZoom::Mode::Percent:
        return Twips::logicalDpi() * m_zoom.percent / 100.0;
    case PreviewZoom::Mode::PageWidth:
        return width / inches.width();
    case PreviewZoom::Mode::PageHeight:
        return height / inches.height();
    case PreviewZoom::Mode::WholePage:
    case PreviewZoom::Mode::SeveralPages:
        // The tighter direction decides. Two 8.5 by 11 inch pages side by side in 800 by 600 leave
        // 764 by 576 pixels: 44.9 dpi by width, 52.4 by height, so 44.9 and pages of 382 by 494.
        return qMin(width / m_zoom.across / inches.width(), height / m_zoom.down / inches.height());
    }
    return Twips::logicalDpi();
}

QSize PreviewPages::pageSize() const
{
    if (!m_plan)
        return {};
    const qreal d = dpi();
    return QSize(qMax(1, qRound(m_plan->pageTwips().width() * d / 1440.0)),
                 qMax(1, qRound(m_plan->pageTwips().height() * d / 1440.0)));
}

void PreviewPages::updateSize()
{
    const QSize page = pageSize();
    const int across = m_zoom.mode == PreviewZoom::Mode::SeveralPages ? m_zoom.across : 1;
    const int down = m_zoom.mode == PreviewZoom::Mode::SeveralPages ? m_zoom.down : 1;
    setMinimumSize(across * page.width() + (across + 1) * Gap,
                   down * page.height() + (down + 1) * Gap);
    update();
}

QImage PreviewPages::pageImage(int page)
{
    if (!m_plan || !m_model || page < 1 || page > m_plan->pageCount())
        return {};
    const auto cached = m_cache.constFind(page);
    if (cached != m_cache.constEnd())
        return *cached;
    const qreal ratio = devicePixelRatioF();
    const qreal d = dpi() * ratio;
    // Drawn in device pixels, so that the text stays sharp on a scaled screen.
    QImage image(pageSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(d / 0.0254));
    image.setDotsPerMeterY(qRound(d / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PageRenderer(*m_model, *m_plan).render(painter, page, d);
    }
    // Set only after painting: an earlier ratio would scale the painter too, on top of the ratio
    // already in d.
    image.setDevicePixelRatio(ratio);
    ++m_rendered;
    m_cache.insert(page, image);
    return image;
}

void PreviewPages::paintEvent(QPaintEvent *)
{
    if (!m_plan)
        return;
    QPainter painter(this);
    const QSize page = pageSize();
    const bool several = m_zoom.mode == PreviewZoom::Mode::SeveralPages;
    const int across = several ? m_zoom.across : 1;
    const int down = several ? m_zoom.down : 1;
    const int shown = across * down;
    const int totalWidth = across * page.width() + (across - 1) * Gap;
    // Centres the row, but never closer to the edge than the gap: two pages of 382 in a width of
    // 1000 start at 112.
    const int left = qMax(Gap, (width() - totalWidth) / 2);
    for (int i = 0; i < shown; ++i) {
        const int number = m_current + i;
        if (number > m_plan->pageCount())
            break;
        const QPoint at(left + (i % across) * (page.width() + Gap),
                        Gap + (i / across) * (page.height() + Gap));
        // The shadow goes first, so the page covers all of it but a strip at the right and bottom.
        painter.fillRect(QRect(at + QPoint(3, 3), page), QColor(0x40, 0x40, 0x40));
        painter.drawImage(at, pageImage(number));
    }
}
