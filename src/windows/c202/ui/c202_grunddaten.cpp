/*
 * Shows the variant descriptions in the common settings editor. This class supplies only options,
 * title, toolbar and grid; it adds no handling of single changes and no save of its own. The texts
 * are taken when the editor is left, and the base class then writes the store named in the
 * options.
 */
#include "windows/c202/ui/c202_grunddaten.h"

#include "calcconfig/config_state.h"
#include "kit/editor_toolbar.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "store/dialog_texts.h"
#include "windows/c202/c202_mappings.h"
#include "windows/c202/c202_print.h"

using namespace Qt::StringLiterals;

C202_Grunddaten::C202_Grunddaten(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C202_Grunddaten"_s);
}

SettingsEditor::Options C202_Grunddaten::editorOptions()
{
    Options options;
    options.code = u"C202"_s;
    options.webPage = u"C202_Grunddaten.html"_s;
    options.helpPage = u"ft_C202-01.rtf"_s;
    options.widthTwips = 10500;
    options.saves = EditorStore::CalcConfig;
    // Stored as a pointer, which is fine because the print source lives for the whole program run.
    options.print = &C202::PrintSource;
    options.savesOnAnyClose = false;
    return options;
}

// The grid is made on the context's own configuration, not on a copy, so the texts taken at the
// save land where the store is written from.
void C202_Grunddaten::setUp()
{
    WindowContext &ctx = context();
    setWindowTitle(u"C202: Setup: "_s + ctx.config.calc.IndividualDialog[1]);
    toolbarInit();
    setGrids({C202::grid(ctx.config.calc, ctx.texts)});
}

void C202_Grunddaten::toolbarInit()
{
    const WindowContext &ctx = context();
    // Captures ctx by reference and is therefore used only within this method.
    auto t = [&ctx](int entry) { return ctx.texts.text(u"C202"_s, entry); };
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, ctx.texts.text(u"C00"_s, 11));
    bar->addButton(ToolbarKey::Up, u"main"_s, ctx.texts.text(u"C00"_s, 18));
    bar->addButton(ToolbarKey::Next, u"next"_s, ctx.config.calc.IndividualDialog[2]);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, t(6));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, t(7));
}

QString C202_Grunddaten::printTitle() const
{
    return context().texts.text(u"C202"_s, 5);
}
