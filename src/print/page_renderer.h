#pragma once

#include <QPointF>

class PagePlan;
class QAbstractItemModel;
class QPainter;

// Draws one page of a plan: the page header, the column header rows repeated
// on every page, the row headers, the cells with their texts, fonts, colours,
// alignment and check boxes, grid lines and border as the plan's settings
// say. The same drawing serves the preview, the printer and PDF; it works in
// device units of the given resolution, with the page's corner at origin.
class PageRenderer
{
public:
    PageRenderer(const QAbstractItemModel &model, const PagePlan &plan);

    // page counts from 1; a page outside the plan draws nothing.
    void render(QPainter &painter, int page, qreal dpi, QPointF origin = {}) const;

private:
    const QAbstractItemModel &m_model;
    const PagePlan &m_plan;
};
