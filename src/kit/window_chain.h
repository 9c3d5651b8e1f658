#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace EditorChain {

// The start menu and the special option window have codes of their own.
inline const QString StartMenu = QStringLiteral("StartMenue");
inline const QString OptValdis = QStringLiteral("Opt_Valdis");

// Where a chain key leads: a window code and, where the window is opened on a
// particular table or text group, that argument.
struct Target
{
    QString code;     // window code, StartMenu or OptValdis; empty = none
    int argument = 0; // table (C300) or text group (C400); 0 = none

    bool isValid() const { return !code.isEmpty(); }
    friend bool operator==(const Target &, const Target &) = default;
};

} // namespace EditorChain

// One window's place in the chain, as its descriptor declares it.
struct ChainLink
{
    QString code;
    EditorChain::Target back;
    EditorChain::Target next;
    // Left out while the configuration fallback flag is 1 (its files could
    // not be read): "back" and "next" then go past it.
    bool leftOutOnFallback = false;
};

// The fixed order in which the editors are walked with the toolbar keys
// "back" and "next", built from the windows' chain links.
class WindowChain
{
public:
    WindowChain() = default;
    explicit WindowChain(QList<ChainLink> links);

    // The codes of the chain, in order from the first window.
    QStringList codes() const;

    // Where "back" and "next" lead from a window; an unknown code gives no
    // target.
    EditorChain::Target back(const QString &code, int configFallbackFlag) const;
    EditorChain::Target next(const QString &code, int configFallbackFlag) const;
    // Where "up" leads: always the start menu.
    static EditorChain::Target up();

    // Where a chain key ("back", "next" or "up") leads; nothing for any other key.
    std::optional<EditorChain::Target> forKey(const QString &key, const QString &code,
                                              int configFallbackFlag) const;

private:
    const ChainLink *find(const QString &code) const;
    bool leftOut(const EditorChain::Target &target, int configFallbackFlag) const;

    QList<ChainLink> m_links;
};
