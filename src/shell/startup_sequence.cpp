/*
 * Fills the process-wide state in two stages, first for the main window and then for the start
 * screen. The first stage takes DataPath from the path file and derives the help address from it.
 * The second reads the folder configuration below that same DataPath, so it has to come after the
 * first.
 */
#include "shell/startup_sequence.h"

#include "calcconfig/config_state.h"
#include "shell/program_state.h"
#include "store/folder_settings.h"
#include "store/installation_settings.h"
#include "store/legacy_path.h"

#include <QFileInfo>
#include <QUrl>

QString StartCaption()
{
    return QStringLiteral("VARENO®/ZUNTAR-FT | Global Config");
}

QString HelpBaseAddressFor(const QString &dataPath)
{
    // A web address named by the installation wins; otherwise the help pages
    // installed with the data root, as a file address.
    const QString configured = ReadInstallationSettings(dataPath).settings.HelpBaseAddress;
    // Page names are appended directly, so a configured address ending in "help" is returned as
    // "help/".
    if (!configured.isEmpty())
        return configured.endsWith(QLatin1Char('/')) ? configured
                                                     : QString(configured + QLatin1Char('/'));
    QString folder = QFileInfo(LegacyPath::resolve(dataPath + QStringLiteral("VQ_INIT\\WEBHELP")))
                         .absoluteFilePath();
    // One slash between the folder and a page's name.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return QUrl::fromLocalFile(folder).toString() + QLatin1Char('/');
}

QString VersionLine(const QString &versionText)
{
    return QStringLiteral("Vers.: ") + versionText + QStringLiteral("\r\n10.11.2022");
}

PathFileResult LoadMainWindowState(ProgramState &state, ConfigState &config,
                                   const QString &workingDirectory)
{
    config.user.Toolbarsize30 = 1;
    state.MainWindowCaption = StartCaption();
    state.ProgramMode = QStringLiteral("Config");
    PathFileResult result = ReadPathFile(workingDirectory);
    if (result.ok)
        state.DataPath = result.dataPath;
    // Built even when the path file could not be read; the address then rests on the DataPath held
    // before.
    state.HelpBaseAddress = HelpBaseAddressFor(state.DataPath);
    return result;
}

FolderConfigReadStatus LoadStartScreenState(ProgramState &state, FolderSettings &folder)
{
    const FolderConfigReadStatus status = ReadFolderConfig(state.DataPath, folder);
    // Checked after the read, so a language the configuration supplied is kept.
    if (folder.Dialogsprache.isEmpty())
        folder.Dialogsprache = DialogspracheOf(StartLanguage::German);
    state.VersionText = QStringLiteral("CFG 2.99.10");
    state.BaseColor = QColor(0xC0, 0xC0, 0xFF);
    return status;
}

StartLanguage StartLanguageOf(const QString &dialogsprache)
{
    // The match is exact: ".eng", an empty string or any other suffix counts as German, and
    // DialogspracheOf would turn it into ".GER".
    return dialogsprache == QLatin1String(".ENG") ? StartLanguage::English : StartLanguage::German;
}

QString DialogspracheOf(StartLanguage language)
{
    return language == StartLanguage::English ? QStringLiteral(".ENG") : QStringLiteral(".GER");
}
