#include "store/open_or_run.h"

#include "store/legacy_path.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

QUrl OpenOrRunUrl(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return {};
    // "C:\..." has a one-letter "scheme": a drive, so a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch()) {
        const QUrl url(text);
        const QString s = url.scheme().toLower();
        if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https") &&
                               s != QLatin1String("file")))
            return {};
        return url;
    }
    // A relative path is taken from the working directory, as the shell would.
    return QUrl::fromLocalFile(QFileInfo(LegacyPath::resolve(text)).absoluteFilePath());
}

void OpenOrRun(const QString &target)
{
    const QUrl url = OpenOrRunUrl(target);
    if (url.isValid())
        QDesktopServices::openUrl(url); // the outcome is not examined
}
