/*
 * Runs the checks in a fixed order and stops at the first failure, so one error line is reported
 * at a time and the caller's password changes only after the last check has passed. Nothing is
 * written to a file here; the new password is left in the caller's string.
 */
#include "admin/password_change.h"

#include "store/scramble_text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace PasswordChange {

Result apply(QString &current, const QString &old, const QString &typed, const QString &repeated,
             const Texts &texts)
{
    Result result;
    // Of the failures, only this one empties the old password box.
    if (old != current) {
        result.errorLine = texts.oldWrong;
        result.clearOld = true;
        return result;
    }
    // Typing abc gives the tooShort text, a blank and 3.
    if (typed.size() < MinLength) {
        result.errorLine = texts.tooShort + u' ' + QString::number(typed.size());
        return result;
    }
    // The access code file would drop these characters and store another
    // password than the one typed.
    const QString refused =
        ScrambleAlphabets::missingCharacters(typed, ScrambleAlphabets::CodePlain);
    if (!refused.isEmpty()) {
        QStringList each;
        for (const QChar c : refused)
            each.append(QString(c));
        result.errorLine = texts.notAllowed + u' ' + each.join(u' ');
        return result;
    }
    if (typed != repeated) {
        result.errorLine = texts.wrongRepeat;
        return result;
    }
    current = typed;
    result.changed = true;
    result.clearOld = true;
    return result;
}

} // namespace PasswordChange
