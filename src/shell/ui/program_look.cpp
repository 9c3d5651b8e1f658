/*
 * Sets the font and the window icon of the whole application, drawing the icon at run time in five
 * sizes. A QApplication must already exist, as pixmaps cannot be made without one.
 */
#include "shell/ui/program_look.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

QFont ProgramFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1F, 0x3A, 0x60));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont font = ProgramFont();
        font.setBold(true);
        // Integer arithmetic: 16 gives 9 pixels, 24 gives 13, 64 gives 36.
        font.setPixelSize(size * 9 / 16);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("FT"));
        // Painting must be finished before the picture is handed to the icon.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

void ApplyProgramLook()
{
    QApplication::setFont(ProgramFont());
    QApplication::setWindowIcon(ProgramIcon());
}
