// The access code file VQ_INIT\vareno_01.cfg.
#include "fuzz_data_root.h"

#include "store/access_codes.h"
#include "store/installation_settings.h"
#include "store/message_port.h"

// Paths and installation settings are made on the first input and kept. The list and the port are
// new for each input, so that no codes carry over from one to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\vareno_01.cfg"));
    static const InstallationSettings installation = InstallationSettings::defaults();
    FuzzDataRoot::write(path, data, size);
    AccessCodeList list;
    SilentMessagePort port;
    ReadAccessCodes(list, FuzzDataRoot::dataPath(), installation, port,
                    MissingAccessCodeFile::LeaveMissing);
    return 0;
}
