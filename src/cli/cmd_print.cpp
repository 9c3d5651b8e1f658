// print: a grid of a data folder as its print key prints it, into a PDF file.
#include "calcconfig/config_state.h"
#include "calcconfig/language_paths.h"
#include "calcconfig/read_calc_config.h"
#include "cli/cli_command.h"
#include "cli/cli_folder.h"
#include "cli/console_message_port.h"
#include "grid/window_look.h"
#include "print/page_plan.h"
#include "print/print_clock.h"
#include "print/print_output.h"
#include "print/print_sources.h"
#include "store/dialog_texts.h"
#include "store/table_layout_file.h"
#include "store/user_store.h"
#include "windows/print_catalogue.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Applies --pages, --orientation and --margins; an error text when one is refused.
QString applyLayoutOptions(const CliArgs &args, PrintSettings &s)
{
    if (args.has(u"--pages"_s)) {
        // Five digits a side keep toInt from overflowing. 2-4 passes and 3-3 asks for one page,
        // while 0-4 and 5-3 are refused.
        static const QRegularExpression range(u"^(\\d{1,5})-(\\d{1,5})$"_s);
        const auto m = range.match(args.value(u"--pages"_s));
        if (!m.hasMatch() || m.captured(1).toInt() < 1 ||
            m.captured(1).toInt() > m.captured(2).toInt())
            return u"--pages needs A-B with 1 <= A <= B"_s;
        s.type = PrintType::PageRange;
        s.firstPage = m.captured(1).toInt();
        s.lastPage = m.captured(2).toInt();
    }
    // Settled before the margins, because their check depends on which way the page lies. Without
    // the option the orientation already in the settings stays.
    if (args.has(u"--orientation"_s)) {
        const QString o = args.value(u"--orientation"_s);
        if (o == u"portrait")
            s.orientation = PageOrientation::Portrait;
        else if (o == u"landscape")
            s.orientation = PageOrientation::Landscape;
        else
            return u"--orientation must be portrait or landscape"_s;
    }
    if (args.has(u"--margins"_s)) {
        const QStringList parts = args.value(u"--margins"_s).split(u',');
        QList<int> twips;
        for (const QString &p : parts) {
            bool ok = false;
            const int v = p.trimmed().toInt(&ok);
            if (!ok)
                break;
            twips.append(v);
        }
        if (twips.size() != 4)
            return u"--margins needs four whole numbers of twips: top,bottom,left,right"_s;
        // The numbers go in as top, bottom, left, right. A4Twips is the upright page, so landscape
        // swaps its sides for the check; s.margins changes only once the check has passed.
        const PrintMargins m{twips.at(0), twips.at(1), twips.at(2), twips.at(3)};
        const QSize a4 = PrintOutput::A4Twips;
        const bool landscape = s.orientation == PageOrientation::Landscape;
        if (!leavesPrintableArea(m, landscape ? a4.height() : a4.width(),
                                 landscape ? a4.width() : a4.height()))
            return u"--margins leave no printable area on the page"_s;
        s.margins = m;
    }
    return {};
}

