#pragma once

#include "calcconfig/config_state.h"
#include "masterdata/database_connection.h"
#include "masterdata/table_record.h"
#include "store/data_paths.h"

#include <QList>
#include <QString>

#include <memory>

struct CliContext;

// What the machine cost commands share: the data folder, its calculation
// base configuration (decimal separator, maintenance mode) and the master
// database with the machine cost list.
struct CliMasterData
{
    DataPaths paths;
    ConfigState config;
    QChar decimalSeparator = u',';
    int maintenanceMode = 0;
    std::unique_ptr<DatabaseConnection> db;
    QList<TableRecord> records; // in list order

    // Each step gives an empty text when it worked, else the one-line failure.
    // The folder with its configuration, the database, then the list.
    QString open(const CliContext &context, DatabaseConnection::Access access);
    // The data folder and its calculation base configuration only.
    QString openFolder(const CliContext &context);
    // The master database of the folder opened before, without the list.
    QString openDatabase(DatabaseConnection::Access access);
};
