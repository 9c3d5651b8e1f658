// The access code file's bytes, read in memory by the file reading's own
// parser (fuzz_access_codes reads them from the file).
#include "store/access_codes.h"
#include "store/message_port.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AccessCodeList list;
    AccessCodeReadResult result;
    SilentMessagePort port;
    ReadAccessCodesBytes(
        list, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), port,
        result);
    return 0;
}
