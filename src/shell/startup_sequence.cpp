#include "shell/startup_sequence.h"

#include "shell/program_state.h"
#include "store/config_state.h"
#include "store/folder_settings.h"

QString StartCaption()
{
    return QStringLiteral("VARENO®/ZUNTAR-FT | Global Config");
}

QString DefaultHelpBaseAddress()
{
    return QStringLiteral("https://help.vareno.example/config/");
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
    state.HelpBaseAddress = DefaultHelpBaseAddress();
    state.ProgramMode = QStringLiteral("Config");
    PathFileResult result = ReadPathFile(workingDirectory);
    if (result.ok)
        state.DataPath = result.dataPath;
    return result;
}

FolderConfigReadStatus LoadStartScreenState(ProgramState &state, FolderSettings &folder)
{
    const FolderConfigReadStatus status = ReadFolderConfig(state.DataPath, folder);
    if (folder.Dialogsprache.isEmpty())
        folder.Dialogsprache = DialogspracheOf(StartLanguage::German);
    state.VersionText = QStringLiteral("CFG 2.99.10");
    state.BaseColor = QColor(0xC0, 0xC0, 0xFF);
    return status;
}

StartLanguage StartLanguageOf(const QString &dialogsprache)
{
    return dialogsprache == QLatin1String(".ENG") ? StartLanguage::English : StartLanguage::German;
}

QString DialogspracheOf(StartLanguage language)
{
    return language == StartLanguage::English ? QStringLiteral(".ENG") : QStringLiteral(".GER");
}
