/*
 * Builds a row of icon buttons that report clicks by a string key. addButton stores the key in the
 * action's data; when an action is triggered, the handler set up in the constructor reads the key
 * back and emits buttonClicked. The same data lets button and hideButton find an action later.
 * bindShortcuts hands the actions to a window, so it has to run after the addButton calls it is
 * meant to cover.
 */
#include "kit/editor_toolbar.h"

#include "kit/toolbar_pictures.h"
#include "kit/toolbar_shortcuts.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// Theme names of the pictures that have a standard counterpart.
QString themeName(const QString &image)
{
    if (image == u"back")
        return u"go-previous"_s;
    if (image == u"next")
        return u"go-next"_s;
    if (image == u"main")
        return u"go-up"_s;
    if (image == u"preview")
        return u"document-print-preview"_s;
    if (image == u"help")
        return u"help-contents"_s;
    if (image == u"delete")
        return u"edit-delete"_s;
    if (image == u"undo")
        return u"edit-undo"_s;
    if (image == u"redo")
        return u"edit-redo"_s;
    if (image == u"history")
        return u"document-open-recent"_s;
    if (image == u"sort1bis")
        return u"view-sort-ascending"_s;
    return {};
}

} // namespace

EditorToolbar::EditorToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setLargePictures(false);
    connect(this, &QToolBar::actionTriggered, this, [this](QAction *action) {
        const QString key = action->data().toString();
        if (!key.isEmpty())
            Q_EMIT buttonClicked(key);
    });
}

void EditorToolbar::setLargePictures(bool large)
{
    m_large = large;
    const int size = pictureSize(large);
    setIconSize(QSize(size, size));
}

void EditorToolbar::addButton(const QString &key, const QString &image, const QString &tooltip)
{
    QAction *action = addAction(picture(image), tooltip);
    action->setData(key);
    action->setObjectName(key);
    const QKeySequence shortcut = ToolbarShortcuts::of(key);
    action->setShortcut(shortcut);
    // With this context the key works while the focus is inside a widget that holds the action. On
    // the toolbar alone that is seldom so; bindShortcuts adds the action to the window to widen
    // its reach.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setToolTip(ToolbarShortcuts::tooltipWith(tooltip, shortcut));
    action->setStatusTip(action->toolTip());
}

void EditorToolbar::bindShortcuts(QWidget &window) const
{
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        if (!action->data().toString().isEmpty() && !action->shortcut().isEmpty())
            window.addAction(action);
    }
}

void EditorToolbar::addSeparatorButton()
{
    addSeparator();
}

QAction *EditorToolbar::button(const QString &key) const
{
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        if (action->data().toString() == key)
            return action;
    }
    return nullptr;
}

QIcon EditorToolbar::picture(const QString &image)
{
    // Drawn first on each call: it is the fallback given to fromTheme and the result for names
    // without a theme entry, such as "profile".
    const QIcon own = ToolbarPictures::drawn(image);
    const QString theme = themeName(image);
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme, own);
    return own;
}

void EditorToolbar::hideButton(const QString &key)
{
    QAction *target = button(key);
    if (!target)
        return;
    target->setVisible(false);
    const QList<QAction *> all = actions();
    // With a, separator, b, separator, c, hiding b (index 2) also hides the separator at index 1,
    // which leaves one between a and c. A button at index 0 has nothing before it.
    const qsizetype at = all.indexOf(target);
    if (at > 0 && all.at(at - 1)->isSeparator())
        all.at(at - 1)->setVisible(false);
}
