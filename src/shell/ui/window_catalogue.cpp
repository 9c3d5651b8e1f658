/*
 * Tells the main window which windows exist, by registering an opener for each code, and binds
 * menu entries to them. Nothing is opened here: the openers and commands are stored in the form
 * and run when a code is opened or an entry is chosen. Menu entries come from two tables, of which
 * the smaller one locks the menus before opening. The larger table is bound last, because an entry
 * gets its command only if its code can be opened by then.
 */
#include "shell/ui/window_catalogue.h"

#include "admin/ui/c04_benutzerkonten.h"
#include "admin/ui/c05_projektfolderconfig.h"
#include "admin/ui/c06_setup_cfg.h"
#include "admin/ui/system_info_window.h"
#include "editors/c100/ui/c100_projektverwaltung_cfg.h"
#include "editors/c101/ui/c101_baugruppenverwaltung_cfg.h"
#include "editors/c200/ui/c200_ftconfig_cfg.h"
#include "editors/c201/ui/c201_laendereinstellungen.h"
#include "editors/c202/ui/c202_grunddaten.h"
#include "editors/c204/ui/c204_maschinenauswahl.h"
#include "editors/c207/ui/cost_list_editor.h"
#include "editors/c210/ui/c210_skonto_2.h"
#include "editors/c210/ui/opt_valdis.h"
#include "editors/c400/exchange_all_texts.h"
#include "editors/c400/ui/c400_configtexte.h"
#include "editors/c501/ui/c501_datenschnittstelle.h"
#include "editors/framework/ui/child_window.h"
#include "editors/framework/ui/wrapping_button.h"
#include "help/ui/info_windows.h"
#include "help/ui/www_browser.h"
#include "masterdata/ui/c300_stammdateneingabe.h"
#include "masterdata/ui/c301_maschinenkosten.h"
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
    // Both pointers lead to zero-terminated literals, which lets the tables be constexpr;
    // QString::fromUtf16 reads up to that zero when a string is needed.
    const char16_t *entry;
    const char16_t *code;
    // Handed to the opener unchanged. It stays 0 for windows whose opener ignores it.
    int argument = 0;
};

// The administration dialogs behind the start menu's buttons Com1(0) … (2).
constexpr std::array<const char16_t *, 3> kAdminWindows{u"C04", u"C05", u"C06"};

// Several entries may share one code and differ in the argument: "Kunststoffe" and "Masterbatch"
// both open C300, with 6 and 7. An entry name must match the menu's name exactly, as it is the key
// under which the command is bound.
constexpr std::array kMenuWindows{
    MenuWindow{u"MStammdaten", u"C100"},
    MenuWindow{u"MBaugruppe", u"C101"},
    MenuWindow{u"GrundConfig", u"C200"},
    MenuWindow{u"laender", u"C201"},
    MenuWindow{u"MDetail1", u"C202"},
    MenuWindow{u"MDetail3", u"C204"},
    MenuWindow{u"MDetail6", u"C207"},
    MenuWindow{u"MDetail7", u"C208"},
    MenuWindow{u"MDetail9", u"C209"},
    MenuWindow{u"MDetail10", u"C210"},
    MenuWindow{u"MOptionenValdis", u"Opt_Valdis"},
    // The master data entries open C300 on their table slot.
    MenuWindow{u"Verwaltung_Angebote", u"C300", 14},
    MenuWindow{u"Verwaltung_Baugruppen", u"C300", 15},
    MenuWindow{u"MaschinenGrundDaten", u"C300", 1},
    MenuWindow{u"MaschenErweiterteDaten1", u"C300", 2},
    MenuWindow{u"MaschenErweiterteDaten2", u"C300", 3},
    MenuWindow{u"Peripherie", u"C300", 4},
    MenuWindow{u"ZuordnungSpritzgießmaschinen", u"C300", 5},
    MenuWindow{u"Kunststoffe", u"C300", 6},
    MenuWindow{u"Masterbatch", u"C300", 7},
    // The two names are crossed in the menu (see the menu tree).
    MenuWindow{u"Verpackungskosten", u"C300", 8},
    MenuWindow{u"Zusatzteile", u"C300", 9},
    MenuWindow{u"Fertigungskosten", u"C300", 10},
    MenuWindow{u"Fertigung_Maschinen", u"C300", 12},
    MenuWindow{u"Fertigung_Personal", u"C300", 13},
    MenuWindow{u"Maschinenstundensatz", u"C301"},
    // The dialog text entries open C400 on their text group.
    MenuWindow{u"MDialog1", u"C400", 20},
    MenuWindow{u"MDialog2", u"C400", 1},
    MenuWindow{u"MDialog3", u"C400", 2},
    MenuWindow{u"MDialog4", u"C400", 3},
    MenuWindow{u"MDialog5", u"C400", 4},
    MenuWindow{u"MDialog6", u"C400", 5},
    MenuWindow{u"MDialog7", u"C400", 6},
    MenuWindow{u"MDialog8", u"C400", 7},
    MenuWindow{u"MDialog9", u"C400", 8},
    MenuWindow{u"MDialog10", u"C400", 9},
    MenuWindow{u"MDialog11", u"C400", 10},
    MenuWindow{u"MDialog12", u"C400", 12},
    MenuWindow{u"MDialog13", u"C400", 13},
    MenuWindow{u"MDialog14", u"C400", 14},
    MenuWindow{u"MResult", u"C400", 22},
    MenuWindow{u"MDatenSchnittstelle", u"C501"},
};

