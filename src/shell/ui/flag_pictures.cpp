#include "shell/ui/flag_pictures.h"

#include <QPainter>
#include <QPainterPath>

QPixmap GermanFlag(const QSize &size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    const int w = size.width();
    const int h = size.height();
    const int third = h / 3;
    p.fillRect(0, 0, w, third, QColor(0, 0, 0));
    p.fillRect(0, third, w, third, QColor(0xDD, 0x00, 0x00));
    p.fillRect(0, 2 * third, w, h - 2 * third, QColor(0xFF, 0xCE, 0x00));
    return picture;
}

QPixmap BritishFlag(const QSize &size)
{
    const QColor blue(0x01, 0x21, 0x69);
    const QColor red(0xC8, 0x10, 0x2E);
    QPixmap picture(size);
    picture.fill(blue);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 60 x 30 field and scaled to the picture.
    p.scale(size.width() / 60.0, size.height() / 30.0);

    // White diagonals, then the red ones, offset anticlockwise.
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    p.save();
    p.setClipRect(QRectF(0, 0, 60, 30));
    p.setPen(QPen(red, 2));
    p.drawLine(QPointF(-1, 1), QPointF(29, 16));  // top left, below the middle line
    p.drawLine(QPointF(31, 14), QPointF(61, -1)); // top right
    p.drawLine(QPointF(29, 16), QPointF(-1, 31)); // bottom left
    p.drawLine(QPointF(61, 29), QPointF(31, 14)); // bottom right
    p.restore();

    // The cross of St George on a white border.
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), red);
    p.fillRect(QRectF(0, 12, 60, 6), red);
    return picture;
}
