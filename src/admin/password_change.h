#pragma once

#include <QString>

// The password panel of the workstation settings: the old password must equal
// the current one (exact, case-sensitive); the new one needs at least four
// characters, only characters the access code file can hold, and the same
// text again. The error lines are in the words the caller gives, German by
// default.
namespace PasswordChange {

inline constexpr int MinLength = 4;
inline constexpr int MaxLength = 8; // the boxes take no more

struct Result
{
    bool changed = false;
    QString errorLine;     // empty when changed
    bool clearOld = false; // the old password box is emptied
};

// The words of the error lines; a count or the refused characters follow
// the second and third after a blank.
struct Texts
{
    QString oldWrong = QStringLiteral("Altes Kennwort: Falsch");
    QString tooShort = QStringLiteral("Neues Kennwort: Zu wenig Zeichen:");
    QString notAllowed = QStringLiteral("Neues Kennwort: Nicht erlaubte Zeichen:");
    QString wrongRepeat = QStringLiteral("Neues Kennwort: Falsche Wiederholung");
};

// Checks the three boxes and, when all is well, makes the new password the
// current one.
Result apply(QString &current, const QString &old, const QString &typed, const QString &repeated,
             const Texts &texts = {});

} // namespace PasswordChange
