/*
 * Finds, removes and hands out the '&' marks that give menu captions their keyboard letters.
 * assign() treats the captions of one menu together: it first collects the letters already marked,
 * using of(), then gives each unmarked caption a free letter from the positions candidates()
 * lists, word initials in a first pass and the remaining letters in a second. Both passes share
 * one set of used letters in lower case, so the choice for an earlier caption limits the later
 * ones.
 */
#include "store/menu_mnemonics.h"

#include <QSet>

#include <algorithm>

namespace MenuMnemonics {

namespace {

// Positions in the caption of the letters that could carry the mnemonic,
// word initials first; a '&' pair is a plain character and skipped.
struct Candidates
{
    QList<qsizetype> initials;
    QList<qsizetype> others; // the other letters of words, then those of codes
};

// "C200: Datei" gives the initials {6} (the D) and the others {7, 8, 9, 10, 0}: a word with a
// digit counts as a code, and its letters are the last resort.
Candidates candidates(const QString &caption)
{
    Candidates out;
    QList<qsizetype> codeLetters;
    bool wordHasDigit = false;
    QList<qsizetype> wordLetters;
    auto endWord = [&] {
        if (wordHasDigit) {
            codeLetters << wordLetters;
        } else if (!wordLetters.isEmpty()) {
            out.initials << wordLetters.first();
            out.others << wordLetters.mid(1);
        }
        wordHasDigit = false;
        wordLetters.clear();
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            ++i; // "&&" or a marked letter; neither is a candidate here
            endWord();
        } else if (c.isLetter()) {
            wordLetters << i;
        } else if (c.isNumber()) {
            wordHasDigit = true;
        } else {
            endWord();
        }
    }
    // Closes a word that runs up to the end of the caption, where no separator does it.
    endWord();
    std::sort(out.others.begin(), out.others.end());
    out.others << codeLetters;
    return out;
}

} // namespace

QChar of(const QString &caption)
{
    // Stops one short of the end: a trailing '&' has no letter to mark.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        const QChar next = caption.at(i + 1);
        if (next != QLatin1Char('&'))
            return next.toLower();
        ++i;
    }
    return QChar();
}

QString withoutMark(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            if (caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1String("&&");
                ++i;
            }
            continue; // the mark goes, its letter stays
        }
        out += c;
    }
    return out;
}

QStringList assign(const QStringList &captions)
{
    QStringList out = captions;
    // Marks are collected from the whole menu first, so one in the last caption already blocks its
    // letter for the first.
    QSet<QChar> used;
    for (const QString &caption : captions) {
        if (const QChar letter = of(caption); !letter.isNull())
            used.insert(letter);
    }
    QList<qsizetype> pending;
    auto mark = [&](qsizetype index, const QList<qsizetype> &positions) {
        for (const qsizetype pos : positions) {
            const QChar letter = captions.at(index).at(pos).toLower();
            if (used.contains(letter))
                continue;
            used.insert(letter);
            out[index] =
                captions.at(index).left(pos) + QLatin1Char('&') + captions.at(index).mid(pos);
            return true;
        }
        return false;
    };
    // "Datei", "Drucken", "Rand" become "&Datei", "Dr&ucken", "&Rand": Drucken has to wait, so
    // Rand still gets its initial.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (!of(captions.at(i)).isNull() || captions.at(i).isEmpty())
            continue;
        if (!mark(i, candidates(captions.at(i)).initials))
            pending << i;
    }
    for (const qsizetype i : pending)
        mark(i, candidates(captions.at(i)).others);
    return out;
}

} // namespace MenuMnemonics
