/*
 * Runs the editor window for one text group at a time on top of SettingsEditor. setUp() has to
 * build the toolbar before it loads the group, because toolbarInit() creates the number box that
 * loadGroup() writes to. Toolbar keys arrive in handleKey(), which steps, restores defaults or
 * passes the key on to the base class. The grid, the number box and the print title all follow
 * from m_group, so a new number needs loadGroup() to take effect.
 */
#include "windows/c400/ui/c400_configtexte.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "windows/c400/c400_print.h"
#include "windows/c400/config_text_groups.h"
#include "windows/c400/config_texts_editor_grid.h"
#include "windows/c400/config_texts_grid.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

C400_ConfigTexte::C400_ConfigTexte(WindowContext &context, int group, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
    , m_group(group)
{
    setObjectName(u"C400_ConfigTexte"_s);
}

// Static, because the constructor passes the result to the base class before any member of this
// class exists.
SettingsEditor::Options C400_ConfigTexte::editorOptions()
{
    Options options;
    options.code = u"C400"_s;
    options.webPage = u"C400_Dialogtexte.html"_s;
    options.helpPage = u"ft_C400-01.rtf"_s;
    // The same number as ConfigTextsGrid::EditorWidthTwips, from which the printed columns are
    // derived; the two have to change together.
    options.widthTwips = 10500;
    options.saves = EditorStore::CalcConfig;
    options.print = &ConfigTextsGrid::PrintSource;
    return options;
}

void C400_ConfigTexte::setUp()
{
    setWindowTitle(u"C400: Setup: "_s + context().texts.text(u"FTConfig"_s, 50));
    toolbarInit();
    loadGroup();
}

QString C400_ConfigTexte::printTitle() const
{
    return ConfigTextsGrid::printTitle(context().texts, m_group);
}

void C400_ConfigTexte::toolbarInit()
{
    const DialogTexts &texts = context().texts;
    EditorToolbar *bar = toolbar();
    // Starts from an empty bar, so that keys already on it do not stay beside those added below.
    bar->clear();
    const auto text = [&texts](MessageTexts::Entry entry) {
        return MessageTexts::text(texts, entry);
    };
    // The machine cost window: in German by the name its table carries, in
    // English by its menu entry.
    const bool english =
        context().config.folder.Dialogsprache.endsWith(u"ENG"_s, Qt::CaseInsensitive);
    // Any dialog language whose name does not end in ENG, in upper or lower case, gets the German
    // window name.
    bar->addButton(ToolbarKey::Back, u"back"_s,
                   text(MessageTexts::ChainBackTo)
                       .arg(english ? texts.text(u"C00"_s, 13) : u"Maschinenkosten"_s));
    bar->addButton(ToolbarKey::Up, u"main"_s, text(MessageTexts::ChainUpCloses));
    bar->addButton(ToolbarKey::Next, u"next"_s,
                   text(MessageTexts::ChainNextTo).arg(texts.text(u"FTConfig"_s, 29)));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::RestoreGroupDefaults, u"profile"_s, texts.text(u"FTConfig5"_s, 3));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::PreviousTextGroup, u"tback"_s,
                   text(MessageTexts::PreviousTextGroupKey));
    // The box only displays the group number: it is disabled for typing and loadGroup() sets its
    // text. The bar is its parent and owns it; m_groupBox just refers to it.
    m_groupBox = new QLineEdit(bar);
    m_groupBox->setObjectName(u"Text1"_s);
    m_groupBox->setAccessibleName(MessageTexts::text(texts, MessageTexts::TextGroupNumber));
    m_groupBox->setEnabled(false);
    m_groupBox->setAlignment(Qt::AlignCenter);
    // Measured in the box's own font, four digits and 12 pixels leave ample room for the two-digit
    // group numbers.
    m_groupBox->setMaximumWidth(m_groupBox->fontMetrics().horizontalAdvance(u"0000"_s) + 12);
    bar->addWidget(m_groupBox);
    bar->addButton(ToolbarKey::NextTextGroup, u"tnext"_s, text(MessageTexts::NextTextGroupKey));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, text(MessageTexts::PrintTableKey));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, text(MessageTexts::HelpFileKey));
}

// The grid of the current group; a number that holds no texts (19, 21)
// keeps the grid as it was, locked, since no save takes what would be typed
// there, and its defaults key is off.
void C400_ConfigTexte::loadGroup()
{
    WindowContext &ctx = context();
    m_groupBox->setText(QString::number(m_group));
    const bool group = ConfigTextGroups::isGroup(m_group);
    if (QAction *defaults = toolbar()->button(ToolbarKey::RestoreGroupDefaults))
        defaults->setEnabled(group);
    // The test for no grids covers a window opened directly on a number that is no group: there is
    // nothing to keep, so a grid without rows is set. A step from 20 to 21 finds the grid of group
    // 20 and takes the other branch.
    if (group || gridCount() == 0) {
        setGrids({ConfigTextGroups::editorGrid(ctx.config, ctx.texts, m_group)});
    } else {
        // The print header names the group all the same.
        printSettings() =
            EditorPrint::settingsFor(*options().print, printTitle(), ctx.config, ctx.look);
        // The column of the defaults is locked already, so only the texts in use need it. The next
        // real group goes through setGrids() with a new description, in which that column is open
        // again.
        if (GridModel *model = grid()->gridModel(); model->rowCount() > 0)
            model->setLocked(CellRange::column(ConfigTextsGrid::InUseColumn, 1, model->rowCount()),
                             true);
    }
}

void C400_ConfigTexte::stepGroup(bool forward)
{
    // The texts are taken into the settings only on a commit, so this has to happen while the grid
    // still shows the old group; once loadGroup() has replaced it, the typed texts would be gone.
    commitPending();
    m_group = forward ? ConfigTextGroups::next(m_group) : ConfigTextGroups::previous(m_group);
    loadGroup();
}

void C400_ConfigTexte::restoreDefaults()
{
    WindowContext &ctx = context();
    // The toolbar key is off for such numbers, but this method is public and can be called without
    // it.
    if (!ConfigTextGroups::isGroup(m_group))
        return;
    if (ctx.messages.ask(ctx.texts.text(u"FTConfig2"_s, 2), ctx.texts.text(u"FTConfig2"_s, 1),
                         MessagePort::Icon::Question,
                         MessagePort::Answer::No) != MessagePort::Answer::Yes)
        return;
    // This writes to the settings directly and not through the cells, so the display has to be
    // refreshed afterwards.
    ConfigTextGroups::restoreDefaults(ctx.config, ctx.texts, m_group);
    refreshAll();
}

bool C400_ConfigTexte::handleKey(const QString &key)
{
    // The three keys of this editor count as handled even when nothing changes, for example after
    // a No to the question. Any other key gets the answer of the base class.
    if (key == ToolbarKey::RestoreGroupDefaults)
        restoreDefaults();
    else if (key == ToolbarKey::NextTextGroup)
        stepGroup(true);
    else if (key == ToolbarKey::PreviousTextGroup)
        stepGroup(false);
    else
        return SettingsEditor::handleKey(key);
    return true;
}

bool C400_ConfigTexte::save()
{
    // The captions are set after the base class has saved, so they can draw on the texts it took
    // in, and they are set whatever it answers. Its answer is kept and returned unchanged.
    const bool mayLeave = SettingsEditor::save();
    // The menus show the new page names and table titles at once.
    context().host.setMenuCaptions();
    return mayLeave;
}
