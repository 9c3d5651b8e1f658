/*
 * Answers where the chain keys lead by following links that name their neighbours by window code.
 * Each step is a search through the link list, so a code without a link ends the walk. With the
 * fallback flag at 1, links marked as left out are stepped over in the direction of travel.
 */
#include "kit/window_chain.h"

#include "kit/toolbar_keys.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

WindowChain::WindowChain(QList<ChainLink> links)
    : m_links(std::move(links))
{
}

const ChainLink *WindowChain::find(const QString &code) const
{
    // Should two links share a code, the first one counts.
    for (const ChainLink &link : m_links) {
        if (link.code == code)
            return &link;
    }
    return nullptr;
}

bool WindowChain::leftOut(const Target &target, int configFallbackFlag) const
{
    if (configFallbackFlag != 1)
        return false;
    const ChainLink *link = find(target.code);
    return link && link->leftOutOnFallback;
}

QStringList WindowChain::codes() const
{
    // The chain starts at the window whose "back" leads out of it.
    QStringList list;
    const ChainLink *link = nullptr;
    for (const ChainLink &candidate : m_links) {
        if (!find(candidate.back.code)) {
            link = &candidate;
            break;
        }
    }
    // The contains test ends the walk if the links run in a circle.
    while (link && !list.contains(link->code)) {
        list.append(link->code);
        link = find(link->next.code);
    }
    return list;
}

Target WindowChain::back(const QString &code, int configFallbackFlag) const
{
    const ChainLink *link = find(code);
    if (!link)
        return {};
    Target target = link->back;
    // leftOut is true only for a code that has a link, so find cannot give null here. If A leads
    // back to B, B is left out and leads back to C, then A gives C.
    while (leftOut(target, configFallbackFlag))
        target = find(target.code)->back;
    return target;
}

Target WindowChain::next(const QString &code, int configFallbackFlag) const
{
    const ChainLink *link = find(code);
    if (!link)
        return {};
    Target target = link->next;
    while (leftOut(target, configFallbackFlag))
        target = find(target.code)->next;
    return target;
}

Target WindowChain::up()
{
    return {EditorChain::StartMenu};
}

std::optional<Target> WindowChain::forKey(const QString &key, const QString &code,
                                          int configFallbackFlag) const
{
    if (key == ToolbarKey::Back)
        return back(code, configFallbackFlag);
    if (key == ToolbarKey::Next)
        return next(code, configFallbackFlag);
    if (key == ToolbarKey::Up)
        return up();
    // No value means the key is not a chain key; a chain key that leads nowhere gives an empty
    // Target instead.
    return std::nullopt;
}
