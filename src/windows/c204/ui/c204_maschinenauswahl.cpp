/*
 * Shows the machine selection grid in the upper two thirds and opens a second window, C300, as its
 * companion for the staff table. The class only describes the editor: the options name the store,
 * the print source and the companion, and setUp builds toolbar and grid. Taking the values and
 * saving them is left to the base class.
 */
#include "windows/c204/ui/c204_maschinenauswahl.h"

#include "calcconfig/config_state.h"
#include "kit/editor_toolbar.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "masterdata/master_window_argument.h"
#include "store/dialog_texts.h"
#include "windows/c204/c204_mappings.h"
#include "windows/c204/c204_print.h"

using namespace Qt::StringLiterals;

namespace {
// The production staff table, shown below the editor.
constexpr int StaffTableSlot = 13;
} // namespace

C204_Maschinenauswahl::C204_Maschinenauswahl(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C204_Maschinenauswahl"_s);
}

SettingsEditor::Options C204_Maschinenauswahl::editorOptions()
{
    Options options;
    options.code = u"C204"_s;
    options.webPage = u"C204_Maschinenauswahl.html"_s;
    options.helpPage = u"ft_C204-01.rtf"_s;
    options.widthTwips = 10500;
    options.heightShare = 2.0 / 3.0; // the staff table takes the lower third
    options.saves = EditorStore::CalcConfig;
    options.print = &C204::PrintSource;
    options.savesOnAnyClose = false;
    // The table's slot and the half-size flag travel in one number, so the slot must not use the
    // flag's bit.
    options.companion = {u"C300"_s, StaffTableSlot | MasterWindowArgument::HalfSize};
    return options;
}

// The cells refer to the context's configuration itself, so values taken at the save are already
// in the object that is written.
void C204_Maschinenauswahl::setUp()
{
    WindowContext &ctx = context();
    setWindowTitle(u"C204 Setup: "_s + ctx.config.calc.IndividualDialog[3]);
    toolbarInit();
    setGrids({C204::grid(ctx.config.calc, ctx.texts)});
}

void C204_Maschinenauswahl::toolbarInit()
{
    const WindowContext &ctx = context();
    // These entries only caption the buttons. Changing an index changes the text and not the
    // window that opens, which the window descriptor sets.
    const auto &pages = ctx.config.calc.IndividualDialog;
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, pages[4]);
    bar->addButton(ToolbarKey::Up, u"main"_s, ctx.texts.text(u"C00"_s, 18));
    bar->addButton(ToolbarKey::Next, u"next"_s, pages[6]);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, ctx.texts.text(u"C00"_s, 24));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, ctx.texts.text(u"C204"_s, 30));
}

// Repeats the configured page name from the window title, so the printout and the window are named
// alike.
QString C204_Maschinenauswahl::printTitle() const
{
    const WindowContext &ctx = context();
    return ctx.texts.text(u"C204"_s, 29) + u": "_s + ctx.config.calc.IndividualDialog[3];
}
