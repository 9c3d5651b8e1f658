#pragma once

#include <QString>

class DialogTexts;
class MessagePort;

// Title and question asked before the program ends, with the fixed texts
// used when the dialog texts leave them empty.
struct ShutdownTexts
{
    QString title;
    QString question;
};

ShutdownTexts ShutdownQuestionTexts(const DialogTexts &texts);

// Asks the shutdown question; true when the program is to end (any answer but No).
bool AskShutdown(const DialogTexts &texts, MessagePort &messages);
