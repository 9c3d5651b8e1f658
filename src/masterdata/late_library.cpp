/*
 * Opens a shared library at run time, looks up its functions one by one and words the errors, so
 * that a caller can gather every missing name before it gives up.
 */
#include "masterdata/late_library.h"

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace LateLibrary {

void *open(const char *soname, QString &error)
{
    // A library that a plug-in of Qt opened already is only found again.
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() clears its text when read, so it is asked once and the pointer kept.
        const char *why = dlerror();
        error = u"the library %1 cannot be loaded: %2"_s.arg(
            QString::fromLatin1(soname), why ? QString::fromLocal8Bit(why) : u"unknown"_s);
    }
    return library;
}

void *symbol(void *library, const char *name, QStringList &missing)
{
    void *found = dlsym(library, name);
    if (!found)
        missing << QString::fromLatin1(name);
    return found;
}

QString lacking(const char *soname, const QStringList &missing)
{
    return u"the library %1 lacks %2"_s.arg(QString::fromLatin1(soname), missing.join(u", "));
}

} // namespace LateLibrary
