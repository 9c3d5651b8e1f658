/*
 * Collects facts about the program, the system and the databases of a data root, and turns them
 * into bilingual text lines. GatherSystemInformation checks the data root first and returns no
 * value if it or its volume is unusable. Trouble with a single database is instead kept in that
 * database's entry, so the rest of the report still appears. lines() only formats what was
 * gathered and reads nothing from disk.
 */
#include "admin/system_information.h"

#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QSysInfo>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace {

QString size(qint64 bytes)
{
    // The C locale keeps the output the same on every system. Units step by 1024, so 1536 bytes
    // become 1.5 kB.
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

SystemInformation::Database databaseOf(const DataPaths &paths, DatabaseKind kind)
{
    SystemInformation::Database db;
    db.kind = DatabaseConnection::kindName(kind);
    const QString legacy = DatabaseConnection::databasePath(paths, kind);
    db.path = QDir::toNativeSeparators(LegacyPath::resolve(legacy));
    const QFileInfo file(db.path);
    // An empty legacy path means there is no such database, whatever resolve makes of it.
    db.exists = !legacy.isEmpty() && file.isFile();
    if (!db.exists)
        return db;
    db.bytes = file.size();
    // Opened for reading only, and only once the file is known to exist, so that gathering the
    // report does not change the data.
    DatabaseConnection connection(paths, kind, DatabaseConnection::Access::ReadOnly);
    if (!connection.isOpen()) {
        db.error = connection.error().message;
        return db;
    }
    // Walks the schema's tables, not those found in the file, so a missing table is still listed.
    // Its records member then keeps its initial value, and lines() prints a negative number as a
    // dash, distinct from a real count of 0.
    for (const TableSchema *table : DatabaseSchema::tablesOf(kind)) {
        SystemInformation::Table t;
        t.name = table->name;
        if (connection.requireTable(table->name).ok()) {
            QSqlQuery count(connection.database());
            if (count.exec(u"SELECT COUNT(*) FROM "_s + quotedIdentifier(table->name)) &&
                count.next())
                t.records = count.value(0).toLongLong();
        }
        db.tables.append(t);
    }
    return db;
}

} // namespace

QStringList SystemInformation::lines() const
{
    QStringList out;
    out << u"Programm / program: "_s + programVersion;
    out << u"Qt: "_s + qtVersion;
    out << u"Betriebssystem / operating system: "_s + operatingSystem + u" ("_s + kernel + u')';
    out << u"Datenverzeichnis / data root: "_s + dataRoot;
    out << u"Freier Platz / free space: "_s + size(freeBytes) + u" / "_s + size(totalBytes);
    for (const Database &db : databases) {
        // An empty line sets each database apart from the block before it.
        out << QString();
        out << db.kind + u": "_s + db.path;
        if (!db.exists) {
            out << u"  nicht vorhanden / missing"_s;
            continue;
        }
        out << u"  "_s + size(db.bytes);
        if (!db.error.isEmpty()) {
            out << u"  "_s + db.error;
            continue;
        }
        for (const Table &t : db.tables)
            out << u"  "_s + t.name + u": "_s +
                       (t.records >= 0 ? QString::number(t.records) : u"-"_s);
    }
    return out;
}

std::optional<SystemInformation> GatherSystemInformation(const DataPaths &paths,
                                                         const QString &versionText)
{
    if (paths.DataPath.isEmpty())
        return std::nullopt;
    const QString root = LegacyPath::resolve(paths.DataPath);
    if (!QFileInfo(root).isDir())
        return std::nullopt;
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;

    SystemInformation info;
    info.programVersion = versionText;
    info.qtVersion = QString::fromLatin1(qVersion());
    info.operatingSystem = QSysInfo::prettyProductName();
    info.kernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    info.dataRoot = QDir::toNativeSeparators(QFileInfo(root).absoluteFilePath());
    // Space the current user may use, which can be less than all the free space on the volume.
    info.freeBytes = storage.bytesAvailable();
    info.totalBytes = storage.bytesTotal();
    for (const DatabaseKind kind :
         {DatabaseKind::Master, DatabaseKind::Project, DatabaseKind::Document})
        info.databases.append(databaseOf(paths, kind));
    return info;
}
