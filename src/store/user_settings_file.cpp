#include "store/user_settings_file.h"

#include "shell/program_state.h"
#include "store/config_state.h"
#include "store/folder_table.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/settings_write_report.h"
#include "store/user_folder.h"
#include "store/user_settings_layout.h"

namespace {

// A user name names one file directly in the settings folder, nothing else.
bool isUsableFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // config.cfi in the same folder is the table layout file of this program.
    if (name.compare(QLatin1String("config"), Qt::CaseInsensitive) == 0)
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.unicode() < 0x20)
            return false;
    return true;
}

WriteResult refused(const QString &path, const QString &why)
{
    WriteResult result;
    result.ok = false;
    result.path = path;
    result.error = why;
    return result;
}

// The writer trims these values; the copy keeps the caller's state as it is.
void trimWrittenTexts(ConfigState &config)
{
    config.user.ZuletztBearbeitetesProjekt = config.user.ZuletztBearbeitetesProjekt.trimmed();
    config.layout.AcrobatPfad = config.layout.AcrobatPfad.trimmed();
    config.user.LPProjektbild = config.user.LPProjektbild.trimmed();
    config.user.LPProjektbildZusatz = config.user.LPProjektbildZusatz.trimmed();
}

WriteResult writeFile(ConfigState copy, const QString &dataPath, const QString &userName)
{
    const QString path = UserSettingsPath(dataPath, userName);
    if (path.isEmpty())
        return refused(UserFolderPath(dataPath) + userName.trimmed() + QStringLiteral(".cfi"),
                       QStringLiteral("Kein gültiger Benutzername für die Einstellungsdatei."));
    if (!EnsureUserFolder(dataPath))
        return refused(LegacyPath::resolve(path),
                       QStringLiteral("Der Ordner fehlt: ") +
                           LegacyPath::resolve(UserFolderPath(dataPath)));
    trimWrittenTexts(copy);
    return LegacyTextWriter::writeLines(path, LineLayout::write(userSettingsLayout(copy)));
}

} // namespace

QString UserSettingsPath(const QString &dataPath, const QString &userName)
{
    const QString name = userName.trimmed();
    if (dataPath.isEmpty() || !isUsableFileName(name))
        return {};
    return UserFolderPath(dataPath) + name + QStringLiteral(".cfi");
}

QString LoggedOnUserName()
{
    QString name = qEnvironmentVariable("USER").trimmed();
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME").trimmed();
    return name;
}

bool ReadUserSettingsFile(ConfigState &config, const QString &legacyPath)
{
    LegacyTextReader reader;
    if (!reader.open(legacyPath))
        return false;
    LineLayout::read(reader, userSettingsLayout(config));
    applyUserSettingsRules(config);
    return true;
}

UserSettingsOutcome ReadUserSettings(ConfigState &config, ProgramState &program,
                                     const QString &userName, MessagePort &port)
{
    const QString path = UserSettingsPath(program.DataPath, userName);
    UserSettingsOutcome outcome = UserSettingsOutcome::Read;
    if (path.isEmpty() || !ReadUserSettingsFile(config, path)) {
        // A file that exists but cannot be read is left alone, not replaced.
        if (!path.isEmpty() && LegacyPath::fileExists(path))
            return UserSettingsOutcome::Failed;
        setUserSettingsDefaults(config);
        const WriteResult written = writeFile(config, program.DataPath, userName);
        reportSettingsWrite(written, port);
        outcome = written ? UserSettingsOutcome::CreatedNew : UserSettingsOutcome::Failed;
    }
    takeActiveFolderProject(config);
    ActivateFolder(program, config.folder);
    return outcome;
}

WriteResult WriteUserSettings(const ConfigState &config, const ProgramState &program,
                              const QString &userName, MessagePort &port)
{
    const WriteResult result = writeFile(config, program.DataPath, userName);
    reportSettingsWrite(result, port);
    return result;
}

WriteResult SaveUserSettings(const ConfigState &config, const ProgramState &program,
                             const QString &userName, MessagePort &port)
{
    const QString &dataPath = program.DataPath;
    ConfigState merged = config;
    LegacyTextReader reader;
    const QString path = UserSettingsPath(dataPath, userName);
    if (!path.isEmpty() && reader.open(path)) {
        LineLayout::read(reader, userSettingsLayout(merged));
        merged.folder.Dialogsprache = config.folder.Dialogsprache;
        merged.folder.Firmenordner = config.folder.Firmenordner;
        merged.layout.Schriftgroesse = config.layout.Schriftgroesse;
        merged.layout.TabellenEditierMode = config.layout.TabellenEditierMode;
        merged.layout.Hintergrundfarbe = config.layout.Hintergrundfarbe;
        merged.layout.Fensteranordnung = config.layout.Fensteranordnung;
        merged.layout.AcrobatPfad = config.layout.AcrobatPfad;
        merged.user.Toolbarsize30 = config.user.Toolbarsize30;
    }
    const WriteResult result = writeFile(std::move(merged), dataPath, userName);
    reportSettingsWrite(result, port);
    return result;
}
