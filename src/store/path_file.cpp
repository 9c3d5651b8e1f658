#include "store/path_file.h"

#include "store/legacy_path.h"
#include "store/legacy_text_file.h"

#include <QDir>
#include <QFileInfo>

QString DataPathFromLine(const QString &line)
{
    // "-", "" and " " stand for "none"; a line of blanks only is taken the same way.
    if (line == QLatin1String("-") || line.trimmed().isEmpty())
        return {};
    // Either slash counts as an ending, so "D:/data/" stays as it is while "D:\data" becomes
    // "D:\data\". Blanks around a path are kept, since trimming serves only the test above.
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
        // One arg() call fills both places of %1, the German and the English one.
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
