/*
 * Runs the country settings window: builds its single grid over the configuration, reacts while
 * separators are edited, and writes the configuration on save. setUp fills m_state and the last
 * accepted pair of separators before the grid is built on them. From then on valueChanged keeps
 * three things in step: the separators in calc, those the grid formats with, and the sample
 * number. Edits go into the live configuration at once, so save only has to test the pair, apply
 * the save rules and write the store.
 */
#include "windows/c201/ui/c201_laendereinstellungen.h"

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
#include "store/message_texts.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

C201_Laendereinstellungen::C201_Laendereinstellungen(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C201_Laendereinstellungen"_s);
}

// Static because the constructor passes the result to the base class before this object's own
// members exist.
SettingsEditor::Options C201_Laendereinstellungen::editorOptions()
{
    Options options;
    options.code = u"C201"_s;
    options.webPage = u"C201_Laenderkonfiguration.html"_s;
    options.helpPage = u"ft_C201-01.rtf"_s;
    options.widthTwips = 10500;
    options.saves = EditorStore::CalcConfig;
    options.savesOnAnyClose = false;
    return options;
}

// The order counts: the fixed entry and m_state have to be in place before C201::grid builds its
// cells from them. The state is a member, not a local, because the grid stays bound to it after
// this method returns.
void C201_Laendereinstellungen::setUp()
{
    // Set for the whole set-up and put back on every way out. Until then valueChanged ignores
    // events and save reports success without writing.
    const QScopedValueRollback loading(m_loading, true);
    WindowContext &ctx = context();
    CalcConfig &calc = ctx.config.calc;
    setWindowTitle(u"C201: "_s + ctx.texts.text(u"C00"_s, 11));
    toolbarInit();
    C201::fixFirstEntry(calc);
    // Only the value 1 counts as ticked; any other number in the configuration shows a cleared
    // box.
    m_state.useSeparators = calc.SpezielleVorgabenGrids == 1;
    m_state.sample = C201::SampleAtSetUp;
    // Recorded already here so that the very first refused character has something to go back to.
    m_separatorsBefore = {calc.Dezimaltrennung, calc.Tausendertrennung};
    setGrids({C201::grid(calc, m_state, ctx.look, ctx.texts)});
}

// Clearing first lets the bar be filled again without doubling its buttons. The captions are texts
// only; the windows that back and next lead to are set in the window descriptor.
void C201_Laendereinstellungen::toolbarInit()
{
    const WindowContext &ctx = context();
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, ctx.texts.text(u"FTConfig"_s, 9));
    bar->addButton(ToolbarKey::Up, u"main"_s, ctx.texts.text(u"C00"_s, 18));
    // The same configured text follows "C202: Setup: " in the title of the next window.
    bar->addButton(ToolbarKey::Next, u"next"_s, ctx.config.calc.IndividualDialog[1]);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s,
                   MessageTexts::text(ctx.texts, MessageTexts::HelpFileKey));
}

// Called after the grid has received its new separators, so that the redrawn sample is formatted
// with them. The changed last digits, .12 to .78, come from the new sample value and not from
// rounding.
void C201_Laendereinstellungen::showSampleAfterChange()
{
    // The factors hold their numbers: the grid shows them with its new
    // separators by itself, and a factor typed but not yet saved stays.
    m_state.sample = C201::SampleAfterChange;
    refreshCell(C201::SettingsGrid, C201::DecimalRow, C201::SampleColumn);
}

