#pragma once

// A shared library that only some runs need is opened when first used, not
// with the program: every start would pay its loading (and that of the
// libraries it needs). The tables of functions (pq_library.h,
// spreadsheet/xlsxwriter_library.h) are filled through these.

#include <QString>
#include <QStringList>

namespace LateLibrary {

// Opens the library of that soname (found as the loader finds it); null with
// the loader's words in error when it cannot be had. It stays open.
void *open(const char *soname, QString &error);
// A function of it; null (and its name added to missing) when it lacks it.
void *symbol(void *library, const char *name, QStringList &missing);
// The error for the functions a library lacks.
QString lacking(const char *soname, const QStringList &missing);

// A library's table of functions, or the reason it has none.
template<typename Functions> struct Table
{
    Functions functions;
    QString error;

    bool available(QString *why) const
    {
        if (why)
            *why = error;
        return error.isEmpty();
    }
};

// Opens the library and fills its table: resolve(library, functions, missing)
// looks each function up with symbol(). A library that lacks one gives an
// empty table with the reason.
template<typename Functions, typename Resolve>
Table<Functions> load(const char *soname, Resolve resolve)
{
    Table<Functions> table;
    void *library = open(soname, table.error);
    if (!library)
        return table;
    QStringList missing;
    resolve(library, table.functions, missing);
    if (!missing.isEmpty()) {
        table.error = lacking(soname, missing);
        table.functions = {};
    }
    return table;
}

} // namespace LateLibrary
