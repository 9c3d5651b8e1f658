// The help pages' rich-text reader. It fills a text document, which needs a
// GUI application (offscreen) for its fonts.
#include "help/rtf_reader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char *argv[] = {name, nullptr};
    // Kept for the whole process and never destroyed: the fuzzer ends it.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    RtfReader::read(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
                    document);
    return 0;
}
