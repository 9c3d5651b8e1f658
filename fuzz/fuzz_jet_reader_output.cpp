// What the Jet reader program writes, as the conversion takes it: split into
// records as it arrives (in pieces the input's first byte sizes) and written
// into a database of ours, inside a transaction that is rolled back after
// each input. The reader program itself runs libmdb in a process of its own
// and is not part of this target.
#include "fuzz_data_root.h"
#include "masterdata/database_connection.h"
#include "masterdata/jet/jet_conversion.h"
#include "masterdata/jet/jet_record_stream.h"
#include "masterdata/jet/jet_table_writer.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

DatabaseConnection &database()
{
    static std::unique_ptr<DatabaseConnection> db = [] {
        auto made = DatabaseConnection::create(FuzzDataRoot::file(QStringLiteral("jet.db")));
        if (!made->isOpen())
            std::abort();
        return made;
    }();
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    DatabaseConnection &db = database();
    if (!db.begin().ok())
        std::abort();
    {
        JetConversion::Report report;
        JetTableWriter writer(db, DatabaseKind::Master, report);
        JetRecordStream stream;
        const qsizetype piece = 1 + data[0] % 64;
        const QByteArray all =
            QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
        bool going = true;
        for (qsizetype at = 0; going && at < all.size(); at += piece) {
            stream.feed(all.mid(at, piece));
            JetRecordStream::Record record;
            while (going && stream.next(record))
                going = writer.take(record);
            if (stream.malformed())
                break;
        }
        (void)writer.status();
    }
    db.rollback();
    db.forgetTables();
    return 0;
}