// Kept apart from the table above because these commands also lock the menus.
constexpr std::array kInfoWindows{
    MenuWindow{u"MInfoProg", u"InfoPr"},
    MenuWindow{u"mHotline", u"hotline"},
};

// A settings editor opened by its code.
template<typename E> void registerEditor(StartForm &form, const QString &code)
{
    // The reference stays valid for the stored opener, since the context is a member of the form
    // that holds the opener. The unnamed int shows that these editors take no argument.
    WindowContext &context = form.context();
    form.setWindow(code, [&context](QMdiArea *workspace, int) -> QWidget * {
        return OpenEditor<E>(workspace, context);
    });
}

} // namespace

// Expects a form whose menus are already built, as setCommand binds to existing entries. The
// stored functions refer to the form and its context, so they must not outlive it.
void RegisterWindows(StartForm &form)
{
    WindowContext &context = form.context();
    // A new window is created at each call of the opener; the pointer returned is how the form
    // gets to know it.
    form.setWindow(WindowCode::StartScreen, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *screen = new StartScreen(context);
        ChildWindow::addFixed(workspace, screen);
        return screen;
    });
    form.setWindow(WindowCode::Login, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *login = new LoginWindow(context);
        ChildWindow::addFixed(workspace, login);
        // The focus is set after the window has been put into the workspace, so that adding it
        // cannot take the focus elsewhere afterwards.
        login->focusPassword();
        return login;
    });
    form.setWindow(WindowCode::StartMenu, [&form, &context](QMdiArea *workspace, int) -> QWidget * {
        auto *menu = new StartMenu(context);
        // Each button closes the start menu and opens its dialog.
        for (std::size_t i = 0; i < kAdminWindows.size(); ++i) {
            // The position in kAdminWindows is the index of the button, so "C04" belongs to
            // Com1[0] and "C06" to Com1[2]. Changing the order of the table changes which dialog a
            // button opens.
            const QString code = QString::fromUtf16(kAdminWindows[i]);
            WrappingButton *button = menu->Com1[i];
            // This is asked when the start menu opens, not while registering, so the dialogs
            // registered further down count as well.
            button->setEnabled(form.canOpen(code));
            QObject::connect(button, &WrappingButton::clicked, menu, [&form, menu, code] {
                // Closing comes first because the start menu's closeEvent clears the active form
                // name and unlocks the menus; after the dialog had opened, that would undo what
                // the dialog set.
                ChildWindow::close(menu);
                form.openWindow(code);
            });
        }
        ChildWindow::addFixed(workspace, menu);
        return menu;
    });
    form.setWindow(u"C04"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return C04_Benutzerkonten::open(workspace, context);
    });
    registerEditor<C05_ProjektfolderConfig>(form, u"C05"_s);
    form.setWindow(u"C06"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return C06_Setup_cfg::open(workspace, context);
    });
    form.setWindow(u"InfoPr"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return InfoPr::open(workspace, context);
    });
    form.setWindow(u"hotline"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return Hotline::open(workspace, context);
    });
    // Opened by the main window's operation only; no menu entry leads to it.
    form.setWindow(u"wwwBrowser"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return WwwBrowser::open(workspace, context);
    });
    form.setWindow(u"SysInfo"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        return SystemInfoWindow::open(workspace, context);
    });
    // The info windows lock the menus before they open; closing unlocks them.
    for (const MenuWindow &item : kInfoWindows) {
        const QString code = QString::fromUtf16(item.code);
        // The code is copied into the command, as the local string ends with this pass of the
        // loop.
        form.setCommand(QString::fromUtf16(item.entry), [&form, code] {
            form.lockMenus(true);
            form.openWindow(code);
        });
    }
    // Unlike the info windows above, this one opens without locking the menus.
    form.setCommand(u"systeminfo"_s, [&form] { form.openWindow(u"SysInfo"_s); });
    registerEditor<C100_Projektverwaltung_CFG>(form, u"C100"_s);
    registerEditor<C101_Baugruppenverwaltung_CFG>(form, u"C101"_s);
    registerEditor<C200_FTConfig_CFG>(form, u"C200"_s);
    registerEditor<C201_Laendereinstellungen>(form, u"C201"_s);
    registerEditor<C202_Grunddaten>(form, u"C202"_s);
    registerEditor<C204_Maschinenauswahl>(form, u"C204"_s);
    registerEditor<C207_Sonderkosten>(form, u"C207"_s);
    registerEditor<C208_Entwicklung>(form, u"C208"_s);
    registerEditor<C209_WerkzeugKosten>(form, u"C209"_s);
    registerEditor<C210_Skonto_2>(form, u"C210"_s);
    // The code comes from a shared constant here, while the menu table spells it "Opt_Valdis". The
    // two must agree, or the entry MOptionenValdis would get no command.
    form.setWindow(EditorChain::OptValdis, [&context](QMdiArea *workspace, int) -> QWidget * {
        return Opt_Valdis::open(workspace, context);
    });
    form.setWindow(u"C300"_s, [&context](QMdiArea *workspace, int argument) -> QWidget * {
        // The argument from the menu table arrives here: choosing "Peripherie" calls openWindow
        // with C300 and 4, and the window is built for slot 4. A call that names just the code
        // passes 0, the default of openWindow.
        auto *window = new C300_StammdatenEingabe(context, argument);
        window->openIn(workspace);
        return window;
    });
    form.setWindow(u"C301"_s, [&context](QMdiArea *workspace, int) -> QWidget * {
        auto *window = new C301_Maschinenkosten(context);
        window->openIn(workspace);
        return window;
    });
    form.setWindow(u"C400"_s, [&context](QMdiArea *workspace, int group) -> QWidget * {
        // The argument works the same way as a text group: "MDialog1" gives 20 and "MResult" 22.
        auto *window = new C400_ConfigTexte(context, group);
        window->openIn(workspace);
        return window;
    });
    registerEditor<C501_Datenschnittstelle>(form, u"C501"_s);
    // This entry runs an operation directly and has no window code, so it stands outside the
    // table.
    form.setCommand(u"MChangeAllDialog"_s, [&context] { ExchangeAllTexts(context); });

    // Must stay after the registrations above. An entry whose code cannot be opened yet is
    // skipped, and without a command it stays greyed in the menu. Taking out the registration of
    // C207, for example, would grey "MDetail6" with no change to the table.
    for (const MenuWindow &item : kMenuWindows) {
        const QString code = QString::fromUtf16(item.code);
        if (form.canOpen(code)) {
            form.setCommand(
                QString::fromUtf16(item.entry),
                [&form, code, argument = item.argument] { form.openWindow(code, argument); });
        }
    }
}
