#include "kit/child_window.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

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

bool isOpen(const QWidget *window)
{
    return window && window->parentWidget() && !window->parentWidget()->isHidden();
}

} // namespace ChildWindow
