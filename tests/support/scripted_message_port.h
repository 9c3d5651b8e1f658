#pragma once

#include "store/message_port.h"

#include <QList>
#include <QString>

// Records every question and message and answers questions from a script
// (then with the fallback answer when the script is used up).
class ScriptedMessagePort : public MessagePort
{
public:
    struct Entry
    {
        bool question = false;
        QString text;
        QString title;
        Icon icon = Icon::None;
        Answer preset = Answer::No; // of a question
    };

    QList<Answer> answers;
    QList<std::optional<QString>> secrets; // given in turn, then none
    Answer fallback = Answer::No;
    QList<Entry> log;

    Answer ask(const QString &text, const QString &title, Icon icon, Answer preset) override
    {
        log.append({true, text, title, icon, preset});
        return answers.isEmpty() ? fallback : answers.takeFirst();
    }
    void tell(const QString &text, const QString &title, Icon icon) override
    {
        log.append({false, text, title, icon});
    }
    std::optional<QString> askSecret(const QString &text, const QString &title) override
    {
        log.append({true, text, title, Icon::Question});
        return secrets.isEmpty() ? std::nullopt : secrets.takeFirst();
    }

    int questions() const
    {
        return int(
            std::count_if(log.begin(), log.end(), [](const Entry &e) { return e.question; }));
    }
    int messages() const { return int(log.size()) - questions(); }
};
