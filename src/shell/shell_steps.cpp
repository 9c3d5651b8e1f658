/*
 * Carries out the shell's steps around login, choice of data folder and choice of language, and
 * prepares the texts and status rows for the start menu. The steps share one ShellContext and
 * change it in place: activating a folder sets the paths in the program state, and the
 * configuration, texts and journal are then read through them. Activation therefore comes before
 * any reading, and a configuration that asks to fall back leads to folder 2 and one more read.
 */
#include "shell/shell_steps.h"

#include "calcconfig/config_state.h"
#include "calcconfig/language_paths.h"
#include "calcconfig/read_calc_config.h"
#include "help/settings_store.h"
#include "masterdata/change_journal.h"
#include "masterdata/jet/jet_conversion_offer.h"
#include "masterdata/journal_context.h"
#include "masterdata/server_login.h"
#include "shell/folder_activation.h"
#include "shell/program_state.h"
#include "shell/section_colour.h"
#include "shell/shell_context.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/folder_config.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/settings_write_report.h"
#include "store/user_settings_file.h"
#include "store/user_store.h"
#include "store/vb_colour.h"

namespace {

// Fills in German only where no language is set. The leading dot belongs to the value, as in
// ChooseLanguage.
void defaultLanguage(FolderSettings &folder)
{
    if (folder.Dialogsprache.isEmpty())
        folder.Dialogsprache = QStringLiteral(".GER");
}

// Reads the basic configuration of the active folder; whether the user chose
// to fall back is kept in ConfigFallbackFlag, where the editor chain looks.
bool readCalcConfig(ShellContext &ctx)
{
    const bool fellBack =
        ReadCalcConfig(ctx.config.calc, ctx.program, ctx.texts, ctx.messages).fellBack;
    ctx.config.calc.ConfigFallbackFlag = fellBack ? 1 : 0;
    return fellBack;
}

} // namespace

QString PfadInfoCaption(const DialogTexts &texts)
{
    return texts.text(QStringLiteral("A01"), 73) + QStringLiteral(" VARENO(R)-ZUNTAR-FT: ");
}

QString PfadInfoText(const QString &dataPath, const DialogTexts &texts)
{
    const QString crlf = QStringLiteral("\r\n");
    // Without a data path only the hint of entry 71 is shown; otherwise the path stands first,
    // then a blank line and entry 72.
    if (dataPath.isEmpty())
        return crlf + texts.text(QStringLiteral("A01"), 71);
    return LegacyPath::forDisplay(dataPath) + crlf + crlf + texts.text(QStringLiteral("A01"), 72);
}

// Reads at most twice: the chosen folder and, on a fallback, folder 2. If folder 2 itself was the
// one that fell back, it is simply read once more, and there is no loop.
void ActivateAndReadConfig(ShellContext &ctx)
{
    ActivateFolder(ctx.program, ctx.config.folder);
    if (readCalcConfig(ctx)) {
        ctx.config.folder.Firmenordner = 2;
        ActivateFolder(ctx.program, ctx.config.folder);
        readCalcConfig(ctx);
        // A second fallback request has nowhere else to lead.
        ctx.config.calc.ConfigFallbackFlag = 0;
    }
}

// Removes the journal entries older than the workstation keeps them; a
// journal that cannot be pruned is told, and the program goes on.
static void pruneJournal(ShellContext &ctx)
{
    QString setting;
    // A text in setting is a notice about the retention setting; it is shown, and the days
    // returned are used all the same.
    const int days = SettingsStore::journalRetentionDays(ctx.program.DataPath, &setting);
    if (!setting.isEmpty())
        ctx.messages.tell(setting, QStringLiteral("VARENO-Hinweis"),
                          MessagePort::Icon::Information);
    if (const DbError e = ChangeJournal::pruneFolder(ctx.program, days); !e.ok())
        ctx.messages.tell(e.message, QStringLiteral("VARENO-Error"),
                          MessagePort::Icon::Exclamation);
}

// The login starts in folder 2 whatever number was set before. The order matters: the language is
// defaulted before the dialog texts are read, and the journal gets its user before old entries are
// pruned and file saves are journalled.
void CompleteLogin(ShellContext &ctx)
{
    ctx.config.folder.Firmenordner = 2;
    ActivateFolder(ctx.program, ctx.config.folder);
    const bool fellBack = readCalcConfig(ctx);
    defaultLanguage(ctx.config.folder);
    ReadDialogTexts(ctx.program.DialogFolder, ctx.config.folder.Dialogsprache, ctx.texts);
    // The fallback is handled only now, so the second read runs after the dialog texts were
    // loaded, unlike the first.
    if (fellBack) {
        ctx.config.folder.Firmenordner = 2;
        ActivateFolder(ctx.program, ctx.config.folder);
        readCalcConfig(ctx);
        ctx.config.calc.ConfigFallbackFlag = 0;
    }
    ReadTableLayoutAndColours(ctx.config.layout, ctx.program);
    ServerLogin::signIn(ctx.program, ctx.messages, ctx.texts);
    JetConversionOffer::offer(ctx.program, ctx.messages, ctx.texts);
    // Every change from here on is journalled with the signed-in user; the
    // journal of the active folder keeps its entries for the days set.
    JournalContext::setCurrent(
        JournalContext::fromSystem(LoggedOnUserName().left(255), QStringLiteral("FT Config")));
    pruneJournal(ctx);
    ChangeJournal::journalFileSaves(ctx.program);
}

