/*
 * Reaches the active folder's databases by kind; each open builds a new connection from the
 * current paths, owned by the caller.
 */
#include "masterdata/folder_databases.h"

#include "store/data_paths.h"

QString FolderDatabases::path(DatabaseKind kind) const
{
    return DatabaseConnection::databasePath(m_paths, kind);
}

std::unique_ptr<DatabaseConnection> FolderDatabases::open(DatabaseKind kind,
                                                          DatabaseConnection::Access access) const
{
    return std::make_unique<DatabaseConnection>(m_paths, kind, access);
}
