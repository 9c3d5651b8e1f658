#pragma once

#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/database_setup.h"
#include "masterdata/table_records.h"
#include "store/data_paths.h"
#include "support/temp_root.h"
#include "support/test_backend.h"

#include <QHash>
#include <QString>

#include <memory>

// A temporary data root whose folder VQ_FIRM01 holds empty databases made
// from the schema, with helpers to fill tables.
class FirmDbFixture
{
public:
    FirmDbFixture()
    {
        state.DataPath = root.dataPath();
        state.FirmFolder = state.DataPath + QStringLiteral("VQ_FIRM01");
        state.MasterDatabasePath = state.FirmFolder + QStringLiteral("\\ZUNTARFT_FIRM01.MDB");
        state.ProjectDatabasePath = state.FirmFolder + QStringLiteral("\\VQ_PROJECTS_FIRM01.MDB");
        state.DocumentDatabasePath = state.FirmFolder + QStringLiteral("\\VARENO_FIRM01_DMS.mdb");
        root.mkdir(QStringLiteral("VQ_FIRM01"));
        // On the server variant the folder names a schema of the test cluster.
        server = TestBackend::useServerFor(root, QStringLiteral("VQ_FIRM01"));
        created = DatabaseSetup::createFolderDatabases(state).ok();
    }
    ~FirmDbFixture()
    {
        if (server)
            TestBackend::dropSchemas(*server);
    }
    FirmDbFixture(const FirmDbFixture &) = delete;
    FirmDbFixture &operator=(const FirmDbFixture &) = delete;

    std::unique_ptr<DatabaseConnection> master() const
    {
        return std::make_unique<DatabaseConnection>(state, DatabaseKind::Master,
                                                    DatabaseConnection::Access::ReadWrite);
    }

    // Adds a record whose fields take the texts (invariant numbers); returns its row id.
    qint64 add(const QString &table, const QHash<QString, QString> &fields) const
    {
        auto db = master();
        TableRecord r(*DatabaseSchema::table(table), QLatin1Char(','));
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            if (!r.setText(it.key(), it.value()).ok())
                return -1;
        if (!TableRecords::save(*db, r).ok())
            return -1;
        return *r.rowId();
    }

    QList<TableRecord> all(const QString &table, const QString &orderBy = {}) const
    {
        auto db = master();
        QList<TableRecord> records;
        TableRecords::readAll(*db, *DatabaseSchema::table(table), orderBy, records,
                              QLatin1Char(','));
        return records;
    }

    TempRoot root;
    DataPaths state;
    std::optional<DatabaseServer> server; // on the server variant
    bool created = false;
};
