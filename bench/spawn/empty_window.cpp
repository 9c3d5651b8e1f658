// The reference of bench_first_window: an empty Qt window, maximised, that
// ends after its first frame as the program does under the same variable.
// It links Qt's widgets and nothing of ours.
#include "kit/first_frame_quit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    QuitAfterFirstFrameIfAsked(&window);
    window.showMaximized();
    return app.exec();
}
