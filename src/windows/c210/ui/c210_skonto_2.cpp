/*
 * Shows the surcharge editor: an option group for the margin mode, three grids and a notice line.
 * setUp first settles the mode in the settings and then builds the grids from them. A click on an
 * option goes through applyMode into the same settings, and showMode then refreshes only the parts
 * that depend on the mode. On leaving, save commits the grids, derives the last values and writes
 * both stores.
 */
#include "windows/c210/ui/c210_skonto_2.h"

#include "calcconfig/config_state.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "store/dialog_texts.h"
#include "store/twips.h"
#include "store/user_store.h"
#include "windows/c210/c210_mappings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
constexpr int OptionFrameTwips = 10100;
} // namespace

C210_Skonto_2::C210_Skonto_2(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C210_Skonto_2"_s);
}

// Static because the constructor passes the result to the base class before this object's own
// members exist.
SettingsEditor::Options C210_Skonto_2::editorOptions()
{
    Options options;
    options.code = u"C210"_s;
    options.webPage = u"C210_Zuschlaege.html"_s;
    options.helpPage = u"ft_C210-01.rtf"_s;
    options.widthTwips = 10500;
    // The configuration files first, then the switches of the user store.
    options.saves = EditorStore::CalcConfig | EditorStore::UserStore;
    options.savesOnAnyClose = false;
    return options;
}

void C210_Skonto_2::setUp()
{
    WindowContext &ctx = context();
    CalcConfig &calc = ctx.config.calc;
    setWindowTitle(u"C210: Setup: "_s + calc.IndividualDialog[10]);
    toolbarInit();
    buildOptionGroup();
    // The special option forces the contribution margin.
    if (calc.OptionDBin100 == 1)
        C210::applyMode(C210::Mode::DB, calc, ctx.users, ctx.texts);
    else
        C210::applyMode(C210::modeOf(calc.GewinnDBArt), calc, ctx.users, ctx.texts);
    // Built after applyMode, because the surcharge heading is taken from the stored mode once, at
    // building.
    QList<EditorGrid> grids{C210::surchargeGrid(calc, ctx.texts),
                            C210::defaultsGrid(calc, ctx.texts),
                            C210::switchesGrid(ctx.users, ctx.texts)};
    // Each grid as high as its rows, directly below the one before; grid1
    // and grid2 are as wide as the option frame and a little more.
    const QList<int> widths{OptionFrameTwips + 79, OptionFrameTwips + 75, OptionFrameTwips + 75};
    // One width per grid, matched by position; a further grid needs a further entry in widths.
    for (int i = 0; i < grids.size(); ++i) {
        grids[i].fitsRows = true;
        grids[i].maxWidthTwips = widths.at(i);
    }
    setGrids(grids);
    Panel3D2 = new QLabel(this);
    Panel3D2->setObjectName(u"Panel3D2"_s);
    QFont bold = Panel3D2->font();
    bold.setPointSize(12);
    bold.setBold(true);
    Panel3D2->setFont(bold);
    Panel3D2->setStyleSheet(u"color: #FF0000;"_s);
    Panel3D2->setText(calc.OptionDBin100 == 1 ? u"Sonderoption DB in 100 aktiviert!"_s : QString());
    // The panels are placed by grid position: 0 is before the first grid, gridCount() after the
    // last. The count is right only once setGrids has run.
    setPanel(0, Panel3D1);
    setPanel(gridCount(), Panel3D2);
    // Comes last, since it reaches into the grids just set.
    showMode();
}

void C210_Skonto_2::toolbarInit()
{
    const WindowContext &ctx = context();
    const CalcConfig &calc = ctx.config.calc;
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, calc.IndividualDialog[9]);
    bar->addButton(ToolbarKey::Up, u"main"_s, ctx.texts.text(u"C00"_s, 18));
    bar->addButton(ToolbarKey::Next, u"next"_s,
                   ctx.texts.text(u"FTConfig"_s, 36) + u" : "_s + calc.TableFieldLabels[1][0]);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, ctx.texts.text(u"C210"_s, 2));
}

void C210_Skonto_2::buildOptionGroup()
{
    const WindowContext &ctx = context();
    Panel3D1 = new QGroupBox(ctx.texts.text(u"FTConfig4"_s, 10), this);
    Panel3D1->setObjectName(u"Panel3D1"_s);
    Panel3D1->setFixedWidth(Twips::toPixels(OptionFrameTwips));
    auto *row = new QHBoxLayout(Panel3D1);
    m_options = new QButtonGroup(this);
    // The button ids are the numeric values of Mode, 0 to 2, which lets optionChosen turn a
    // clicked id straight back into a mode.
    for (int k = 0; k < 3; ++k) {
        Option[k] = new QRadioButton(C210::modeName(C210::Mode(k), ctx.texts), Panel3D1);
        Option[k]->setObjectName(u"Option%1"_s.arg(k));
        m_options->addButton(Option[k], k);
        row->addWidget(Option[k]);
    }
    row->addStretch(1);
    // "Individual" shows a stored mode but cannot be chosen.
    Option[2]->setEnabled(false);
    const CalcConfig &calc = ctx.config.calc;
    // setUp builds this group before it applies the mode, so the stored text may still name
    // another one; the special option is therefore tested here as well.
    const C210::Mode mode =
        calc.OptionDBin100 == 1 ? C210::Mode::DB : C210::modeOf(calc.GewinnDBArt);
    // None is -1 and must not be used as an index; no option is then checked.
    if (mode != C210::Mode::None)
        Option[int(mode)]->setChecked(true);
    if (calc.OptionDBin100 == 1) {
        Option[1]->setEnabled(false);
        Panel3D1->setEnabled(false);
    }
    // idClicked answers to clicks only, so the setChecked above does not run optionChosen.
    connect(m_options, &QButtonGroup::idClicked, this, &C210_Skonto_2::optionChosen);
}

void C210_Skonto_2::optionChosen(int option)
{
    WindowContext &ctx = context();
    C210::applyMode(C210::Mode(option), ctx.config.calc, ctx.users, ctx.texts);
    showMode();
}

void C210_Skonto_2::showMode()
{
    const WindowContext &ctx = context();
    const C210::Mode mode = C210::modeOf(ctx.config.calc.GewinnDBArt);
    // Unlike the cells refreshed below, the heading is fixed text in the grid and has to be set
    // anew.
    setColumnHeader(C210::SurchargeGrid, C210::LabelColumn,
                    C210::surchargeHeading(mode, ctx.texts));
    // In mode Individual the whole surcharge grid is disabled, whatever the locks of its cells
    // say.
    grid(C210::SurchargeGrid)->setEnabled(mode != C210::Mode::Individual);
    refreshCell(C210::DefaultsGrid, C210::MarginRow, C210::LabelColumn);
    refreshCell(C210::DefaultsGrid, C210::MarginRow, C210::TextColumn);
    refreshCell(C210::SwitchesGrid, C210::ModeSwitch, C210::SwitchColumn);
}

bool C210_Skonto_2::save()
{
    // The order matters: the commit brings typed texts and check boxes into the settings, then
    // takeAtSave overrides the margin text and row 4, and only then is the result written.
    commitPending();
    WindowContext &ctx = context();
    C210::takeAtSave(ctx.config.calc, ctx.texts);
    WriteEditorStores(ctx, options().saves);
    return true;
}