void ChooseDataFolder(ShellContext &ctx, int entry)
{
    // The entry counts from 0 and folders from 1: entry 0 gives folder 1, entry 10 gives folder
    // 11. ActivateFolder turns a number beyond that into 2.
    ctx.config.folder.Firmenordner = qint16(entry + 1);
    ActivateAndReadConfig(ctx);
    // Has to come before SetLanguagePaths, which would otherwise work with an empty language.
    defaultLanguage(ctx.config.folder);
    SetLanguagePaths(ctx.program, ctx.config, ctx.texts);
    // The table label file put the language defaults in use; the folder's own
    // labels of file 04 go before them, as after the login, or the next save
    // would write the defaults over them.
    ReadCalcConfigLabels(ctx.config.calc, ctx.program);
    ServerLogin::signIn(ctx.program, ctx.messages, ctx.texts);
    JetConversionOffer::offer(ctx.program, ctx.messages, ctx.texts);
    // The program state now stands for another folder, so journalling of file saves is set up
    // again. The journal's user remains the one set at login.
    ChangeJournal::journalFileSaves(ctx.program);
}

WriteResult ChooseLanguage(ShellContext &ctx, int entry)
{
    // Entry 1 is English; every other value gives German.
    ctx.config.folder.Dialogsprache = entry == 1 ? QStringLiteral(".ENG") : QStringLiteral(".GER");
    // The result is kept rather than acted on: even if the choice could not be stored, the
    // language still changes for this run, and the caller learns of the failure from the return
    // value.
    const WriteResult written = WriteFolderConfig(ctx.program.DataPath, ctx.config.folder);
    SetLanguagePaths(ctx.program, ctx.config, ctx.texts);
    ReadCalcConfigLabels(ctx.config.calc, ctx.program);
    // Told in the language just chosen.
    reportSettingsWrite(written, ctx.texts, ctx.messages);
    return written;
}

// The order matches ChooseDataFolder: index 0 is the samples folder, and index n is firm n.
QStringList FolderListEntries(const DialogTexts &texts, const FolderSettings &folder)
{
    QStringList entries;
    entries << QString(QStringLiteral("VQ_SAMPLES - ") + texts.text(QStringLiteral("C01"), 9));
    for (int n = 1; n <= 10; ++n) {
        // Numbers below 10 are padded to two digits, so 9 gives VQ_FIRM09 and 10 gives VQ_FIRM10.
        const QString name =
            n < 10 ? QStringLiteral("VQ_FIRM0") + QString::number(n) : QStringLiteral("VQ_FIRM10");
        entries << QString(name + QStringLiteral(" - ") + folder.FolderDescription[n]);
    }
    return entries;
}

QList<StatusRow> StartMenuStatusRows(const ShellContext &ctx)
{
    const CalcConfig &calc = ctx.config.calc;
    const auto a01 = [&ctx](int entry) { return ctx.texts.text(QStringLiteral("A01"), entry); };
    // Three outcomes: 1 is on, 0 is off, and any other stored number gives no value, so an
    // unexpected setting is not passed off as either.
    const auto onOff = [](double value) -> std::optional<bool> {
        if (value == 1)
            return true;
        if (value == 0)
            return false;
        return std::nullopt;
    };

    QList<StatusRow> rows;
    StatusRow users{QString(ctx.texts.text(QStringLiteral("C04"), 20) +
                            QStringLiteral(" (max. user =") + QString::number(ctx.users.UserCount) +
                            QStringLiteral(")")),
                    ctx.users.userAdministrationActive(),
                    {},
                    {}};
    // The background is set before the row is appended, since the list takes a copy and later
    // changes to users would not reach it.
    if (!ctx.users.userAdministrationActive())
        users.rowBackground = VbColour::toColor(0x008080FF);
    rows << users;

    // This setting is coded 1 for on and 2 for off, so onOff does not fit: it would show 0 as off
    // and 2 as undecided. Here 0 stays undecided.
    std::optional<bool> offers;
    if (calc.AutomatischeVergabeAngebotsnummer == 1)
        offers = true;
    else if (calc.AutomatischeVergabeAngebotsnummer == 2)
        offers = false;
    rows << StatusRow{a01(79), offers, {}, {}};
    rows << StatusRow{a01(80), onOff(calc.GKKaufteileIndividuell), {}, {}};
    rows << StatusRow{a01(81), onOff(calc.FertigungskostenFlexibel), {}, {}};
    rows << StatusRow{a01(82), onOff(calc.TabelleSpritzgiessmaschinen3), {}, {}};
    rows << StatusRow{a01(83), onOff(calc.FreigabeDatenbanktabellen), {}, {}};
    rows << StatusRow{a01(84), onOff(calc.Ruestkosten), {}, {}};
    rows << StatusRow{a01(85), ctx.config.layout.Fensteranordnung > 0, {}, {}};
    // Unlike the onOff rows, this one has no undecided state: whatever is not 1 counts as off.
    // Only the on state colours the box.
    StatusRow db100{ctx.texts.text(QStringLiteral("C01"), 5), calc.OptionDBin100 == 1, {}, {}};
    if (calc.OptionDBin100 == 1)
        db100.boxBackground = VbColour::toColor(0x000000FF);
    rows << db100;
    return rows;
}

// The page name is appended directly, so HelpBaseAddress must already end with its separator; the
// same holds for HelpIndexPage.
QString StartMenuHelpPage(const ProgramState &program)
{
    return program.HelpBaseAddress + QStringLiteral("C01_Startauswahl_Konfiguration.html");
}

QString HelpIndexPage(const ProgramState &program)
{
    return program.HelpBaseAddress + QStringLiteral("index.html");
}
