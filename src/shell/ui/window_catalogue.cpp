#include "shell/ui/window_catalogue.h"

#include "kit/child_window.h"
#include "kit/wrapping_button.h"
#include "shell/ui/login_window.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "windows/window_list.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The administration dialogs behind the start menu's buttons Com1(0) … (2).
constexpr std::array<const char16_t *, 3> kAdminWindows{u"C04", u"C05", u"C06"};

// The shell's own windows: the start screen, the login and the start menu.
void registerShellWindows(StartForm &form)
{
    ShellContext &context = form.context();
    form.setWindow(WindowCode::StartScreen, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *screen = new StartScreen(context);
        ChildWindow::addFixed(workspace, screen);
        // The keyboard starts on the start button (its focus proxy), so that
        // Return starts; the flags come after it.
        screen->setFocus();
        return screen;
    });
    form.setWindow(WindowCode::Login, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *login = new LoginWindow(context);
        ChildWindow::addFixed(workspace, login);
        login->focusPassword();
        return login;
    });
    form.setWindow(WindowCode::StartMenu, [&form, &context](QMdiArea *workspace, int) -> QWidget * {
        auto *menu = new StartMenu(context);
        // Each button closes the start menu and opens its dialog.
        for (std::size_t i = 0; i < kAdminWindows.size(); ++i) {
            const QString code = QString::fromUtf16(kAdminWindows[i]);
            WrappingButton *button = menu->Com1[i];
            button->setEnabled(form.canOpen(code));
            QObject::connect(button, &WrappingButton::clicked, menu, [&form, menu, code] {
                ChildWindow::close(menu);
                form.openWindow(code);
            });
        }
        ChildWindow::addFixed(workspace, menu);
        return menu;
    });
}

} // namespace

void RegisterWindows(StartForm &form)
{
    registerShellWindows(form);
    WindowContext &context = form.context();
    const QList<WindowDescriptor> &windows = WindowList::all();
    for (const WindowDescriptor &window : windows) {
        form.setWindow(window.code,
                       [&context, open = window.open](QMdiArea *workspace, int argument) {
                           return open(workspace, context, argument);
                       });
    }
    for (const WindowDescriptor &window : windows) {
        for (const MenuEntry &item : window.menuEntries) {
            if (window.locksMenusFirst) {
                form.setCommand(item.entry, [&form, code = window.code] {
                    form.lockMenus(true);
                    form.openWindow(code);
                });
            } else {
                form.setCommand(item.entry, [&form, code = window.code, argument = item.argument] {
                    form.openWindow(code, argument);
                });
            }
        }
        for (const WindowDescriptor::Command &command : window.commands)
            form.setCommand(command.entry, [&context, run = command.run] { run(context); });
    }
}
