#include "masterdata/spreadsheet/xlsxwriter_library.h"

#include "masterdata/late_library.h"

namespace xlsx {

namespace {

// The name the build's libxlsxwriter answers to (its soname).
constexpr char kLibrary[] = "libxlsxwriter.so.4";

struct Loaded
{
    Functions functions;
    QString error;
};

Loaded load()
{
    Loaded loaded;
    void *library = LateLibrary::open(kLibrary, loaded.error);
    if (!library)
        return loaded;
    QStringList missing;
#define FT_XLSX_RESOLVE(name)                                                                      \
    loaded.functions.name =                                                                        \
        reinterpret_cast<decltype(&::name)>(LateLibrary::symbol(library, #name, missing));
    FT_XLSX_FUNCTIONS(FT_XLSX_RESOLVE)
#undef FT_XLSX_RESOLVE
    if (!missing.isEmpty()) {
        loaded.error = LateLibrary::lacking(kLibrary, missing);
        loaded.functions = {};
    }
    return loaded;
}

const Loaded &loaded()
{
    static const Loaded once = load();
    return once;
}

} // namespace

bool available(QString *error)
{
    const Loaded &l = loaded();
    if (error)
        *error = l.error;
    return l.error.isEmpty();
}

const Functions &fn()
{
    return loaded().functions;
}

} // namespace xlsx
