#pragma once

#include <QString>

#include <optional>

// The fixed order in which the settings editors are walked with the toolbar
// keys "back" and "next". Targets are editor codes ("C200"); the start menu
// and the special option window have codes of their own. Where a target is
// opened on a particular table or text group, `argument` holds it.
namespace EditorChain {

inline const QString StartMenu = QStringLiteral("StartMenue");
inline const QString OptValdis = QStringLiteral("Opt_Valdis");

struct Target
{
    QString code;     // editor code, StartMenu or OptValdis; empty = none
    int argument = 0; // table (C300) or text group (C400); 0 = none

    bool isValid() const { return !code.isEmpty(); }
    friend bool operator==(const Target &, const Target &) = default;
};

// The codes of the chain from C100 to C501, in order.
QStringList codes();

// Where "back" and "next" lead from an editor. configFallbackFlag 1 skips the
// assembly data editor C101 (its files could not be read). An unknown code
// gives no target.
Target back(const QString &code, int configFallbackFlag);
Target next(const QString &code, int configFallbackFlag);

// Where "up" leads: always the start menu.
Target up();

// Where a chain key ("back", "next" or "up") of an editor leads; nothing for
// any other key.
std::optional<Target> forKey(const QString &key, const QString &code, int configFallbackFlag);

} // namespace EditorChain
