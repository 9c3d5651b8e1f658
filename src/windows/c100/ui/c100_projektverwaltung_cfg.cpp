#include "windows/c100/ui/c100_projektverwaltung_cfg.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "windows/c100/c100_print.h"

#include <QAction>

using namespace Qt::StringLiterals;

C100_Projektverwaltung_CFG::C100_Projektverwaltung_CFG(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C100_Projektverwaltung_CFG"_s);
}

SettingsEditor::Options C100_Projektverwaltung_CFG::editorOptions()
{
    Options options;
    options.code = u"C100"_s;
    options.webPage = u"C100_Projektverwaltung.html"_s;
    options.widthTwips = 0; // maximized, no help pane
    options.saves = EditorStore::CalcConfig;
    options.print = &C100::PrintSource;
    options.savesOnAnyClose = false;
    return options;
}

void C100_Projektverwaltung_CFG::setUp()
{
    WindowContext &ctx = context();
    setWindowTitle(u"C100: Setup: "_s + ctx.texts.text(u"C100"_s, 1));
    toolbarInit();
    m_state.modeChanged = false;
    setGrids({C100::grid(ctx.config.calc, m_state, ctx.look, ctx.texts)});
}

void C100_Projektverwaltung_CFG::toolbarInit()
{
    const WindowContext &ctx = context();
    auto t = [&ctx](int entry) { return ctx.texts.text(u"C100"_s, entry); };
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, t(11));
    bar->addButton(ToolbarKey::Up, u"main"_s, t(11));
    bar->addButton(ToolbarKey::Next, u"next"_s, t(10) + u' ' + ctx.texts.text(u"FTConfig"_s, 20));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::RestoreDefaults, u"profile"_s, t(2));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::SwitchOrderMode, u"sort1bis"_s, t(12));
    bar->button(ToolbarKey::SwitchOrderMode)->setCheckable(true);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, t(8));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, t(9));
    showOrderMode();
}

// The "sort" key shows the order mode: pressed while the positions are edited.
void C100_Projektverwaltung_CFG::showOrderMode()
{
    if (QAction *sort = toolbar()->button(ToolbarKey::SwitchOrderMode))
        sort->setChecked(C100::positionsEdited(context().config.calc));
    if (!grid())
        return;
    for (int row = 1; row <= C100::FieldCount; ++row) {
        refreshLook(C100::FieldGrid, row, C100::ActiveColumn);
        refreshLook(C100::FieldGrid, row, C100::PositionColumn);
    }
}

bool C100_Projektverwaltung_CFG::handleKey(const QString &key)
{
    WindowContext &ctx = context();
    if (key == ToolbarKey::SwitchOrderMode) {
        if (C100::toggleOrderMode(ctx.config.calc)) {
            m_state.modeChanged = true;
            markEdited();
        }
        showOrderMode();
        return true;
    }
    if (key == ToolbarKey::RestoreDefaults) {
        const MessagePort::Answer answer =
            ctx.messages.ask(ctx.texts.text(u"FTConfig2"_s, 2), ctx.texts.text(u"FTConfig2"_s, 1),
                             MessagePort::Icon::Question, MessagePort::Answer::No);
        if (answer == MessagePort::Answer::Yes) {
            C100::applyDefaultTexts(ctx.config.calc, ctx.texts);
            markEdited();
            for (int row = 1; row <= C100::FieldCount; ++row) {
                refreshCell(C100::FieldGrid, row, C100::Text1Column);
                refreshCell(C100::FieldGrid, row, C100::Text2Column);
            }
        }
        return true;
    }
    return SettingsEditor::handleKey(key);
}

QString C100_Projektverwaltung_CFG::printTitle() const
{
    return u"Setup: "_s + context().texts.text(u"C100"_s, 1);
}

bool C100_Projektverwaltung_CFG::save()
{
    WindowContext &ctx = context();
    commitPending();
    // The active flags are taken whatever the order mode: a box ticked before
    // the mode locked its column counts.
    const GridModel *model = grid()->gridModel();
    for (int row = C100::FirstOptional; row <= C100::LastOptional; ++row)
        ctx.config.calc.KalkulationsverwaltungAktiv[row] =
            qint16(model->isChecked(row, C100::ActiveColumn) ? 1 : 0);
    WriteEditorStores(ctx, options().saves);
    return true;
}
