#pragma once

#include "print/preview_zoom.h"

#include <QHash>
#include <QImage>
#include <QWidget>

class PagePlan;
class QAbstractItemModel;

// The pages of the preview at a zoom: one page, or several side by side and
// below one another, from the current page on. Only the pages on the screen
// are drawn, each once per zoom.
class PreviewPages : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPages(QWidget *parent = nullptr);

    // The model and plan outlive the widget's use of them; a null plan shows
    // nothing.
    void setPlan(const QAbstractItemModel *model, const PagePlan *plan);
    void setZoom(const PreviewZoom::Entry &zoom);
    PreviewZoom::Entry zoom() const { return m_zoom; }
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }
    // The room the zoom fits pages into (the scroll area's viewport).
    void setFitArea(QSize size);

    // Pages drawn since the plan was set, for tests of what is drawn.
    int pagesRendered() const { return m_rendered; }
    // The size of one page on the screen.
    QSize pageSize() const;
    // The picture of a page as the screen shows it (drawn when needed).
    QImage pageImage(int page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal dpi() const;
    void updateSize();

    const QAbstractItemModel *m_model = nullptr;
    const PagePlan *m_plan = nullptr;
    PreviewZoom::Entry m_zoom;
    int m_current = 1;
    QSize m_fitArea{800, 600};
    QHash<int, QImage> m_cache; // the pages on the screen at the current zoom
    int m_rendered = 0;
};
