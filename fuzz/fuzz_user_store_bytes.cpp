// The account file and its template read in memory. The first byte chooses
// the file, as in fuzz_user_store: odd the account file, even the template.
#include "store/message_port.h"
#include "store/user_store.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const UserStoreFile kind = (data[0] & 1) ? UserStoreFile::Accounts : UserStoreFile::Template;
    UserStore store;
    UserStoreReadResult result;
    SilentMessagePort port;
    ReadUserStoreBytes(
        store, kind,
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)),
        port, result);
    return 0;
}
