#include "kit/child_window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// Closes the window on Ctrl+F4, and on an Esc that no control of it took.
// Ctrl+F4 is claimed before any shortcut: the frame's own menu names it too,
// and two shortcuts of one key would both do nothing.
class CloseKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlF4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::ControlModifier;
        const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        if (event->type() == QEvent::ShortcutOverride) {
            if (!ctrlF4)
                return QObject::eventFilter(watched, event);
            event->accept();
            return true;
        }
        if (ctrlF4 || escape) {
            ChildWindow::close(static_cast<QWidget *>(watched));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool hasCloseBox(const QMdiSubWindow *child)
{
    const Qt::WindowFlags flags = child->windowFlags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint) ||
           flags.testFlag(Qt::WindowSystemMenuHint);
}

} // namespace

namespace ChildWindow {

QMdiSubWindow *addFixed(QMdiArea *workspace, QWidget *window)
{
    QMdiSubWindow *child = workspace->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                               Qt::WindowTitleHint);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(window->windowTitle());
    QObject::connect(window, &QWidget::windowTitleChanged, child, &QWidget::setWindowTitle);
    child->adjustSize();
    if (window->minimumSize() == window->maximumSize()) {
        // A window of fixed size: the frame fits it, whatever its layout
        // would like. The frame adds a border on three sides and the title.
        const QPoint inner = window->pos();
        child->setFixedSize(window->width() + 2 * inner.x(),
                            window->height() + inner.y() + inner.x());
    } else {
        child->setFixedSize(child->sizeHint());
    }
    // A maximised window closing hands the maximised state on to the one
    // activated next; a window of fixed size keeps its frame and its place.
    QObject::connect(child, &QMdiSubWindow::windowStateChanged, child,
                     [child](Qt::WindowStates, Qt::WindowStates now) {
                         if (now.testFlag(Qt::WindowMaximized))
                             QTimer::singleShot(0, child, [child] {
                                 child->showNormal();
                                 centre(child);
                             });
                     });
    centre(child);
    child->show();
    return child;
}

void centre(QMdiSubWindow *child)
{
    if (!child || !child->mdiArea())
        return;
    const QSize area = child->mdiArea()->viewport()->size();
    child->move(qMax(0, (area.width() - child->width()) / 2),
                qMax(0, (area.height() - child->height()) / 2));
}

QMdiSubWindow *frameOf(const QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

void close(QWidget *window)
{
    if (QMdiSubWindow *child = frameOf(window))
        child->close();
    else if (window)
        window->close();
}

void setDefaultButton(QWidget *window, QAbstractButton *button)
{
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(true);
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
}

void bindCloseKeys(QWidget *window)
{
    const QMdiSubWindow *child = frameOf(window);
    if (!child || !hasCloseBox(child))
        return;
    window->installEventFilter(new CloseKeys(window));
}

bool isOpen(const QWidget *window)
{
    return window && window->parentWidget() && !window->parentWidget()->isHidden();
}

} // namespace ChildWindow
