#include "masterdata/database_server.h"

#include "store/legacy_path.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// Keys of the connection file; the password is refused, never read.
const QStringList knownKeys{u"host"_s, u"port"_s,   u"database"_s,
                            u"user"_s, u"schema"_s, u"sslmode"_s};
const QStringList sslModes{u"disable"_s, u"allow"_s,     u"prefer"_s,
                           u"require"_s, u"verify-ca"_s, u"verify-full"_s};

bool validSchema(const QString &name)
{
    // A prefix of three schema names of at most 63 bytes each.
    static const QRegularExpression form(u"^[A-Za-z_][A-Za-z0-9_]{0,50}$"_s);
    return form.match(name).hasMatch();
}

std::optional<DatabaseServer> fromPairs(const QList<std::pair<QString, QString>> &pairs,
                                        bool schemaRequired, QString &error)
{
    DatabaseServer s;
    // A refused connection is named by its keys only, never by a value: a
    // value may hold a password (port=5432;password=…, an address with
    // user:password@…).
    static const QRegularExpression keyName(u"^[a-z_]{1,40}$"_s);
    const auto named = [](const QString &key) {
        return keyName.match(key).hasMatch() ? key : u"(not a key name)"_s;
    };
    for (const auto &[key, value] : pairs) {
        if (key.contains(u"password"_s) || key.contains(u"passfile"_s) ||
            value.contains(u"password"_s, Qt::CaseInsensitive)) {
            error = u"the connection must not hold a password: use the password file "
                    u"(~/.pgpass) or the service file"_s;
            return std::nullopt;
        }
        if (value.contains(u'=') || value.contains(u';')) {
            error = u"the value of %1 holds \"=\" or \";\": give one key = value each"_s.arg(
                named(key));
            return std::nullopt;
        }
        if (key == u"password"_s || key == u"passfile"_s) {
            error = u"the connection must not hold a password: use the password file "
                    u"(~/.pgpass) or the service file"_s;
            return std::nullopt;
        }
        if (key == u"host"_s || key == u"hostaddr"_s) {
            s.host = value;
        } else if (key == u"port"_s) {
            bool ok = false;
            s.port = value.toInt(&ok);
            if (!ok || s.port < 1 || s.port > 65535) {
                error = u"the value of port is no port number (1 … 65535)"_s;
                return std::nullopt;
            }
        } else if (key == u"database"_s || key == u"dbname"_s) {
            s.database = value;
        } else if (key == u"user"_s) {
            s.user = value;
        } else if (key == u"schema"_s) {
            s.schema = value;
        } else if (key == u"sslmode"_s) {
            if (!sslModes.contains(value)) {
                error = u"the value of sslmode is none of %1"_s.arg(sslModes.join(u", "_s));
                return std::nullopt;
            }
            s.sslmode = value;
        } else {
            // Only a key's name is repeated: anything else may be a
            // password of an address (postgresql://user:password@…?key=…).
            error = u"unknown key %1 (known: %2)"_s.arg(named(key), knownKeys.join(u", "_s));
            return std::nullopt;
        }
    }
    if (s.database.isEmpty()) {
        error = u"no database named"_s;
        return std::nullopt;
    }
    if (s.schema.isEmpty() && schemaRequired) {
        error = u"no schema named"_s;
        return std::nullopt;
    }
    if (!s.schema.isEmpty() && !validSchema(s.schema)) {
        error = u"the value of schema: letters, digits and _ only, not starting with a digit, at "
                u"most 51 characters"_s;
        return std::nullopt;
    }
    return s;
}

struct PasswordKey
{
    QString host;
    int port;
    QString database;
    QString user;
    bool operator==(const PasswordKey &) const = default;
};

size_t qHash(const PasswordKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.host, k.port, k.database, k.user);
}

QMutex passwordLock;
QHash<PasswordKey, QString> &passwords()
{
    static QHash<PasswordKey, QString> kept;
    return kept;
}

} // namespace

QString DatabaseServer::configPath(const QString &firmFolder)
{
    QString folder = firmFolder;
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder + u"firmdata\\database.cfg"_s;
}