// Refusals leave through ctx.fail, and the PDF is written only when the layout options are
// accepted and at least one page is left to print. Each stage feeds the next: paths,
// configuration, grid with its settings, page plan, file.
int print(CliContext &ctx)
{
    DataPaths paths;
    if (const QString error = cliFolderPaths(ctx, paths); !error.isEmpty())
        return ctx.fail(error);
    const QString key = ctx.args.value(u"--source"_s);
    const QString pdf = ctx.args.value(u"--pdf"_s);
    if (key.isEmpty() || pdf.isEmpty())
        return ctx.fail(u"print needs --source KEY and --pdf FILE"_s);
    // Lower case works too: eng becomes ENG. Without the option the language is GER.
    const QString lang = ctx.args.value(u"--lang"_s, u"GER"_s).toUpper();
    if (lang != u"GER" && lang != u"ENG")
        return ctx.fail(u"--lang must be GER or ENG"_s);
    // Fixed before the grid is built and the pages are planned, so that both steps run with the
    // given time already set.
    if (ctx.args.has(u"--now"_s)) {
        const QDateTime now = QDateTime::fromString(ctx.args.value(u"--now"_s), Qt::ISODate);
        if (!now.isValid())
            return ctx.fail(u"--now needs YYYY-MM-DDTHH:MM:SS"_s);
        PrintClock::setFixed(now);
    }

    auto config = std::make_unique<ConfigState>();
    config->folder.Firmenordner = qint16(ctx.args.value(u"--folder"_s).toInt());
    // The language carries a leading dot here, .GER for GER, and is set before SetLanguagePaths
    // receives the configuration.
    config->folder.Dialogsprache = u"."_s + lang;
    DialogTexts texts;
    SetLanguagePaths(paths, *config, texts);
    ReadTableLayout(config->layout, paths.DataPath);
    // Nobody is there to answer: a question raised through this port gets No and is shown with
    // that answer on the error stream.
    ConsoleMessagePort port(ctx.err, MessagePort::Answer::No);
    ReadCalcConfig(config->calc, paths, cliConfigReaderTexts(u"print"_s), port);
    // The colours and version of a program that has not read its table
    // layout: what the windows show before the login.
    const WindowLook look;

    UserStore users;
    if (key == u"userlist")
        ReadUserStore(users, paths.DataPath, port, MissingAccountFile::ReadTemplateOnly);
    // Text that is not a number becomes 0 here without an error.
    const int group = ctx.args.value(u"--group"_s).toInt();
    const int slot = ctx.args.value(u"--slot"_s).toInt();
    QString error;
    // The configuration, paths, texts and users handed over are declared before grid and so
    // outlive it. A failure shows in error, which must be tested before grid.model is
    // dereferenced.
    StandalonePrintSources::Grid grid = StandalonePrintSources::build(
        key, {*config, paths, look, texts, users, group, slot, ctx.args.value(u"--id"_s)}, error);
    if (!error.isEmpty())
        return ctx.fail(error);
    // Has to stand between build and the page plan: it overrides settings that came with the grid,
    // and the plan is made from the result.
    if (const QString refused = applyLayoutOptions(ctx.args, grid.settings); !refused.isEmpty())
        return ctx.fail(refused);

    const PagePlan plan = PagePlan::build(*grid.model, grid.settings, PrintOutput::A4Twips);
    // A range can lie wholly past the end: with three pages, --pages 5-7 leaves nothing to print.
    const QList<int> pages = plan.pagesToPrint(grid.settings, 1);
    if (pages.isEmpty())
        return ctx.fail(u"the grid has %1 pages; --pages %2-%3 prints none"_s.arg(plan.pageCount())
                            .arg(grid.settings.firstPage)
                            .arg(grid.settings.lastPage));
    const PrintOutput::Result result = PrintOutput::writePdf(pdf, *grid.model, plan, pages);
    if (!result.ok)
        return ctx.fail(result.error);

    QJsonObject out;
    out.insert(u"source"_s, key);
    out.insert(u"jobName"_s, grid.settings.jobName);
    out.insert(u"pdf"_s, pdf);
    out.insert(u"pageCount"_s, plan.pageCount());
    out.insert(u"pagesPrinted"_s, result.pagesPrinted);
    // Every record of a master table, however many the grid had fetched.
    out.insert(u"rowsPrinted"_s, plan.block().height());
    out.insert(u"orientation"_s, grid.settings.orientation == PageOrientation::Landscape
                                     ? u"landscape"_s
                                     : u"portrait"_s);
    ctx.printJson(QJsonDocument(out));
    return 0;
}

// Constructing this object at program start registers the command for the search in main. main
// also compares the first argument with "print" to choose a QGuiApplication, so a changed word
// must be changed there too.
const CliRegistration printReg{CliCommand{
    {u"print"_s},
    u"--folder N --source KEY --pdf FILE [--pages A-B] [--orientation portrait|landscape] "
    u"[--margins T,B,L,R] [--now YYYY-MM-DDTHH:MM:SS] [--lang GER|ENG] [--group N] [--slot S] "
    u"[--id ID]"_s,
    u"print the grid of a print source (C200_FTConfig_CFG, Dialogtexte with --group N, "
    u"Stammdaten with --slot S, Stammdaten_Maschinen, Stammdaten_Maschinen_Detail with --id ID, "
    u"Datensatz_Aenderungen with --id ROWID [--slot S], userlist) of data folder N (1-11) into a "
    u"PDF file"_s,
    &print}};

} // namespace
