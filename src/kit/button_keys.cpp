/*
 * Lets Return and Enter click the focused push or tool button through one event filter on the
 * application object. The filter claims the key at the shortcut stage and clicks on the key press
 * that follows.
 */
#include "kit/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class ReturnPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the numeric keypad carries the keypad modifier, so that one is ignored; with
        // Ctrl, Shift or Alt the key passes on.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus() ||
            (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button)))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The key is the button's, before any Return shortcut of its window.
            event->accept();
            return true;
        }
        // A disabled button is not clicked, yet the key is still consumed.
        if (button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

namespace ButtonKeys {

void install()
{
    // Without an application nothing is remembered, so a later call can still install the filter.
    static ReturnPresses *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ReturnPresses(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ButtonKeys
