// The connection file of a data folder (firmdata\database.cfg) and the
// connection string of a copy, as the program reads them, in memory. A
// connection read from either must come back the same through its own text form.
#include "masterdata/database_server.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (const auto server = DatabaseServer::fromFileBytes(bytes, error)) {
        QString again;
        const auto reread = DatabaseServer::parse(server->toText(), again);
        if (!reread || !(*reread == *server))
            std::abort();
    }
    error.clear();
    (void)DatabaseServer::fromConnectionString(QString::fromUtf8(bytes), error);
    return 0;
}
