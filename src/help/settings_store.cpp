/*
 * Looks up values in a tab-separated text file, which is opened and scanned afresh on each call,
 * so no state is kept between calls. The first line whose root, key and value name match decides
 * the result, even when its data is refused. The journal's retention uses the same lookup and then
 * applies its own range and default.
 */
#include "help/settings_store.h"

#include "store/cp1252_codec.h"
#include "store/legacy_path.h"

#include <QFile>
#include <QStringList>

#include <limits>

using namespace Qt::StringLiterals;

namespace SettingsStore {

QString filePath(const QString &dataPath)
{
    return dataPath + u"VQ_INIT\\registry.cfg"_s;
}

bool GetKeyValue(const QString &dataPath, const QString &root, const QString &key,
                 const QString &valueName, QString &value)
{
    // Cleared first, so that every failing return leaves an empty text.
    value.clear();
    QFile file(LegacyPath::resolve(filePath(dataPath)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto same = [](const QString &a, const QString &b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // Only line ends are cut; trimming here would also remove a final TAB and with it an empty
        // fifth part.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A TAB inside the data makes a sixth part, and the line is then skipped.
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 5 || !same(parts[0], root) || !same(parts[1], key) ||
            !same(parts[2], valueName))
            continue;
        const QString type = parts[3].trimmed().toLower();
        const QString &data = parts[4];
        if (type == u"text") {
            // The added 1 is the terminating zero: 1023 bytes just fit, 1024 do not.
            if (Cp1252::encode(data).size() + 1 > ValueBufferSize)
                return false;
            value = data;
            return true;
        }
        if (type == u"number") {
            bool ok = false;
            const qint64 number = data.trimmed().toLongLong(&ok);
            if (!ok || number < std::numeric_limits<qint32>::min() ||
                number > std::numeric_limits<qint32>::max())
                return false;
            // Written anew from the number, so "+007" comes back as "7".
            value = QString::number(number);
            return true;
        }
        return false;
    }
    return false;
}

} // namespace SettingsStore

int SettingsStore::journalRetentionDays(const QString &dataPath, QString *problem)
{
    constexpr int fallback = 730;
    QString value;
    if (!GetKeyValue(dataPath, QStringLiteral("HKEY_LOCAL_MACHINE"),
                     QStringLiteral("SOFTWARE\\FT Config\\Journal"),
                     QStringLiteral("RetentionDays"), value))
        return fallback;
    bool ok = false;
    const int days = value.toInt(&ok);
    // Data of type text gets here too, so "90" stored as text counts as 90 days. The problem text
    // is set only for a value that was read and then rejected.
    if (!ok || days < 0 || days > 36500) {
        if (problem)
            *problem = QStringLiteral("RetentionDays of the journal is no number of days from 0 "
                                      "to 36500: %1; %2 days are kept")
                           .arg(value)
                           .arg(fallback);
        return fallback;
    }
    return days;
}
