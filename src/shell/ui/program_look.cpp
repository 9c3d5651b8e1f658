#include "shell/ui/program_look.h"

#include "program_icon_pixels.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

QIcon ProgramIcon()
{
    // The pixels the build drew (DrawProgramIcon), in the order of
    // kProgramIconSizes.
    QIcon icon;
    for (std::size_t i = 0; i < kProgramIconSizes.size(); ++i) {
        const int size = kProgramIconSizes[i];
        const QImage picture(reinterpret_cast<const uchar *>(kProgramIconPixels[i]), size, size,
                             size * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

void ApplyProgramLook()
{
    // The menus stay in the main window on every desktop: their Alt letters
    // and their greying while an editor is open belong to the window. It also
    // spares the start the question for a desktop-wide menu bar, which asks
    // the session bus (and without one, starts dbus-launch) before the
    // window is built.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setFont(ProgramFont());
    QApplication::setWindowIcon(ProgramIcon());
}
