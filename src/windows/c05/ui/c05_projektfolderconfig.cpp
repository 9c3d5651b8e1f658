#include "windows/c05/ui/c05_projektfolderconfig.h"

#include "calcconfig/config_state.h"
#include "grid/editor_cells.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace {

const QString HelpPage = u"ft_C05-01.rtf"_s;

} // namespace

C05_ProjektfolderConfig::C05_ProjektfolderConfig(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C05_ProjektfolderConfig"_s);
}

SettingsEditor::Options C05_ProjektfolderConfig::editorOptions()
{
    Options options;
    options.code = u"C05"_s;
    options.webPage = u"C05_Programmverzeichnisverwaltung.html"_s;
    options.helpPage = HelpPage;
    options.widthTwips = 10500;
    options.saves = EditorStore::FolderConfig | EditorStore::CalcConfig;
    return options;
}

void C05_ProjektfolderConfig::setUp()
{
    WindowContext &ctx = context();
    const auto c00 = [&ctx](int n) { return ctx.texts.text(u"C00"_s, n); };
    setWindowTitle(u"C05: "_s + c00(19));

    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Up, u"main"_s, c00(16));
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, c00(15));

    FolderSettings &folders = ctx.config.folder;
    const QColor locked = ctx.look.BaseColor;
    EditorGrid grid;
    grid.columns = {EditorColumn{.header = c00(22)}, EditorColumn{.header = c00(20)},
                    EditorColumn{.header = c00(21)}};
    // Column 1 1500 twips, column 2 5000, column 3 the rest of the 10500.
    grid.shareMarginTwips = 0;
    grid.columnShares = {1500.0 / 10500, 5000.0 / 10500, 3800.0 / 10500};
    grid.rows.append(EditorRow{{EditorCells::fixed(QString(), locked),
                                EditorCells::fixed(u"VQ-SAMPLES"_s, locked),
                                EditorCells::fixed(QString(), locked)},
                               HelpPage});
    for (int n = 1; n <= 10; ++n) {
        EditorCell active = EditorCells::checkBox(folders.FolderActivation[std::size_t(n)]);
        EditorCell description = EditorCells::text(folders.FolderDescription[std::size_t(n)]);
        grid.rows.append(EditorRow{
            {active, EditorCells::fixed(u"VQ-Firm%1"_s.arg(n, 2, 10, QChar(u'0')), locked),
             description},
            HelpPage});
    }
    setGrids({grid});
}
