#include "shell/ui/menu_bar_mnemonics.h"

#include "store/menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The caption an action had before a mnemonic was chosen for it, and the
// caption with the mnemonic, so a later call can tell its own mark from one
// the caption brought along.
constexpr char PlainCaption[] = "ftPlainCaption";
constexpr char MarkedCaption[] = "ftMarkedCaption";

QString captionToMark(const QAction *action)
{
    const QString text = action->text();
    if (text == action->property(MarkedCaption).toString())
        return action->property(PlainCaption).toString();
    return text;
}

void assign(const QList<QAction *> &actions)
{
    QList<QAction *> shown;
    QStringList captions;
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        shown << action;
        captions << captionToMark(action);
    }
    const QStringList marked = MenuMnemonics::assign(captions);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QAction *action = shown.at(i);
        action->setProperty(PlainCaption, captions.at(i));
        action->setProperty(MarkedCaption, marked.at(i));
        if (action->text() != marked.at(i))
            action->setText(marked.at(i));
    }
}

} // namespace

void AssignMenuMnemonics(QMenuBar *bar)
{
    if (!bar)
        return;
    assign(bar->actions());
    for (QAction *top : bar->actions()) {
        if (QMenu *menu = top->menu())
            assign(menu->actions());
        // A greyed menu takes no Alt+letter: the key belongs to the window
        // that locked the menus.
        if (!top->isEnabled() && top->text() != MenuMnemonics::withoutMark(top->text()))
            top->setText(MenuMnemonics::withoutMark(top->text()));
    }
}
