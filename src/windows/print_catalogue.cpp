/*
 * Answers lookups by print key from one list of declared entries, built at the first call and kept
 * for the program's life. Each entry must carry a source, while its build function may be empty;
 * only entries with one can print without their window.
 */
#include "windows/print_catalogue.h"

using namespace Qt::StringLiterals;

namespace {

const QList<PrintEntry> &entries()
{
    static const QList<PrintEntry> list = PrintCatalogue::declared();
    return list;
}

} // namespace

namespace PrintSources {

const QList<Source> &all()
{
    static const QList<Source> sources = [] {
        QList<Source> list;
        for (const PrintEntry &entry : entries())
            list.append(*entry.source);
        return list;
    }();
    return sources;
}

std::optional<Source> find(const QString &key)
{
    for (const Source &s : all()) {
        if (s.key == key)
            return s;
    }
    return std::nullopt;
}

} // namespace PrintSources

namespace StandalonePrintSources {

QStringList keys()
{
    QStringList list;
    for (const PrintEntry &entry : entries()) {
        if (entry.build)
            list.append(entry.source->key);
    }
    return list;
}

Grid build(const QString &key, const Inputs &in, QString &error)
{
    for (const PrintEntry &entry : entries()) {
        if (entry.source->key != key)
            continue;
        if (entry.build)
            return entry.build(in, error);
        // The key is known but has no build function; the error lists the keys that would work, as
        // it does for an unknown key below.
        error = u"the print source %1 needs its window; the command line prints %2"_s.arg(
            key, keys().join(u", "_s));
        return {};
    }
    error = u"unknown print source %1; the command line prints %2"_s.arg(key, keys().join(u", "_s));
    return {};
}

} // namespace StandalonePrintSources
