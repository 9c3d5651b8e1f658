// ftconfig-cli dump user-settings FILE: the values a reader of a per-user
// settings file gets, after the value rules.
#include "cli/cli_command.h"
#include "store/folder_settings.h"
#include "store/legacy_path.h"
#include "store/table_layout_settings.h"
#include "store/user_settings.h"
#include "store/user_settings_file.h"
#include "store/user_settings_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace {

int dumpUserSettings(CliContext &context)
{
    const QStringList files = context.args.positional({});
    // No argument and two arguments fail alike; first() below relies on exactly one.
    if (files.size() != 1)
        return context.fail(QStringLiteral("dump user-settings needs one FILE (a .cfi file)"));
    if (!context.dataRoot.isEmpty() && !QFileInfo(context.dataRoot).isDir())
        return context.fail(QStringLiteral("data root does not exist: ") + context.dataRoot);

    const QString given = files.first();
    const bool absolute = QDir::isAbsolutePath(given);
    // A relative name is looked up under the data root if there is one, otherwise resolved as
    // given. An absolute path ignores the data root, though a root that was given must still
    // exist.
    const QString path = absolute || context.dataRoot.isEmpty()
                             ? LegacyPath::resolve(given)
                             : LegacyPath::resolve(context.dataRoot, given);
    // isFile() also refuses a directory, which a plain test for existence would let through.
    if (!QFileInfo(path).isFile())
        return context.fail(QStringLiteral("no such settings file: ") + path);

    // One settings file spreads over three objects, and the layout used for the output needs the
    // same three.
    UserSettings user;
    FolderSettings folder;
    TableLayoutSettings layout;
    if (!ReadUserSettingsFile(user, folder, layout, path))
        return context.fail(QStringLiteral("cannot read settings file: ") + path);
    // Works on the user and folder values together, so it must follow the read; it must also
    // precede the output, which takes the project fields from user.
    takeActiveFolderProject(user, folder);

    QJsonObject json = LineLayout::toJson(userSettingsLayout(user, folder, layout));
    json.insert(QStringLiteral("AktuellesProjektverzeichnis"), user.AktuellesProjektverzeichnis);
    json.insert(QStringLiteral("AktuellesProjekt"), user.AktuellesProjekt);
    json.insert(QStringLiteral("AktuelleKopfinfo"), user.AktuelleKopfinfo);
    context.printJson(QJsonDocument(json));
    return 0;
}

const CliRegistration reg{CliCommand{
    {QStringLiteral("dump"), QStringLiteral("user-settings")},
    QStringLiteral("FILE"),
    QStringLiteral("per-user settings file (.cfi; relative to the data root or absolute) as JSON"),
    &dumpUserSettings}};

} // namespace
