/*
 * Looks up one value by scanning a tab-separated text file from the top. The file is opened anew
 * for each query, so a change to it is seen by the next one. The first line that matches root, key
 * and name decides, even when its data is refused; later duplicates are not read.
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
    // Joined without a separator, so the data path must end with its own.
    return dataPath + u"VQ_INIT\\registry.cfg"_s;
}

bool GetKeyValue(const QString &dataPath, const QString &root, const QString &key,
                 const QString &valueName, QString &value)
{
    // Cleared first, so that each failing return below leaves an empty text.
    value.clear();
    QFile file(LegacyPath::resolve(filePath(dataPath)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto same = [](const QString &a, const QString &b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        // A tab inside the data would make six parts, and the line is then passed over.
        if (parts.size() != 5 || !same(parts[0], root) || !same(parts[1], key) ||
            !same(parts[2], valueName))
            continue;
        const QString type = parts[3].trimmed().toLower();
        const QString &data = parts[4];
        if (type == u"text") {
            // One byte is added for the terminating zero: 1023 bytes still fit, 1024 do not.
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
            // Written anew from the number, so "007" gives "7".
            value = QString::number(number);
            return true;
        }
        return false;
    }
    return false;
}

} // namespace SettingsStore
