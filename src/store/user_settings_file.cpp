/*
 * Finds, reads, creates and saves the settings file of one user, whose values are spread over
 * UserSettings, FolderSettings and TableLayoutSettings. The layout from userSettingsLayout ties
 * the lines to all three, for reading as for writing. ReadUserSettings is the way in at start: it
 * reads the file or creates one from the defaults, then takes over the active folder's project and
 * paths. Both ways of writing end in writeFile, but WriteUserSettings stores the caller's values
 * as they are, while SaveUserSettings first merges them with what the file holds now.
 */
#include "store/user_settings_file.h"

#include "store/data_paths.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/table_layout_settings.h"
#include "store/user_folder.h"
#include "store/user_settings.h"
#include "store/user_settings_layout.h"

#include <array>
#include <vector>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// A user name names one file directly in the settings folder, nothing else.
bool isUsableFileName(const QString &name)
{
    // Expects a trimmed name; one of blanks only has become empty by then and is refused here.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // config.cfi in the same folder is the table layout file of this program.
    if (name.compare(QLatin1String("config"), Qt::CaseInsensitive) == 0)
        return false;
    // Separators and the colon could lead out of the settings folder: "a/b" and "C:a" are refused,
    // "a.b" passes and gives "a.b.cfi".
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

// The writer trims these values; the copies keep the caller's settings as they are.
void trimWrittenTexts(UserSettings &user, TableLayoutSettings &layout)
{
    user.ZuletztBearbeitetesProjekt = user.ZuletztBearbeitetesProjekt.trimmed();
    layout.AcrobatPfad = layout.AcrobatPfad.trimmed();
    user.LPProjektbild = user.LPProjektbild.trimmed();
    user.LPProjektbildZusatz = user.LPProjektbildZusatz.trimmed();
}

// Takes the settings by value, because the trimming changes them and the layout needs non-const
// objects to refer to.
WriteResult writeFile(UserSettings user, FolderSettings folder, TableLayoutSettings layout,
                      const QString &dataPath, const QString &userName)
{
    const QString path = UserSettingsPath(dataPath, userName);
    // An empty path means an unusable name or no data root. Both are refused before
    // EnsureUserFolder can create anything; the path for the message is put together by hand,
    // since UserSettingsPath gave none.
    if (path.isEmpty())
        return refused(UserFolderPath(dataPath) + userName.trimmed() + QStringLiteral(".cfi"),
                       QStringLiteral("Kein gültiger Benutzername für die Einstellungsdatei."));
    if (!EnsureUserFolder(dataPath))
        return refused(LegacyPath::resolve(path),
                       QStringLiteral("Der Ordner fehlt: ") +
                           LegacyPath::resolve(UserFolderPath(dataPath)));
    trimWrittenTexts(user, layout);
    return LegacyTextWriter::writeLines(
        path, LineLayout::write(userSettingsLayout(user, folder, layout)));
}

} // namespace

// Returns an empty text instead of a path when the data root is empty or the name cannot be used;
// the callers test for that before they open or write a file.
QString UserSettingsPath(const QString &dataPath, const QString &userName)
{
    const QString name = userName.trimmed();
    if (dataPath.isEmpty() || !isUsableFileName(name))
        return {};
    return UserFolderPath(dataPath) + name + QStringLiteral(".cfi");
}

