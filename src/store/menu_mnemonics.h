#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Keyboard mnemonics of menu captions ("&Datei" is opened with Alt+D). The
// captions come partly from the dialog texts, which are shared and carry
// none, so each menu chooses free letters for its captions at run time.
namespace MenuMnemonics {

// The letter a caption's mnemonic marks, in lower case; null when it has
// none. "&&" stands for a plain '&'.
QChar of(const QString &caption);

// The caption with its mark taken out, its letter kept ("&&" stays).
QString withoutMark(const QString &caption);

// The captions of one menu (the top menus of a menu bar, or the entries of
// one menu) with a mnemonic each where a letter is free: a caption that has
// one keeps it; the others take, in their order, the first free letter that
// starts a word (words with digits, such as "C200:", do not count), and those
// left over the first free letter anywhere. Letters are free when no other
// caption of the menu uses them, whatever the case.
QStringList assign(const QStringList &captions);

} // namespace MenuMnemonics
