#include "editors/printing/standalone_print_sources.h"

#include "calcconfig/config_state.h"
#include "editors/c04/user_list_grid.h"
#include "editors/c200/c200_mappings.h"
#include "editors/c400/config_texts_grid.h"
#include "editors/framework/editor_grid_fill.h"
#include "editors/framework/grid_model.h"
#include "editors/framework/print_source.h"
#include "masterdata/database_schema.h"
#include "masterdata/master_table_model.h"
#include "print/print_sources.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace StandalonePrintSources {

namespace {

const QString C200Key = u"C200_FTConfig_CFG"_s;
const QString UserListKey = u"userlist"_s;
const QString TextsKey = u"Dialogtexte"_s;
const QString MasterKey = u"Stammdaten"_s;
// The width the user list and the dialog text editor open with.
constexpr int UserListWidthTwips = 17000;
constexpr int EditorWidthTwips = 10500;

// Column widths as the window shows them at its opening width: shares of the
// grid's width less its margin.
QList<int> shareWidths(const EditorGrid &grid, int windowWidthTwips)
{
    int width = windowWidthTwips;
    if (grid.maxWidthTwips > 0)
        width = qMin(width, grid.maxWidthTwips);
    QList<int> widths;
    for (double share : grid.columnShares)
        widths.append(qRound(share * (width - grid.shareMarginTwips)));
    return widths;
}

// A master table as its window prints it: job name and header with the
// table's name, the layout the print key gives.
Grid masterTable(const Inputs &in, QString &error)
{
    Grid grid;
    const TableSchema *table = DatabaseSchema::tableBySlot(in.slot);
    if (!table) {
        error = u"Stammdaten needs --slot S with a table slot 1-10 or 12-15"_s;
        return grid;
    }
    auto model = std::make_unique<MasterTableModel>();
    const QStringList labels = MasterTableModel::labelsFor(in.config.calc, table->labelTable);
    const QString separator = in.config.calc.Dezimaltrennung;
    const DbError opened =
        model->open(in.program, in.slot, labels, separator.isEmpty() ? u',' : separator.at(0));
    if (!opened.ok()) {
        error = opened.message;
        return grid;
    }
    grid.settings = EditorPrint::settingsFor(MasterKey, u"Setup: "_s + table->name, in.config,
                                             in.program, table->name);
    grid.model = std::move(model);
    return grid;
}

} // namespace

QStringList keys()
{
    return {C200Key, TextsKey, MasterKey, UserListKey};
}

Grid build(const QString &key, const Inputs &in, QString &error)
{
    Grid grid;
    if (key == MasterKey)
        return masterTable(in, error);
    auto cells = std::make_unique<GridModel>();
    GridModel &model = *cells;
    grid.model = std::move(cells);
    if (key == C200Key) {
        C200::prepareForEditing(in.config, in.program);
        const EditorGrid declared = C200::grid(in.config, in.program, in.texts);
        EditorGridFill::fill(model, declared,
                             {in.config.layout.Schriftgroesse, in.program.BaseColor});
        const C200::SampleCell sample = C200::sampleCell(in.config.calc);
        model.setForeground(C200::SampleRow, 2, sample.foreground);
        grid.settings =
            EditorPrint::settingsFor(key, C200::printTitle(in.texts), in.config, in.program);
        grid.settings.columnWidthsTwips = shareWidths(declared, EditorWidthTwips);
        return grid;
    }
    if (key == UserListKey) {
        UserListGrid::fill(model, in.users, in.texts, in.config.layout.Schriftgroesse);
        grid.settings = EditorPrint::settingsFor(key, UserListGrid::printTitle(in.texts), in.config,
                                                 in.program);
        grid.settings.abortMessage = in.texts.text(u"C00"_s, 9);
        grid.settings.columnWidthsTwips = UserListGrid::columnWidthsTwips(UserListWidthTwips);
        return grid;
    }
    if (key == TextsKey) {
        if (!ConfigTextsGrid::fill(model, in.config, in.texts, in.group, in.program.BaseColor)) {
            error = u"Dialogtexte needs --group N with a text group 1-14, 20 or 22"_s;
            return grid;
        }
        grid.settings = EditorPrint::settingsFor(
            key, ConfigTextsGrid::printTitle(in.texts, in.group), in.config, in.program);
        grid.settings.columnWidthsTwips = ConfigTextsGrid::columnWidthsTwips(EditorWidthTwips);
        return grid;
    }
    if (PrintSources::find(key))
        error = u"the print source %1 needs its window; the command line prints %2"_s.arg(
            key, keys().join(u", "_s));
    else
        error =
            u"unknown print source %1; the command line prints %2"_s.arg(key, keys().join(u", "_s));
    return grid;
}

} // namespace StandalonePrintSources
