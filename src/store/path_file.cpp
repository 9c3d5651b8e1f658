#include "store/path_file.h"

#include "store/legacy_path.h"
#include "store/legacy_text_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An XDG base folder: the variable when it holds an absolute path (a
// relative one does not count, as the XDG rules say), else the default below
// the home folder.
QString xdgFolder(const char *variable, const QString &belowHome)
{
    // Unset and empty are alike here. XDG_CONFIG_HOME=/srv/conf makes UserPathFileFolder return
    // /srv/conf/ftconfig, while the relative "conf" falls back to .config/ftconfig below the home
    // folder.
    const QString given = qEnvironmentVariable(variable);
    if (!given.isEmpty() && QDir::isAbsolutePath(given))
        return QDir::cleanPath(given);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + belowHome);
}

bool holdsPathFile(const QString &folder)
{
    return QFileInfo(LegacyPath::resolve(folder, QString::fromUtf16(kPathFileName))).isFile();
}

WriteResult refused(const QString &file, const QString &error)
{
    WriteResult result;
    result.ok = false;
    result.path = QDir::toNativeSeparators(file);
    result.error = error;
    return result;
}

} // namespace

QString DataPathFromLine(const QString &line)
{
    // "-", "" and " " stand for "none"; a line of blanks only is taken the same way.
    if (line == QLatin1String("-") || line.trimmed().isEmpty())
        return {};
    // Either separator counts as the end, so "D:\Data" becomes "D:\Data\" and "/srv/data/" stays
    // as it is.
    if (line.endsWith(QLatin1Char('\\')) || line.endsWith(QLatin1Char('/')))
        return line;
    return line + QLatin1Char('\\');
}

PathFileResult ReadPathFile(const QString &workingDirectory)
{
    PathFileResult result;
    const QString name = QString::fromUtf16(kPathFileName);
    result.file = QDir::cleanPath(LegacyPath::resolve(workingDirectory, name));

    LegacyTextReader reader;
    if (!reader.open(result.file)) {
        result.message =
            QFileInfo::exists(result.file)
                ? QStringLiteral("Die Pfaddatei \"%1\" kann nicht gelesen werden. Das Programm "
                                 "wird beendet.\n"
                                 "The path file \"%1\" cannot be read. The program stops.")
                : QStringLiteral("Die Pfaddatei \"%1\" fehlt. Das Programm wird beendet.\n"
                                 "The path file \"%1\" is missing. The program stops.");
        // One arg call fills both languages, since it replaces every %1.
        result.message = result.message.arg(result.file);
        return result;
    }
    reader.skipLine();
    const auto line = reader.readLine();
    if (!line) {
        result.message =
            QStringLiteral("Die Pfaddatei \"%1\" nennt kein Datenverzeichnis (Zeile 2 fehlt). "
                           "Das Programm wird beendet.\n"
                           "The path file \"%1\" names no data folder (line 2 is missing). "
                           "The program stops.")
                .arg(result.file);
        return result;
    }
    result.ok = true;
    result.dataPath = DataPathFromLine(*line);
    return result;
}

QString UserPathFileFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/ftconfig");
}

QString DefaultUserDataRoot()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) +
           QStringLiteral("/ftconfig/dataroot");
}

QString FindPathFileFolder(const QString &workingDirectory)
{
    // The working directory wins even when both folders hold a path file.
    if (holdsPathFile(workingDirectory))
        return workingDirectory;
    const QString user = UserPathFileFolder();
    return holdsPathFile(user) ? user : QString();
}

WriteResult WritePathFile(const QString &folder, const QString &dataRoot)
{
    const QString file = QDir(folder).filePath(QString::fromUtf16(kPathFileName));
    if (!QDir().mkpath(folder))
        return refused(
            file,
            QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder)));
    const QStringList lines{QStringLiteral("FT Config data root"),
                            QDir::toNativeSeparators(dataRoot)};
    QString unencodable;
    // Encoded before the file is touched, so a refused path leaves an old path file as it was.
    const QByteArray bytes = LegacyTextWriter::encodeLines(lines, &unencodable);
    // The file is Windows-1252: a path it cannot hold would name another folder.
    if (!unencodable.isEmpty())
        return refused(file, QStringLiteral("the path holds characters the path file cannot "
                                            "keep: %1")
                                 .arg(unencodable));
    return LegacyTextWriter::writeBytes(file, bytes);
}

QString DataRootProblem(const PathFileResult &result)
{
    // A failed read also gives an empty text here, as its reason is already in result.message;
    // check ok first.
    if (!result.ok || result.dataPath.isEmpty())
        return {};
    const QString folder = LegacyPath::forDisplay(result.dataPath);
    if (QFileInfo(LegacyPath::resolve(result.dataPath)).isDir())
        return {};
    // Both values go into one arg call, so a "%2" within the file's path is not taken for a
    // marker.
    return QStringLiteral("Die Pfaddatei \"%1\" nennt das Datenverzeichnis \"%2\", das es nicht "
                          "gibt. Das Programm wird beendet.\n"
                          "The path file \"%1\" names the data folder \"%2\", which does not "
                          "exist. The program stops.")
        .arg(result.file, folder);
}
