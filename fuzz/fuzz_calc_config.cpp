// The basic configuration files of a data folder. The first byte chooses the
// file (01, 02, 03, 04, 05 or 07) the rest becomes; the other five are
// missing, and the question whether to fall back is answered No.
#include "fuzz_data_root.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_config_files.h"
#include "calcconfig/read_calc_config.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const DataPaths paths = [] {
        DataPaths p;
        p.DataPath = FuzzDataRoot::dataPath();
        p.FirmFolder = FuzzDataRoot::dataPath() + QStringLiteral("VQ_FIRM01");
        return p;
    }();
    static const DialogTexts texts;
    if (size < 1)
        return 0;
    const int number = CalcConfigFiles::Numbers[data[0] % CalcConfigFiles::Numbers.size()];
    const QString path =
        FuzzDataRoot::file(QStringLiteral("VQ_FIRM01") + CalcConfigFiles::relativePath(number));
    FuzzDataRoot::write(path, data + 1, size - 1);
    CalcConfig calc;
    SilentMessagePort port(MessagePort::Answer::No);
    ReadCalcConfig(calc, paths, texts, port);
    FuzzDataRoot::remove(path);
    return 0;
}
