/*
 * Settles the two texts of the shutdown question, each with a bilingual stand-by, and asks it.
 */
#include "shell/shutdown_question.h"

#include "store/dialog_texts.h"
#include "store/message_port.h"

ShutdownTexts ShutdownQuestionTexts(const DialogTexts &texts)
{
    ShutdownTexts result{texts.text(QStringLiteral("FTConfig"), 16),
                         texts.text(QStringLiteral("FTConfig"), 17)};
    // Title and question are tested separately, so one empty entry does not push out the other's
    // translated text.
    if (result.title.isEmpty())
        result.title = QStringLiteral("Programm beenden - stop program");
    if (result.question.isEmpty())
        result.question = QStringLiteral("Wollen Sie VARENO beenden? - End VARENO?");
    return result;
}

bool AskShutdown(const DialogTexts &texts, MessagePort &messages)
{
    const ShutdownTexts t = ShutdownQuestionTexts(texts);
    return messages.ask(t.question, t.title, MessagePort::Icon::Question,
                        MessagePort::Answer::Yes) != MessagePort::Answer::No;
}
