#pragma once

#include <QList>
#include <QString>

class DialogTexts;
class MessagePort;
struct ConfigState;

// The text groups of the dialog text editor C400 and what they hold: groups
// 1 … 14 the titles and field labels of the master tables (row r is label
// r - 1), 20 the dialog page names, 22 the result texts. Any other number
// (15 … 19 and 21 are reached by stepping from 20) holds no texts.
namespace ConfigTextGroups {

constexpr int DialogPages = 20;
constexpr int ResultTexts = 22;
constexpr int MaxTextLength = 200;

bool isGroup(int group);

// The stepping keys: group + 1 (15 becomes 22, 23 becomes 1) and group - 1
// (21 becomes 14, 0 becomes 22), so the ring 1 … 14, 22 is walked both ways.
int next(int group);
int previous(int group);

// One row of a group: the text in use (a field of the settings) and its
// language default.
struct Entry
{
    QString *inUse = nullptr;
    QString languageDefault;
};

// The rows of a group in order; none for a number that is no group.
QList<Entry> entries(ConfigState &config, const DialogTexts &texts, int group);

// Puts the language defaults of a group into its texts in use.
void restoreDefaults(ConfigState &config, const DialogTexts &texts, int group);

// "Alle Texte tauschen": three questions, each answered Yes puts one kind of
// texts back to its defaults (dialog page names; labels of the master tables
// but table 11; result texts). Only Yes to the third asks for the write; the
// changes of the first two stay in memory otherwise, to be written with the
// next save.
struct ExchangeOutcome
{
    bool dialogPages = false;
    bool tableLabels = false;
    bool resultTexts = false; // and the whole configuration is to be written
};
ExchangeOutcome exchangeAllTexts(ConfigState &config, const DialogTexts &texts, MessagePort &port);

} // namespace ConfigTextGroups
