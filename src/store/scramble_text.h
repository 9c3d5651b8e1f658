#pragma once

#include <QString>
#include <QtGlobal>

// The character substitution of the account files: texts are stored with each
// character of a plain alphabet replaced by the character at the same position
// of its cipher alphabet, so that the files cannot be read in a text editor.
// This hides the texts; it does not protect them.
//
// The alphabets are part of the file format: files written with one set can
// only be read with the same set, so they never change.
namespace ScrambleAlphabets {

inline constexpr int Count = 6;

// Pairs in use (plain -> cipher to write, cipher -> plain to read).
inline constexpr int AccountPlain = 0; // account texts and the account count
inline constexpr int AccountCipher = 1;
inline constexpr int CodePlain = 2; // access codes and the installation text
inline constexpr int CodeCipher = 3;

// Alphabet 0 … 5; an empty text for any other index.
const QString &alphabet(int index);

// Characters of the text that the alphabet does not hold (each once, in order
// of appearance); they would be lost when the text is stored.
QString missingCharacters(const QString &text, int index);

} // namespace ScrambleAlphabets

// Replaces each character of the text found in alphabet `from` by the character
// at the same position of alphabet `to` (exact, case-sensitive). Characters not
// in alphabet `from` are dropped.
QString ScrambleText(const QString &text, int from, int to);
// A number is scrambled as its decimal text.
QString ScrambleText(qint64 number, int from, int to);
