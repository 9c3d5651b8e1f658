/*
 * Gathers the window descriptors once and answers from them: lookups by code, and the chain of
 * back and next links. The chain is built from the list on first use, and the EditorChain
 * functions pass their arguments on to it.
 */
#include "windows/window_list.h"

namespace WindowList {

const QList<WindowDescriptor> &all()
{
    // Built on the first call and kept until the program ends, so the pointers find returns into
    // it stay valid.
    static const QList<WindowDescriptor> list = declared();
    return list;
}

const WindowDescriptor *find(const QString &code)
{
    for (const WindowDescriptor &window : all()) {
        if (window.code == code)
            return &window;
    }
    return nullptr;
}

const WindowChain &chain()
{
    static const WindowChain chain = [] {
        QList<ChainLink> links;
        for (const WindowDescriptor &window : all()) {
            // One link is enough to join the chain; a window with neither stays out.
            if (window.back.isValid() || window.next.isValid())
                links.append({window.code, window.back, window.next, window.leftOutOnFallback});
        }
        return WindowChain(links);
    }();
    return chain;
}

} // namespace WindowList

namespace EditorChain {

QStringList codes()
{
    return WindowList::chain().codes();
}

Target back(const QString &code, int configFallbackFlag)
{
    return WindowList::chain().back(code, configFallbackFlag);
}

Target next(const QString &code, int configFallbackFlag)
{
    return WindowList::chain().next(code, configFallbackFlag);
}

Target up()
{
    return WindowChain::up();
}

std::optional<Target> forKey(const QString &key, const QString &code, int configFallbackFlag)
{
    return WindowList::chain().forKey(key, code, configFallbackFlag);
}

} // namespace EditorChain
