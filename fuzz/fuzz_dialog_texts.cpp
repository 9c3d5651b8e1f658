// The dialog text files of a language. The first byte chooses the section
// whose file the rest becomes; the file is read as the folder's reading reads
// each of its files (the walk over the folder itself costs more than the
// reading and is the same for every input).
#include "fuzz_data_root.h"

#include "store/dialog_text_files.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/legacy_text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzDataRoot::file(QStringLiteral("VQ_INIT\\DIALOG\\GER\\x.GER"));
    if (size < 1)
        return 0;
    const QList<DialogTextFiles::Section> &sections = DialogTextFiles::sections();
    const DialogTextFiles::Section &section = sections.at(data[0] % sections.size());
    FuzzDataRoot::write(path, data + 1, size - 1);
    LegacyTextReader reader;
    if (!reader.open(path))
        return 0;
    DialogTexts texts;
    ReadDialogSection(section, reader, texts);
    texts.toJson();
    return 0;
}
