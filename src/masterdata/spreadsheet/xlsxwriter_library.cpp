/*
 * Resolves the libxlsxwriter functions by name at run time into one table, which the first call of
 * available() or fn() fills and later calls share; fn() hands it out without checking that loading
 * worked, so available() comes first.
 */
#include "masterdata/spreadsheet/xlsxwriter_library.h"

#include "masterdata/late_library.h"

namespace xlsx {

namespace {

// The name the build's libxlsxwriter answers to (its soname).
constexpr char kLibrary[] = "libxlsxwriter.so.4";

const LateLibrary::Table<Functions> &loaded()
{
    static const auto once = LateLibrary::load<Functions>(
        kLibrary, [](void *library, Functions &functions, QStringList &missing) {
// decltype does not evaluate its operand, so the header supplies each pointer's type without the
// program having to link against the function.
#define FT_XLSX_RESOLVE(name)                                                                      \
    functions.name =                                                                               \
        reinterpret_cast<decltype(&::name)>(LateLibrary::symbol(library, #name, missing));
            FT_XLSX_FUNCTIONS(FT_XLSX_RESOLVE)
#undef FT_XLSX_RESOLVE
        });
    return once;
}

} // namespace

bool available(QString *error)
{
    return loaded().available(error);
}

const Functions &fn()
{
    return loaded().functions;
}

} // namespace xlsx
