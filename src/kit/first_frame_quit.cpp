#include "kit/first_frame_quit.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstFrameQuit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint the frame is flushed; the next turn of the loop
            // ends it, without the close events (and questions) of quit().
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace

void QuitAfterFirstFrameIfAsked(QWidget *window)
{
    if (!window || qEnvironmentVariableIsEmpty("FT_QUIT_AFTER_FIRST_FRAME"))
        return;
    window->installEventFilter(new FirstFrameQuit(window));
}