// Works on the character already stored in calc, which is why a refusal has to write the old one
// back. Example: with "," and "." in force, typing "." as the decimal separator makes both alike;
// calc gets "," back from m_separatorsBefore.first, the cell is redrawn and the message shown.
void C201_Laendereinstellungen::valueChanged(int, int row, int column)
{
    // Column 2 also holds the factors of the currency table. Their rows match no branch below, so
    // such an edit only records the unchanged separators again.
    if (m_loading || column != C201::SeparatorColumn)
        return;
    CalcConfig &calc = context().config.calc;
    GridModel *model = grid(C201::SettingsGrid)->gridModel();
    if (row == C201::SwitchRow) {
        m_state.useSeparators = model->isChecked(row, column);
        if (m_state.useSeparators) {
            // Ticking takes both characters from what the cells show, so calc and the display
            // agree before the grid gets its new separators. Equal characters are not refused in
            // this branch; save tests for them.
            calc.Dezimaltrennung = model->text(C201::DecimalRow, C201::SeparatorColumn);
            calc.Tausendertrennung = model->text(C201::ThousandsRow, C201::SeparatorColumn);
            setNumberSeparators(C201::SettingsGrid, C201::separatorsTyped(model->numberSeparators(),
                                                                          calc.Dezimaltrennung,
                                                                          calc.Tausendertrennung));
        } else {
            // Only the grid's display changes here. What calc holds is brought to the same two
            // characters by applySaveRules at the save.
            setNumberSeparators(C201::SettingsGrid, C201::separatorsUnchecked());
        }
        // The look of both separator cells depends on the check box, so they are refreshed
        // although their own values were not edited.
        refreshLook(C201::SettingsGrid, C201::DecimalRow, C201::SeparatorColumn);
        refreshLook(C201::SettingsGrid, C201::ThousandsRow, C201::SeparatorColumn);
        showSampleAfterChange();
    } else if ((row == C201::DecimalRow || row == C201::ThousandsRow) &&
               C201::separatorsAlike(calc.Dezimaltrennung, calc.Tausendertrennung)) {
        // One character for both is refused: the cell takes back the one it
        // had, and the sample keeps showing the separators in force.
        QString &typed = row == C201::DecimalRow ? calc.Dezimaltrennung : calc.Tausendertrennung;
        // Writes through the reference into calc, so it must come before refreshCell, which shows
        // the stored value again.
        typed = row == C201::DecimalRow ? m_separatorsBefore.first : m_separatorsBefore.second;
        refreshCell(C201::SettingsGrid, row, C201::SeparatorColumn);
        context().messages.tell(MessageTexts::text(context().texts, MessageTexts::SeparatorsAlike),
                                u"VARENO-Hinweis"_s, MessagePort::Icon::Exclamation);
        return;
    } else if (row == C201::DecimalRow) {
        // Only the decimal separator is handed over; for the thousands the grid keeps the one it
        // is using. The branch for the other row does the reverse.
        setNumberSeparators(C201::SettingsGrid, C201::separatorsTyped(model->numberSeparators(),
                                                                      calc.Dezimaltrennung, {}));
        showSampleAfterChange();
    } else if (row == C201::ThousandsRow) {
        setNumberSeparators(C201::SettingsGrid, C201::separatorsTyped(model->numberSeparators(), {},
                                                                      calc.Tausendertrennung));
        showSampleAfterChange();
    }
    // Reached only by accepted changes, since the refusal returns earlier. The pair therefore
    // always holds the characters a later refusal may give back.
    m_separatorsBefore = {calc.Dezimaltrennung, calc.Tausendertrennung};
}

// Returns false only when the separators are refused, and then nothing is written to the store.
// What was typed stays in calc, so the user can correct it and save again.
bool C201_Laendereinstellungen::save()
{
    if (m_loading)
        return true;
    WindowContext &ctx = context();
    CalcConfig &calc = ctx.config.calc;
    // Has to precede the comparison and the write, since both work on calc and not on the cells.
    commitPending();
    // With the box cleared equal characters do not matter: ";" and ";" pass here, and
    // applySaveRules then replaces them with "," and ".".
    if (m_state.useSeparators &&
        C201::separatorsAlike(calc.Dezimaltrennung, calc.Tausendertrennung)) {
        ctx.messages.tell(MessageTexts::text(ctx.texts, MessageTexts::SeparatorsAlike),
                          u"VARENO-Hinweis"_s, MessagePort::Icon::Exclamation);
        return false;
    }
    // Must run before the write, as it changes the fields that go into the file.
    C201::applySaveRules(calc, m_state.useSeparators);
    WriteEditorStores(ctx, options().saves);
    return true;
}
