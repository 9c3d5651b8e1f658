#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FT Config"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VARENO®/ZUNTAR-FT | Global Config"));
    window.showMaximized();
    return app.exec();
}
