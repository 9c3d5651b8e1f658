/*
 * Runs the C200 editor: setUp() adjusts the configuration, notes the lengths of the quotation
 * number parts and binds the grid to the shared values. While the user edits, valueChanged() keeps
 * the sample row in step with its parts. save() takes over open input, applies the closing limits,
 * writes the store and compares the lengths with those noted at the start.
 */
#include "windows/c200/ui/c200_ftconfig_cfg.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "windows/c200/c200_print.h"

using namespace Qt::StringLiterals;

C200_FTConfig_CFG::C200_FTConfig_CFG(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C200_FTConfig_CFG"_s);
}

SettingsEditor::Options C200_FTConfig_CFG::editorOptions()
{
    Options options;
    options.code = u"C200"_s;
    options.webPage = u"C200_Grundkonfiguration.html"_s;
    options.helpPage = u"ft_C200-01.rtf"_s;
    // The printout shares its columns over C200::EditorWidthTwips, which has the same value, so
    // the two should change together.
    options.widthTwips = 10500;
    options.saves = EditorStore::CalcConfig;
    options.print = &C200::PrintSource;
    return options;
}

void C200_FTConfig_CFG::setUp()
{
    WindowContext &ctx = context();
    setWindowTitle(u"C200: "_s + ctx.texts.text(u"FTConfig"_s, 9));
    toolbarInit();
    C200::prepareForEditing(ctx.config, ctx.paths);
    // Noted before the user can edit, as the starting point for the comparison in save().
    m_partLengths = C200::partLengths(ctx.config.calc);
    setGrids({C200::grid(ctx.config, ctx.look, ctx.texts)});
    showSample();
}

QString C200_FTConfig_CFG::printTitle() const
{
    return C200::printTitle(context().texts);
}

void C200_FTConfig_CFG::toolbarInit()
{
    const DialogTexts &texts = context().texts;
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, texts.text(u"FTConfig"_s, 21));
    bar->addButton(ToolbarKey::Up, u"main"_s, texts.text(u"C00"_s, 18));
    bar->addButton(ToolbarKey::Next, u"next"_s, texts.text(u"C00"_s, 11));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, u"print"_s);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s,
                   MessageTexts::text(context().texts, MessageTexts::HelpFileKey));
}

void C200_FTConfig_CFG::showSample()
{
    // The refresh brings the new text only; the colour is not in the grid declaration and has to
    // be set on the model each time.
    refreshCell(C200::SettingsGrid, C200::SampleRow, C200::ValueColumn);
    grid(C200::SettingsGrid)
        ->gridModel()
        ->setForeground(C200::SampleRow, C200::ValueColumn,
                        C200::sampleCell(context().config.calc).foreground);
}

void C200_FTConfig_CFG::valueChanged(int, int row, int)
{
    // Only rows 4 to 6 feed the sample, so a change elsewhere leaves it alone.
    if (row >= C200::FirstPartRow && row <= C200::LastPartRow)
        showSample();
}

bool C200_FTConfig_CFG::save()
{
    WindowContext &ctx = context();
    // Input still open in a cell must reach the configuration first, or the limits, the written
    // store and the length comparison would miss it.
    commitPending();
    C200::applyClosingLimits(ctx.config.calc);
    ctx.host.activateFolder();
    WriteEditorStores(ctx, options().saves);
    // Only lengths count: "A12" changed to "B12" passes silently, "A12" to "A123" brings the
    // message. It comes after the writing and does not hold up the save.
    if (C200::partLengths(ctx.config.calc) != m_partLengths) {
        ctx.messages.tell(ctx.texts.text(u"FTConfig2"_s, 4), ctx.texts.text(u"FTConfig2"_s, 3),
                          MessagePort::Icon::Question);
    }
    return true;
}