QString LoggedOnUserName()
{
#ifdef Q_OS_UNIX
    // The account the process runs as, not what the environment claims: USER
    // is unset under service managers, cron and many containers.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are taken then. The name found
    // points into this buffer, so it is copied into a QString before the buffer goes.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A return of 0 alone is not enough: for a user id without an entry the call succeeds and
    // leaves found null.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // Second choice, for a process whose user id has no usable entry: the name of the login
    // session.
    std::array<char, 256> login{};
    if (getlogin_r(login.data(), login.size()) == 0 && login[0] != '\0')
        return QString::fromLocal8Bit(login.data());
#endif
    // Last resort, and the only source on systems other than Unix. A variable that is unset or
    // holds only blanks is passed over. If none helps, the empty result is later refused by
    // UserSettingsPath.
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

bool ReadUserSettingsFile(UserSettings &user, FolderSettings &folder, TableLayoutSettings &layout,
                          const QString &legacyPath)
{
    // The file is loaded whole before a field is touched, so a failed read leaves all three
    // settings unchanged.
    const auto bytes = LegacyTextReader::readWhole(legacyPath);
    if (!bytes)
        return false;
    ReadUserSettingsBytes(user, folder, layout, *bytes);
    return true;
}

void ReadUserSettingsBytes(UserSettings &user, FolderSettings &folder, TableLayoutSettings &layout,
                           const QByteArray &bytes)
{
    LegacyTextReader reader = LegacyTextReader::fromBytes(bytes);
    LineLayout::read(reader, userSettingsLayout(user, folder, layout));
    // Must follow the lines, since the rules work on the values just read.
    applyUserSettingsRules(user, folder, layout);
}

UserSettingsOutcome ReadUserSettings(UserSettings &user, FolderSettings &folder,
                                     TableLayoutSettings &layout, DataPaths &paths,
                                     const QString &userName, WriteResult *created)
{
    const QString path = UserSettingsPath(paths.DataPath, userName);
    UserSettingsOutcome outcome = UserSettingsOutcome::Read;
    // An unusable name also comes this way: the defaults are set, writeFile refuses, and the
    // outcome is Failed with usable defaults in memory. The early return below is different: it
    // leaves settings and paths as they were.
    if (path.isEmpty() || !ReadUserSettingsFile(user, folder, layout, path)) {
        // A file that exists but cannot be read is left alone, not replaced.
        if (!path.isEmpty() && LegacyPath::fileExists(path))
            return UserSettingsOutcome::Failed;
        setUserSettingsDefaults(user, folder, layout);
        const WriteResult written = writeFile(user, folder, layout, paths.DataPath, userName);
        // Filled only when a new file was tried, so the caller can show why it could not be
        // written; after a plain read it keeps its old content.
        if (created)
            *created = written;
        outcome = written ? UserSettingsOutcome::CreatedNew : UserSettingsOutcome::Failed;
    }
    // Done for read and for default settings alike, even when the new file could not be written,
    // so the program has an active folder to work with.
    takeActiveFolderProject(user, folder);
    ActivateFolderPaths(paths, folder);
    return outcome;
}

WriteResult WriteUserSettings(const UserSettings &user, const FolderSettings &folder,
                              const TableLayoutSettings &layout, const QString &dataPath,
                              const QString &userName)
{
    return writeFile(user, folder, layout, dataPath, userName);
}

WriteResult SaveUserSettings(const UserSettings &user, const FolderSettings &folder,
                             const TableLayoutSettings &layout, const QString &dataPath,
                             const QString &userName)
{
    // Work on copies: the values read from the file below must not reach the caller's settings.
    UserSettings mergedUser = user;
    FolderSettings mergedFolder = folder;
    TableLayoutSettings mergedLayout = layout;
    LegacyTextReader reader;
    const QString path = UserSettingsPath(dataPath, userName);
    if (!path.isEmpty() && reader.open(path)) {
        // Overwrites the copies with the file's present state, so that what another program stored
        // there since the last read is kept. If the caller still holds project A as last edited
        // and the file says B, B is written. applyUserSettingsRules is not run here.
        LineLayout::read(reader, userSettingsLayout(mergedUser, mergedFolder, mergedLayout));
        // From here on the caller's values win again, for these eight settings alone. A further
        // setting that SaveUserSettings is to store needs its own line here, or the file's old
        // value is written back.
        mergedFolder.Dialogsprache = folder.Dialogsprache;
        mergedFolder.Firmenordner = folder.Firmenordner;
        mergedLayout.Schriftgroesse = layout.Schriftgroesse;
        mergedLayout.TabellenEditierMode = layout.TabellenEditierMode;
        mergedLayout.Hintergrundfarbe = layout.Hintergrundfarbe;
        mergedLayout.Fensteranordnung = layout.Fensteranordnung;
        mergedLayout.AcrobatPfad = layout.AcrobatPfad;
        mergedUser.Toolbarsize30 = user.Toolbarsize30;
    }
    // Reached without a merge too: if the file cannot be opened, all of the caller's values are
    // written.
    return writeFile(std::move(mergedUser), std::move(mergedFolder), std::move(mergedLayout),
                     dataPath, userName);
}
