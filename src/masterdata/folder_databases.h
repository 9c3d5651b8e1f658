#pragma once

#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"

#include <QString>

#include <memory>

struct DataPaths;

// The databases of the active data folder, as the windows reach them. It
// holds the paths by reference: when the user picks another folder, the next
// connection opens that folder's database.
class FolderDatabases
{
public:
    explicit FolderDatabases(const DataPaths &paths)
        : m_paths(paths)
    {
    }

    // The legacy path of a database of the active folder.
    QString path(DatabaseKind kind) const;

    // A connection to a database of the active folder; isOpen() and error()
    // tell whether it could be opened.
    std::unique_ptr<DatabaseConnection> open(DatabaseKind kind,
                                             DatabaseConnection::Access access) const;

private:
    const DataPaths &m_paths;
};
