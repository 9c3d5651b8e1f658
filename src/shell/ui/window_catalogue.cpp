#include "shell/ui/window_catalogue.h"

#include "editors/c200/ui/c200_ftconfig_cfg.h"
#include "editors/framework/ui/child_window.h"
#include "shell/ui/login_window.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A menu entry that opens a window.
struct MenuWindow
{
    const char16_t *entry;
    const char16_t *code;
    int argument = 0;
};

constexpr std::array kMenuWindows{
    MenuWindow{u"MStammdaten", u"C100"},
    MenuWindow{u"GrundConfig", u"C200"},
};

} // namespace

void RegisterWindows(StartForm &form)
{
    WindowContext &context = form.context();
    form.setWindow(WindowCode::StartScreen, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *screen = new StartScreen(context);
        ChildWindow::addFixed(workspace, screen);
        return screen;
    });
    form.setWindow(WindowCode::Login, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *login = new LoginWindow(context);
        ChildWindow::addFixed(workspace, login);
        login->focusPassword();
        return login;
    });
    form.setWindow(WindowCode::StartMenu, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *menu = new StartMenu(context);
        ChildWindow::addFixed(workspace, menu);
        return menu;
    });
    form.setWindow(u"C200"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return OpenEditor<C200_FTConfig_CFG>(workspace, context);
    });

    for (const MenuWindow &item : kMenuWindows) {
        const QString code = QString::fromUtf16(item.code);
        if (form.canOpen(code)) {
            form.setCommand(
                QString::fromUtf16(item.entry),
                [&form, code, argument = item.argument] { form.openWindow(code, argument); });
        }
    }
}
