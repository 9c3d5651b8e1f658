#include "masterdata/pq_library.h"

#include <dlfcn.h>

using namespace Qt::StringLiterals;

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
    // finds it. It stays open until the program ends.
    void *library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char *why = dlerror();
        loaded.error = u"the PostgreSQL client library %1 cannot be loaded: %2"_s.arg(
            QLatin1StringView(kLibrary), why ? QString::fromLocal8Bit(why) : u"unknown"_s);
        return loaded;
    }
    QStringList missing;
#define FT_PQ_RESOLVE(name)                                                                        \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));            \
    if (!loaded.functions.name)                                                                    \
        missing << QStringLiteral(#name);
    FT_PQ_FUNCTIONS(FT_PQ_RESOLVE)
#undef FT_PQ_RESOLVE
    if (!missing.isEmpty()) {
        loaded.error = u"the PostgreSQL client library %1 lacks %2"_s.arg(
            QLatin1StringView(kLibrary), missing.join(u", "));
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
