#include "masterdata/pq_library.h"

#include "masterdata/late_library.h"

namespace pq {

namespace {

// The name the build's libpq answers to (its soname).
constexpr char kLibrary[] = "libpq.so.5";

const LateLibrary::Table<Functions> &loaded()
{
    // The database driver of Qt may have opened it already; then this only
    // finds it.
    static const auto once = LateLibrary::load<Functions>(
        kLibrary, [](void *library, Functions &functions, QStringList &missing) {
#define FT_PQ_RESOLVE(name)                                                                        \
    functions.name =                                                                               \
        reinterpret_cast<decltype(&::name)>(LateLibrary::symbol(library, #name, missing));
            FT_PQ_FUNCTIONS(FT_PQ_RESOLVE)
#undef FT_PQ_RESOLVE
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

} // namespace pq
