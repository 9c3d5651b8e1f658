/*
 * Runs one settings editor for the three cost lists; the kind passed in by the subclass picks
 * texts, print source, captions and grids. On opening, setUp holds the count in range and builds
 * both grids from the shared calculation settings. A changed count comes back through
 * valueChanged, which rebuilds the row grid from those settings. On leaving, save commits what is
 * still pending in the grids and writes the configuration store.
 */
#include "windows/c207/ui/cost_list_editor.h"

#include "calcconfig/config_state.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "windows/c207/c207_print.h"

using namespace Qt::StringLiterals;

namespace {

// Holds only pointers to string literals and to the print sources, which live as long as the
// program, so a copy returned by value stays valid.
struct Names
{
    const char16_t *window;
    const char16_t *webPage;
    const char16_t *helpPage;
    const PrintSources::Source *print;
};

// Tool leaves the switch and is answered by the last return, so the function returns a value on
// every path.
Names namesOf(CostLists::Kind kind)
{
    switch (kind) {
    case CostLists::Kind::Special:
        return {u"C207_Sonderkosten", u"C207_Sonderkosten.html", u"ft_C207-01.rtf",
                &CostLists::SpecialCostsPrint};
    case CostLists::Kind::Development:
        return {u"C208_Entwicklung", u"C208_Entwicklung.html", u"ft_C208-01.rtf",
                &CostLists::DevelopmentPrint};
    case CostLists::Kind::Tool:
        break;
    }
    return {u"C209_WerkzeugKosten", u"C209_Werkzeugkosten.html", u"ft_C209-01.rtf",
            &CostLists::ToolCostsPrint};
}

} // namespace

CostListEditor::CostListEditor(CostLists::Kind kind, WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(kind), parent)
    , m_kind(kind)
{
    setObjectName(QString::fromUtf16(namesOf(kind).window));
}

// Static and given the kind as a parameter because the constructor needs the result for the base
// class, before m_kind is set.
SettingsEditor::Options CostListEditor::editorOptions(CostLists::Kind kind)
{
    const Names names = namesOf(kind);
    Options options;
    options.code = CostLists::family(kind).code;
    options.webPage = QString::fromUtf16(names.webPage);
    options.helpPage = QString::fromUtf16(names.helpPage);
    options.widthTwips = 10500;
    options.saves = EditorStore::CalcConfig;
    options.print = names.print;
    options.savesOnAnyClose = false;
    return options;
}

void CostListEditor::setUp()
{
    WindowContext &ctx = context();
    CalcConfig &calc = ctx.config.calc;
    const CostLists::Family f = CostLists::family(m_kind);
    setWindowTitle(f.code + u": Setup: "_s + calc.IndividualDialog[f.dialogPage]);
    toolbarInit();
    // The count must be in range before rowGrid runs, since it makes as many rows as the count
    // says.
    CostLists::clampCount(calc, m_kind);
    // In the order of CostLists::HeadGrid and RowGrid.
    setGrids(
        {CostLists::headGrid(m_kind, calc, ctx.look, ctx.texts, ctx.config.layout.Schriftgroesse),
         CostLists::rowGrid(m_kind, calc, ctx.texts)});
}

QString CostListEditor::printTitle() const
{
    return u"Setup: "_s +
           context().config.calc.IndividualDialog[CostLists::family(m_kind).dialogPage];
}

void CostListEditor::toolbarInit()
{
    const CalcConfig &calc = context().config.calc;
    // Indexes of the captions in IndividualDialog for the two chain tooltips. The starting values
    // 6 and 9 are those of Development, which therefore changes nothing in the switch.
    int backPage = 6;
    int nextPage = 9;
    switch (m_kind) {
    case CostLists::Kind::Special:
        backPage = calc.FertigungskostenFlexibel == 1 ? 4 : 5;
        nextPage = 7;
        break;
    case CostLists::Kind::Development:
        break;
    case CostLists::Kind::Tool:
        backPage = 7;
        nextPage = 10;
        break;
    }
    EditorToolbar *bar = toolbar();
    // Emptied first, so that a second call does not double the buttons.
    bar->clear();
    const DialogTexts &texts = context().texts;
    const auto text = [&texts](MessageTexts::Entry entry) {
        return MessageTexts::text(texts, entry);
    };
    bar->addButton(ToolbarKey::Back, u"back"_s,
                   text(MessageTexts::ChainBackTo).arg(calc.IndividualDialog[backPage]));
    bar->addButton(ToolbarKey::Up, u"main"_s, text(MessageTexts::ChainUpCloses));
    bar->addButton(ToolbarKey::Next, u"next"_s,
                   text(MessageTexts::ChainNextTo).arg(calc.IndividualDialog[nextPage]));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Print, u"preview"_s, text(MessageTexts::PrintTableKey));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, text(MessageTexts::HelpFileKey));
}

void CostListEditor::valueChanged(int grid, int row, int)
{
    if (grid != CostLists::HeadGrid || row != CostLists::CountRow)
        return;
    WindowContext &ctx = context();
    // The count is in range already; the rows are shown anew from the
    // settings, so rows hidden before come back with their entries.
    setGrid(CostLists::RowGrid, CostLists::rowGrid(m_kind, ctx.config.calc, ctx.texts));
    // Only this family corrects the typed cell at once: with a maximum of 15, a typed 20 is held
    // as 15 and the refreshed cell reads 15.
    if (CostLists::family(m_kind).showsClampedCount)
        refreshCell(CostLists::HeadGrid, CostLists::CountRow, CostLists::ValueColumn);
}

bool CostListEditor::save()
{
    WindowContext &ctx = context();
    CostLists::clampCount(ctx.config.calc, m_kind);
    commitPending();
    WriteEditorStores(ctx, options().saves);
    return true;
}
