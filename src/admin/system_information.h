#pragma once

#include <QList>
#include <QString>

#include <optional>

struct DataPaths;

// What the system information window shows: the program, the platform, the
// data root with its free space and the databases of the active data folder.
struct SystemInformation
{
    struct Table
    {
        QString name;
        qint64 records = -1; // -1: the table is missing or could not be counted
    };
    struct Database
    {
        QString kind; // "MasterDatabase", "ProjectDatabase", "DocumentDatabase"
        QString path; // native path
        bool exists = false;
        qint64 bytes = 0;
        QString error;       // why it could not be opened; empty when it was
        QList<Table> tables; // the tables of the fixed schema for this database
    };

    QString programVersion;
    QString qtVersion;
    QString operatingSystem;
    QString kernel;
    QString dataRoot; // native path
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    QList<Database> databases;

    // The whole as text lines, for the window and for copying.
    QStringList lines() const;
};

// Gathers the information; none when the data root is not there or its
// storage cannot be asked (the caller tells the user that system information
// is not available). Databases are opened read-only; record counts only name
// tables of the fixed schema.
std::optional<SystemInformation> GatherSystemInformation(const DataPaths &paths,
                                                         const QString &versionText);
