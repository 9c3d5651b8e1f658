/*
 * Swaps characters between alphabets by position and tells which characters of a text an alphabet
 * lacks. Writing and reading use the same ScrambleText with the two indexes exchanged, so the
 * order of characters in the table is what makes a stored text readable again. alphabet() is the
 * single, range-checked way to the table.
 */
#include "store/scramble_text.h"

#include <array>

namespace ScrambleAlphabets {

namespace {

// Built once on first use. 0/1 and 2/3 are the pairs of the account files;
// 2 holds every character of 0 and ten more. 4 and 5 belong to the
// calculation program's own files and are kept only so the set is complete.
const std::array<QString, Count> &alphabets()
{
    static const std::array<QString, Count> set{
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -."
                       "\u00E4\u00F6\u00FC\u00DF"),
        QStringLiteral("eUq7ZVHCwyY93hQb6Enm-tcg\u00E4xJj\u00F6SraWTNufidvPB\u00FCLM8\u00DF1I.pKGR "
                       "FoAl5XOk4s0D2z"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -."
                       "\u00E4\u00F6\u00FC\u00DF\u00C4\u00D6\u00DC_&,/()+"),
        QStringLiteral("9\u00C45ky&q2bf1DVtpnU(J.\u00F6mdL\u00D6j\u00DF_XTMPc)xoz-g\u00FCv+Zu/"
                       "ilIBRFe4OKYHaQ\u00E4AGSw670sE ,CN8hW3r\u00DC"),
        QStringLiteral("!#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`"
                       "abcdefghijklmnopqrstuvwxyz{|}~"),
        QStringLiteral("!#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`"
                       "abcdefghijklmnopqrstuvwxyz{|}~"),
    };
    return set;
}

} // namespace

const QString &alphabet(int index)
{
    // Static because a reference is returned. With this empty alphabet ScrambleText drops every
    // character and missingCharacters reports each distinct one.
    static const QString none;
    if (index < 0 || index >= Count)
        return none;
    return alphabets()[std::size_t(index)];
}

QString missingCharacters(const QString &text, int index)
{
    const QString &plain = alphabet(index);
    QString missing;
    // The second test keeps repeats out: "A#B#" against alphabet 0 gives "#".
    for (const QChar c : text)
        if (!plain.contains(c) && !missing.contains(c))
            missing += c;
    return missing;
}

} // namespace ScrambleAlphabets

QString ScrambleText(const QString &text, int from, int to)
{
    const QString &source = ScrambleAlphabets::alphabet(from);
    const QString &target = ScrambleAlphabets::alphabet(to);
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const qsizetype p = source.indexOf(c);
        // The alphabets differ in length, so a position found in the longer one may not exist in
        // the other; such a character is dropped like an unknown one.
        if (p >= 0 && p < target.size())
            result += target.at(p);
    }
    return result;
}

QString ScrambleText(qint64 number, int from, int to)
{
    // "-5" goes through as two characters; the sign survives because alphabet 0 holds "-".
    return ScrambleText(QString::number(number), from, to);
}
