// The dialog text files of a language read in memory. The first byte chooses
// the section whose file the rest is, as in fuzz_dialog_texts.
#include "store/dialog_text_files.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/legacy_text_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QList<DialogTextFiles::Section> &sections = DialogTextFiles::sections();
    const DialogTextFiles::Section &section = sections.at(data[0] % sections.size());
    LegacyTextReader reader = LegacyTextReader::fromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    DialogTexts texts;
    ReadDialogSection(section, reader, texts);
    texts.toJson();
    return 0;
}
