// The program's font and the drawing of its picture: Qt's painting alone, so
// that the build's picture maker (app/icon_pictures.cpp) draws the same.
#include "shell/ui/program_look.h"

#include <QFont>
#include <QImage>
#include <QPainter>

QFont ProgramFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QImage DrawProgramIcon(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x3A, 0x60));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont font = ProgramFont();
    font.setBold(true);
    font.setPixelSize(size * 9 / 16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("FT"));
    p.end();
    return picture;
}
