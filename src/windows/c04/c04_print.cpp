#include "windows/c04/c04_print.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "grid/print_entry.h"
#include "grid/print_source.h"
#include "store/dialog_texts.h"
#include "windows/c04/user_list_grid.h"

using namespace Qt::StringLiterals;

const PrintSources::Source UserListGrid::PrintSource{.key = u"userlist"_s,
                                                     .jobName = u"VARENO®-Software"_s,
                                                     .form = PrintSources::HeaderForm::A,
                                                     .dateForm = PrintSources::DateForm::Fixed,
                                                     .orientation = PageOrientation::Landscape,
                                                     .printWidthTwips = 17000,
                                                     .printKeepsHeight = true};

namespace {

// The user list as the account window fills it.
StandalonePrintSources::Grid build(const StandalonePrintSources::Inputs &in, QString &)
{
    auto model = std::make_unique<GridModel>();
    UserListGrid::fill(*model, in.users, in.texts, in.config.layout.Schriftgroesse);
    StandalonePrintSources::Grid grid;
    grid.settings = EditorPrint::settingsFor(
        UserListGrid::PrintSource, UserListGrid::printTitle(in.texts), in.config, in.look);
    grid.settings.abortMessage = in.texts.text(u"C00"_s, 9);
    grid.settings.columnWidthsTwips =
        UserListGrid::columnWidthsTwips(UserListGrid::WindowWidthTwips);
    grid.model = std::move(model);
    return grid;
}

} // namespace

QList<PrintEntry> ftPrints_c04()
{
    return {{&UserListGrid::PrintSource, build}};
}
