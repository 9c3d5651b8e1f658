// The account file VQ_INIT\vareno_10.cfg and its template vareno_00.cfg. The
// first byte chooses the file: odd the account file, even the template (read
// when there is no account file).
#include "fuzz_data_root.h"

#include "store/message_port.h"
#include "store/user_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString accounts = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\vareno_10.cfg"));
    static const QString templateFile =
        FuzzDataRoot::file(QStringLiteral("VQ_INIT\\vareno_00.cfg"));
    if (size < 1)
        return 0;
    if (data[0] & 1) {
        FuzzDataRoot::write(accounts, data + 1, size - 1);
    } else {
        FuzzDataRoot::remove(accounts);
        FuzzDataRoot::write(templateFile, data + 1, size - 1);
    }
    UserStore store;
    SilentMessagePort port;
    ReadUserStore(store, FuzzDataRoot::dataPath(), port, MissingAccountFile::ReadTemplateOnly);
    return 0;
}
