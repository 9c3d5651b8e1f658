/*
 * Runs the C101 editor on top of SettingsEditor: setUp() fills the title, the toolbar and the one
 * grid, whose cells work directly on the shared configuration. Key presses reach handleKey(),
 * which deals with restoring the defaults and with leaving upwards and hands the others to the
 * base class. The rows and texts themselves come from the C101 functions.
 */
#include "windows/c101/ui/c101_baugruppenverwaltung_cfg.h"

#include "calcconfig/config_state.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "windows/c101/c101_mappings.h"
#include "windows/c101/c101_print.h"

using namespace Qt::StringLiterals;

C101_Baugruppenverwaltung_CFG::C101_Baugruppenverwaltung_CFG(WindowContext &context,
                                                             QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C101_Baugruppenverwaltung_CFG"_s);
}

SettingsEditor::Options C101_Baugruppenverwaltung_CFG::editorOptions()
{
    Options options;
    options.code = u"C101"_s;
    options.webPage = u"C101_Baugruppenverwaltung.html"_s;
    options.widthTwips = 0; // maximized, no help pane
    options.saves = EditorStore::CalcConfig;
    options.print = &C101::PrintSource;
    // Off because this editor saves on its leaving keys, not on whichever way the window closes.
    options.savesOnAnyClose = false;
    return options;
}

void C101_Baugruppenverwaltung_CFG::setUp()
{
    WindowContext &ctx = context();
    setWindowTitle(u"C101: "_s + ctx.texts.text(u"C101"_s, 1));
    toolbarInit();
    setGrids({C101::grid(ctx.config.calc, ctx.look, ctx.texts)});
}

void C101_Baugruppenverwaltung_CFG::toolbarInit()
{
    const WindowContext &ctx = context();
    auto t = [&ctx](int entry) { return ctx.texts.text(u"C101"_s, entry); };
    EditorToolbar *bar = toolbar();
    // Emptying the bar first lets this method run again without doubling the buttons.
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, t(12));
    bar->addButton(ToolbarKey::Up, u"main"_s, t(11));
    bar->addButton(ToolbarKey::Next, u"next"_s, t(10) + u' ' + ctx.texts.text(u"FTConfig"_s, 21));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::RestoreDefaults, u"profile"_s, t(1));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, t(8));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, t(9));
}

bool C101_Baugruppenverwaltung_CFG::handleKey(const QString &key)
{
    WindowContext &ctx = context();
    if (key == ToolbarKey::RestoreDefaults) {
        // The current texts are replaced only after an explicit Yes.
        const MessagePort::Answer answer =
            ctx.messages.ask(ctx.texts.text(u"FTConfig2"_s, 2), ctx.texts.text(u"FTConfig2"_s, 1),
                             MessagePort::Icon::Question, MessagePort::Answer::No);
        if (answer == MessagePort::Answer::Yes) {
            C101::applyDefaultTexts(ctx.config.calc, ctx.texts);
            // The defaults went into the configuration without passing through a cell, so the
            // edited state has to be set by hand.
            markEdited();
            // Both text columns are read again in all 19 rows; the defaults leave the active flags
            // alone, so column 4 needs no refresh.
            for (int row = 1; row <= C101::FieldCount; ++row) {
                refreshCell(C101::FieldGrid, row, C101::Text2Column);
                refreshCell(C101::FieldGrid, row, C101::Text1Column);
            }
        }
        // The key counts as handled after a No too, so it does not go on to the base class.
        return true;
    }
    // The start menu is set up anew after this editor.
    if (key == ToolbarKey::Up) {
        leaveTo(WindowChain::up(), true);
        return true;
    }
    return SettingsEditor::handleKey(key);
}

QString C101_Baugruppenverwaltung_CFG::printTitle() const
{
    return context().texts.text(u"C101"_s, 1);
}
