/*
 * Tries to connect to a PostgreSQL server and, where a password is missing or refused, asks the
 * user and tries again. A connection is opened and closed within one try; what stays is the
 * outcome, the server's message and the password remembered through DatabaseServer. That
 * remembered password is how the question loop hands its input to the next try, so it is stored
 * before the try and emptied when the loop gives up.
 */
#include "masterdata/server_login.h"

#include "masterdata/database_server.h"
#include "masterdata/pq_library.h"
#include "store/data_paths.h"
#include "store/message_port.h"
#include "store/message_texts.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Attempt
{
    bool reached = false;
    bool wantsPassword = false; // the server asked for one and none was at hand
    QString error;
};

// One connection to the server's database as the program makes it, with the
// password kept in memory when there is one, else libpq's own sources.
Attempt attempt(const DatabaseServer &server)
{
    Attempt a;
    if (!pq::available(&a.error))
        return a;
    // The arrays below hold bare pointers into these byte arrays, which must therefore live until
    // PQconnectdbParams returns.
    const QByteArray host = server.host.toUtf8();
    const QByteArray port = QByteArray::number(server.port);
    const QByteArray database = server.database.toUtf8();
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.rememberedPassword().toUtf8();
    const QByteArray sslmode = server.sslmode.toUtf8();
    std::vector<const char *> keys{"port", "dbname", "connect_timeout", "application_name"};
    std::vector<const char *> values{port.constData(), database.constData(), "10", "ftconfig"};
    // An empty setting is left out, so that libpq looks for it in its own places, such as the
    // environment or the password file.
    const auto add = [&](const char *key, const QByteArray &value) {
        if (!value.isEmpty()) {
            keys.push_back(key);
            values.push_back(value.constData());
        }
    };
    add("host", host);
    add("user", user);
    add("password", password);
    add("sslmode", sslmode);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *conn = pq::fn().PQconnectdbParams(keys.data(), values.data(), 0);
    a.reached = conn && pq::fn().PQstatus(conn) == CONNECTION_OK;
    a.wantsPassword = conn && pq::fn().PQconnectionNeedsPassword(conn);
    // The message belongs to the connection and is copied before PQfinish frees it. PQfinish
    // accepts a null connection.
    a.error = QString::fromUtf8(conn ? pq::fn().PQerrorMessage(conn) : "out of memory").trimmed();
    pq::fn().PQfinish(conn);
    return a;
}

} // namespace

namespace ServerLogin {

Outcome signIn(const DataPaths &paths, MessagePort &port, const DialogTexts &texts)
{
    QString error;
    const std::optional<DatabaseServer> server = DatabaseServer::ofFolder(paths.FirmFolder, error);
    if (!server)
        return Outcome::NoServer; // a connection file that cannot be used is told on opening
    return signIn(*server, port, texts);
}

Outcome signIn(const DatabaseServer &server, MessagePort &port, const DialogTexts &texts)
{
    Attempt a = attempt(server);
    if (a.reached)
        return Outcome::Reached;
    // libpq reports a wanted password only when none was supplied, so a refused remembered
    // password leaves wantsPassword false; the second test sends that case on to the question.
    if (!a.wantsPassword && server.rememberedPassword().isEmpty())
        return Outcome::Failed; // not about a password
    const QString title = MessageTexts::text(texts, MessageTexts::ServerSignInTitle);
    const QString where = u"%1:%2/%3"_s.arg(server.host.isEmpty() ? u"localhost"_s : server.host)
                              .arg(server.port)
                              .arg(server.database);
    const QString question =
        MessageTexts::text(texts, MessageTexts::ServerPasswordWanted).arg(where, server.user);
    bool typed = false;
    for (int tries = 0; tries < 3; ++tries) {
        QString text = question;
        if (typed)
            text = MessageTexts::text(texts, MessageTexts::ServerSignInFailed) + u"\n"_s + a.error +
                   u"\n\n"_s + question;
        const std::optional<QString> password = port.askSecret(text, title);
        // An empty answer counts as a cancel, and the password of an earlier failed try is
        // forgotten with it.
        if (!password || password->isEmpty()) {
            server.rememberPassword({});
            return Outcome::Cancelled;
        }
        server.rememberPassword(*password);
        typed = true;
        a = attempt(server);
        if (a.reached)
            return Outcome::Reached;
    }
    // Left in memory, the refused password would be used again by the next attempt.
    server.rememberPassword({});
    port.tell(MessageTexts::text(texts, MessageTexts::ServerSignInFailed) + u"\n"_s + a.error,
              title, MessagePort::Icon::Exclamation);
    return Outcome::Failed;
}

} // namespace ServerLogin
