#pragma once

#include "masterdata/database_schema.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A data folder whose databases live on a PostgreSQL server instead of in
// SQLite files names the server in its connection file
// `firmdata\database.cfg`, one "key = value" a line ('#' starts a comment):
//
//   host = db.example.local
//   port = 5432
//   database = firm
//   user = ft
//   schema = firm01
//   sslmode = verify-full      (optional)
//
// The folder's three databases are three schemas of that one database:
// `<schema>_master`, `<schema>_project` and `<schema>_document`. One database
// per folder keeps one login, one set of rights and one backup for a firm,
// and the copy between the backends moves the three together. The password
// is never in the file: libpq finds it in the user's password file
// (~/.pgpass or PGPASSFILE) or service file, or the program keeps one that
// the user typed, in memory only (DatabaseServer::rememberPassword).
struct DatabaseServer
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString schema;
    // libpq's sslmode ("disable", "allow", "prefer", "require", "verify-ca",
    // "verify-full"); empty: libpq's default. Certificates come from libpq's
    // usual places (~/.postgresql).
    QString sslmode;

    // The connection file of a data folder (the firm folder, legacy form).
    static QString configPath(const QString &firmFolder);
    // The server a data folder names; empty when the folder has no connection
    // file (its databases are SQLite files). error tells why a file that is
    // there could not be used.
    static std::optional<DatabaseServer> ofFolder(const QString &firmFolder, QString &error);
    // Reads the text of a connection file.
    static std::optional<DatabaseServer> parse(const QString &text, QString &error);
    // The longest connection file read; a longer one is refused whole.
    static constexpr qsizetype MaxFileBytes = 64 * 1024;
    // Reads the bytes of a connection file (UTF-8), as ofFolder reads the file.
    static std::optional<DatabaseServer> fromFileBytes(const QByteArray &bytes, QString &error);
    // A libpq connection string ("host=… port=… dbname=… user=…"); schema
    // stays empty (it is no libpq key) unless given as its own key
    // "schema=…", which a copy to or from the server takes.
    static std::optional<DatabaseServer> fromConnectionString(const QString &text, QString &error);

    // The schema holding one of the folder's databases.
    QString schemaOf(DatabaseKind kind) const;
    // How messages name it: "host:port/database schema".
    QString displayName(DatabaseKind kind) const;
    // The file text (without a password).
    QString toText() const;

    // A password the user typed for this server and user, kept in the
    // process's memory only; an empty one forgets it.
    void rememberPassword(const QString &password) const;
    QString rememberedPassword() const;

    bool operator==(const DatabaseServer &) const = default;
};
