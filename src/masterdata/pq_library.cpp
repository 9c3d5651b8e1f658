#include "masterdata/pq_library.h"

#include "masterdata/late_library.h"

namespace pq {

namespace {

// The name the build's libpq answers to (its soname).
constexpr char kLibrary[] = "libpq.so.5";

struct Loaded
{
    Functions functions;
    QString error;
};

Loaded load()
{
    Loaded loaded;
    // The database driver of Qt may have opened it already; then this only
    // finds it.
    void *library = LateLibrary::open(kLibrary, loaded.error);
    if (!library)
        return loaded;
    QStringList missing;
#define FT_PQ_RESOLVE(name)                                                                        \
    loaded.functions.name =                                                                        \
        reinterpret_cast<decltype(&::name)>(LateLibrary::symbol(library, #name, missing));
    FT_PQ_FUNCTIONS(FT_PQ_RESOLVE)
#undef FT_PQ_RESOLVE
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

} // namespace pq
