/*
 * Draws toolbar icons from vector shapes, chosen by name. An icon is built from two pixmaps, 20
 * and 30 pixels, and both run the same drawing code on a 30 x 30 coordinate grid that the painter
 * scales to the wanted size. A name without a drawing makes the paint step return false, which
 * turns into a null pixmap and then a null icon. To add a picture, add a branch in paint that uses
 * grid coordinates and returns true.
 */
#include "kit/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace ToolbarPictures {

namespace {

const QColor Blue(0x1f, 0x5f, 0xa8);
const QColor Grey(0x44, 0x44, 0x44);

// Draws one picture on a 30 x 30 canvas (scaled for the small set).
bool paint(QPainter &p, const QString &name)
{
    QPen thick(Blue, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // "tback" and "tnext" step through blocks of a grid: filled triangles.
    const bool filled = name == u"lt" || name == u"tback" || name == u"tnext";
    if (name == u"back" || name == u"next" || filled) {
        QPainterPath arrow;
        // Of the names that reach this point, "back", "lt" and "tback" point left.
        const bool left = name != u"next" && name != u"tnext";
        // Pointing left, the line runs (19,5), (9,15), (19,25); pointing right, x is mirrored
        // about 15, giving 11, 21, 11.
        arrow.moveTo(left ? 19 : 11, 5);
        arrow.lineTo(left ? 9 : 21, 15);
        arrow.lineTo(left ? 19 : 11, 25);
        if (filled) {
            arrow.closeSubpath();
            p.fillPath(arrow, Blue);
        } else {
            p.setPen(thick);
            p.drawPath(arrow);
        }
        return true;
    }
    if (name == u"delete") {
        // A record crossed out.
        p.fillRect(QRectF(4, 9, 22, 12), QColor(0xdd, 0xe6, 0xf2));
        p.setPen(QPen(Blue, 2));
        p.drawRect(QRectF(4, 9, 22, 12));
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 6), QPointF(22, 24));
        p.drawLine(QPointF(22, 6), QPointF(8, 24));
        return true;
    }
    if (name == u"undo" || name == u"redo") {
        // An arrow turning back to the left; "redo" the same to the right.
        if (name == u"redo") {
            // Shift and flip together map x to 30 - x, so the arrow tip at 3 lands at 27. The
            // transform is not restored, which does no harm as the painter draws one picture and
            // ends.
            p.translate(30, 0);
            p.scale(-1, 1);
        }
        QPainterPath bow;
        bow.moveTo(9, 12);
        bow.cubicTo(15, 7, 27, 9, 25, 19);
        bow.cubicTo(24, 24, 18, 26, 13, 25);
        p.setPen(thick);
        p.drawPath(bow);
        QPainterPath head;
        // The head is a filled triangle with its tip at the left; it covers the start of the bow
        // at (9,12).
        head.moveTo(3, 12);
        head.lineTo(12, 5);
        head.lineTo(12, 18);
        head.closeSubpath();
        p.fillPath(head, Blue);
        return true;
    }
    if (name == u"history") {
        // A clock face over the lines of a list.
        p.setPen(QPen(Grey, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 17, 22));
        p.drawLine(QLineF(6, 8, 16, 8));
        p.drawLine(QLineF(6, 12, 16, 12));
        p.drawLine(QLineF(6, 16, 12, 16));
        p.setPen(QPen(Blue, 2.5));
        // The brush is still white from the sheet, so the clock face hides the part of the sheet
        // beneath it.
        p.drawEllipse(QPointF(20, 20), 7, 7);
        p.setPen(QPen(Blue, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(20, 20, 20, 15.5));
        p.drawLine(QLineF(20, 20, 23.5, 22));
        return true;
    }
    if (name == u"main") {
        p.setPen(QPen(Blue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(15, 5), QPointF(26, 15)}));
        p.fillRect(QRectF(8, 14, 14, 12), Blue);
        p.fillRect(QRectF(13, 18, 4, 8), Qt::white);
        return true;
    }
    if (name == u"profile") {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(QPointF(15, 10), 5, 5);
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse.
        // Its box reaches down to 35, but the flat edge lies at the middle, y = 26, inside the
        // canvas.
        p.drawChord(QRectF(5, 17, 20, 18), 0, 180 * 16);
        return true;
    }
    if (name == u"preview") {
        p.setPen(QPen(Grey, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 16, 21));
        p.drawLine(QLineF(7, 8, 17, 8));
        p.drawLine(QLineF(7, 12, 17, 12));
        p.drawLine(QLineF(7, 16, 13, 16));
        p.setPen(QPen(Blue, 2.5));
        // With the brush off, the sheet stays visible through the lens.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(19, 19), 5, 5);
        p.setPen(QPen(Blue, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(22.5, 22.5, 27, 27));
        return true;
    }
    if (name == u"sort1bis") {
        QFont font(u"Liberation Sans"_s);
        font.setBold(true);
        // The font size is in grid units too: 12 becomes 8 real pixels in the 20 pixel picture.
        font.setPixelSize(12);
        p.setFont(font);
        p.setPen(Blue);
        p.drawText(QRectF(1, 1, 12, 13), Qt::AlignCenter, u"1"_s);
        p.drawText(QRectF(1, 16, 12, 13), Qt::AlignCenter, u"9"_s);
        p.setPen(QPen(Grey, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QLineF(21, 4, 21, 25));
        p.drawPolyline(QPolygonF({QPointF(16, 20), QPointF(21, 26), QPointF(26, 20)}));
        return true;
    }
    if (name == u"help") {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(QPointF(15, 15), 12.5, 12.5);
        QFont font(u"Liberation Sans"_s);
        font.setBold(true);
        font.setPixelSize(19);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 30, 30), Qt::AlignCenter, u"?"_s);
        return true;
    }
    // Reached for an unknown name, with nothing drawn.
    return false;
}

QPixmap pixmap(const QString &name, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The divisor must be floating point: 20 / 30 in integers would be 0 and collapse the drawing.
    p.scale(size / 30.0, size / 30.0);
    const bool known = paint(p, name);
    // The painter has to let go of the pixmap before it is copied into the result.
    p.end();
    return known ? pm : QPixmap();
}

} // namespace

QIcon drawn(const QString &name)
{
    QIcon icon;
    for (int size : {20, 30}) {
        const QPixmap pm = pixmap(name, size);
        // An unknown name already fails at the first size, so no icon with a single size comes
        // out.
        if (pm.isNull())
            return {};
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace ToolbarPictures
