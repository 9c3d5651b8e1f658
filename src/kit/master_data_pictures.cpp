/*
 * Draws small toolbar pictures in code and returns them as icons, looked up by name. drawn()
 * prepares a pixmap for each of two sizes and calls paint(), which first looks for a lettered tile
 * in a table and then tries the names with a drawing of their own. Shapes are given in one 30 x 30
 * coordinate system, and the painter's scale does the rest. An unknown name gives an empty icon.
 * Pixmaps need a running GUI application.
 */
#include "kit/master_data_pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace MasterDataPictures {

namespace {

const QColor Blue(0x1f, 0x5f, 0xa8);
const QColor Green(0x1d, 0x6f, 0x42);
const QColor Red(0xb0, 0x20, 0x20);
const QColor Grey(0x44, 0x44, 0x44);

// The tables' keys: a tile with the table's mark, machines blue, materials
// green, production brown.
struct Tile
{
    // Points to a string literal, which lives as long as the program, so nothing has to be freed.
    const char16_t *mark;
    QColor colour;
};

// Built on the first call and shared afterwards. A new entry here is enough for a new tile, as
// paint() looks here before its own names.
const QHash<QString, Tile> &tiles()
{
    static const QHash<QString, Tile> all{
        {u"sprg1"_s, {u"M1", Blue}},
        {u"sprg2"_s, {u"M2", Blue}},
        {u"sprg3"_s, {u"M3", Blue}},
        {u"peripherie"_s, {u"Pe", Blue}},
        {u"zuordnung"_s, {u"M+P", Blue}},
        {u"kunst1"_s, {u"K", Green}},
        {u"mb"_s, {u"MB", Green}},
        {u"zusatz"_s, {u"Z", Green}},
        {u"verpackung"_s, {u"V", Green}},
        {u"fertigung"_s, {u"F", QColor(0x8a, 0x5a, 0x1e)}},
        {u"fertigung_m"_s, {u"FM", QColor(0x8a, 0x5a, 0x1e)}},
        {u"fertigung_p"_s, {u"FP", QColor(0x8a, 0x5a, 0x1e)}},
        {u"prozenteingabe"_s, {u"%", Red}},
    };
    return all;
}

// The size is in canvas units, so the letters shrink with the small picture.
void drawMark(QPainter &p, const QRectF &rect, const QString &mark, const QColor &colour,
              int pixelSize)
{
    QFont font(u"Liberation Sans"_s);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter, mark);
}

// The tip lies at height 15, the middle of the canvas, and the base 9 units behind it: a left
// triangle with its tip at 10 has its base at 19, a right one with its tip at 20 has it at 11.
void drawTriangle(QPainter &p, qreal tipX, bool left)
{
    QPainterPath t;
    t.moveTo(tipX, 15);
    t.lineTo(left ? tipX + 9 : tipX - 9, 7);
    t.lineTo(left ? tipX + 9 : tipX - 9, 23);
    t.closeSubpath();
    p.fillPath(t, Blue);
}

// Draws one picture on a 30 x 30 canvas (scaled for the small set).
bool paint(QPainter &p, const QString &name)
{
    if (const auto it = tiles().constFind(name); it != tiles().constEnd()) {
        p.setPen(QPen(it->colour, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 3, 26, 24), 4, 4);
        const QString mark = QString::fromUtf16(it->mark);
        // Marks of three characters, such as M+P, take the smaller letters to fit the 26 units of
        // the tile.
        drawMark(p, QRectF(2, 3, 26, 24), mark, it->colour, mark.size() > 2 ? 10 : 13);
        return true;
    }
    if (name == u"ds_add" || name == u"ds_del") {
        p.setPen(QPen(Grey, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 7, 19, 16));
        p.drawLine(QLineF(3, 12, 22, 12));
        const bool add = name == u"ds_add";
        p.setPen(QPen(add ? Green : Red, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(18, 22, 27, 22));
        if (add)
            p.drawLine(QLineF(22.5, 17.5, 22.5, 26.5));
        return true;
    }
    if (name == u"ds_first" || name == u"ds_last") {
        const bool first = name == u"ds_first";
        // The bar stands one unit beyond the tip: from 6 to 9 before a tip at 10, or from 21 to 24
        // after a tip at 20.
        p.fillRect(QRectF(first ? 6 : 21, 7, 3, 16), Blue);
        drawTriangle(p, first ? 10 : 20, first);
        return true;
    }
    if (name == u"ds_back" || name == u"ds_next") {
        const bool back = name == u"ds_back";
        drawTriangle(p, back ? 10 : 20, back);
        return true;
    }
    if (name == u"excel") {
        p.setPen(QPen(Green, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 4, 22, 22));
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QLineF(4, 4 + i * 22.0 / 3, 26, 4 + i * 22.0 / 3));
            p.drawLine(QLineF(4 + i * 22.0 / 3, 4, 4 + i * 22.0 / 3, 26));
        }
        // Painted after the grid lines, so that the block covers those beneath it.
        p.fillRect(QRectF(12, 10, 14, 13), Green);
        drawMark(p, QRectF(12, 10, 14, 13), u"X"_s, Qt::white, 11);
        return true;
    }
    if (name == u"auto") {
        // Rows of a table, every one changed at once.
        p.setPen(QPen(Grey, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 4, 18, 22));
        // Four lines split the height of 22 into five rows of 4.4, at 8.4, 12.8, 17.2 and 21.6.
        for (int i = 1; i <= 4; ++i)
            p.drawLine(QLineF(3, 4 + i * 4.4, 21, 4 + i * 4.4));
        p.setPen(QPen(Green, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(25, 6, 25, 24));
        p.drawPolyline(QPolygonF({QPointF(21.5, 20.5), QPointF(25, 24), QPointF(28.5, 20.5)}));
        return true;
    }
    if (name == u"tab_max_best") {
        p.setPen(QPen(Grey, 1.5));
        p.drawLine(QLineF(6, 5, 6, 25));
        p.drawLine(QLineF(24, 5, 24, 25));
        p.setPen(QPen(Blue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QLineF(9, 15, 21, 15));
        p.drawPolyline(QPolygonF({QPointF(13, 11), QPointF(9, 15), QPointF(13, 19)}));
        p.drawPolyline(QPolygonF({QPointF(17, 11), QPointF(21, 15), QPointF(17, 19)}));
        return true;
    }
    // Tells drawn() that no picture has this name; nothing was painted by then.
    return false;
}

} // namespace

QIcon drawn(const QString &name)
{
    QIcon icon;
    for (int size : {20, 30}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Pen widths scale as well: at 20 pixels the factor is 2/3, and a line of 3 units becomes
        // 2 pixels wide.
        p.scale(size / 30.0, size / 30.0);
        const bool known = paint(p, name);
        // The painter has to be finished before the pixmap is copied into the icon or, for an
        // unknown name, destroyed.
        p.end();
        if (!known)
            return {};
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace MasterDataPictures