std::optional<DatabaseServer> DatabaseServer::ofFolder(const QString &firmFolder, QString &error)
{
    error.clear();
    if (firmFolder.isEmpty())
        return std::nullopt;
    const QString path = LegacyPath::resolve(configPath(firmFolder));
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"cannot read the connection file %1"_s.arg(path);
        return std::nullopt;
    }
    auto server = fromFileBytes(file.read(MaxFileBytes + 1), error);
    if (!server)
        error = u"connection file %1: %2"_s.arg(path, error);
    return server;
}

std::optional<DatabaseServer> DatabaseServer::fromFileBytes(const QByteArray &bytes, QString &error)
{
    if (bytes.size() > MaxFileBytes) {
        error = u"longer than %1 bytes, more than a connection file holds"_s.arg(MaxFileBytes);
        return std::nullopt;
    }
    // Read whole or refused: a byte that is no UTF-8 is not replaced.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        error = u"not UTF-8 text (a host, user or schema name in another encoding?)"_s;
        return std::nullopt;
    }
    return parse(text, error);
}

std::optional<DatabaseServer> DatabaseServer::parse(const QString &text, QString &error)
{
    QList<std::pair<QString, QString>> pairs;
    const QStringList lines = text.split(QRegularExpression(u"\r?\n"_s));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) {
            error = u"line %1 is not \"key = value\""_s.arg(i + 1);
            return std::nullopt;
        }
        pairs.append({line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed()});
    }
    return fromPairs(pairs, true, error);
}

std::optional<DatabaseServer> DatabaseServer::fromConnectionString(const QString &text,
                                                                   QString &error)
{
    // key=value pairs separated by blanks; a value may be quoted with '…'
    // and hold \' and \\, as libpq reads them.
    QList<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0) {
            // The text is not repeated: it may hold a password
            // (postgresql://user:password@host/…).
            error = u"no key=value pair at character %1 (the address form "
                    u"postgresql://… is not taken)"_s.arg(i + 1);
            return std::nullopt;
        }
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        skipBlanks();
        QString value;
        if (i < text.size() && text.at(i) == u'\'') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const QChar c = text.at(i++);
                if (c == u'\\' && i < text.size()) {
                    value += text.at(i++);
                } else if (c == u'\'') {
                    closed = true;
                    break;
                } else {
                    value += c;
                }
            }
            if (!closed) {
                static const QRegularExpression keyName(u"^[a-z_]{1,40}$"_s);
                error = u"unterminated quoted value of %1"_s.arg(
                    keyName.match(key).hasMatch() ? key : u"(not a key name)"_s);
                return std::nullopt;
            }
        } else {
            while (i < text.size() && !text.at(i).isSpace())
                value += text.at(i++);
        }
        pairs.append({key, value});
        skipBlanks();
    }
    return fromPairs(pairs, false, error);
}

QString DatabaseServer::schemaOf(DatabaseKind kind) const
{
    switch (kind) {
    case DatabaseKind::Master:
        return schema + u"_master"_s;
    case DatabaseKind::Project:
        return schema + u"_project"_s;
    case DatabaseKind::Document:
        return schema + u"_document"_s;
    }
    return schema;
}

QString DatabaseServer::displayName(DatabaseKind kind) const
{
    return u"%1:%2/%3 %4"_s.arg(host.isEmpty() ? u"localhost"_s : host)
        .arg(port)
        .arg(database, schemaOf(kind));
}

QString DatabaseServer::toText() const
{
    QString text;
    if (!host.isEmpty())
        text += u"host = "_s + host + u"\n"_s;
    text += u"port = "_s + QString::number(port) + u"\n"_s;
    text += u"database = "_s + database + u"\n"_s;
    if (!user.isEmpty())
        text += u"user = "_s + user + u"\n"_s;
    text += u"schema = "_s + schema + u"\n"_s;
    if (!sslmode.isEmpty())
        text += u"sslmode = "_s + sslmode + u"\n"_s;
    return text;
}

void DatabaseServer::rememberPassword(const QString &password) const
{
    const QMutexLocker lock(&passwordLock);
    const PasswordKey key{host, port, database, user};
    if (password.isEmpty())
        passwords().remove(key);
    else
        passwords().insert(key, password);
}

QString DatabaseServer::rememberedPassword() const
{
    const QMutexLocker lock(&passwordLock);
    return passwords().value(PasswordKey{host, port, database, user});
}
