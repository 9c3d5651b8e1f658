// The dialog text files of a language. The first byte chooses the section
// whose file the rest becomes; the other files are missing, as a language
// may lack files.
#include "fuzz_data_root.h"

#include "store/dialog_text_files.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString language = QStringLiteral(".GER");
    static const QString folder =
        FuzzDataRoot::dataPath() + QStringLiteral("VQ_INIT\\DIALOG\\GER\\");
    static const QString nativeFolder =
        FuzzDataRoot::file(QStringLiteral("VQ_INIT\\DIALOG\\GER\\x")).chopped(1);
    if (size < 1)
        return 0;
    const QList<DialogTextFiles::Section> &sections = DialogTextFiles::sections();
    const DialogTextFiles::Section &section = sections.at(data[0] % sections.size());
    const QString path = nativeFolder + section.code + QStringLiteral(".GER");
    FuzzDataRoot::write(path, data + 1, size - 1);
    DialogTexts texts;
    ReadDialogTexts(folder, language, texts);
    FuzzDataRoot::remove(path);
    return 0;
}
