#pragma once

#include "store/message_port.h"

#include <QStringList>

// Keeps the messages of a command-line read so that the command can fail with
// one line; questions get a fixed answer.
class RecordingMessagePort : public MessagePort
{
public:
    explicit RecordingMessagePort(Answer answer = Answer::No)
        : m_answer(answer)
    {
    }

    Answer ask(const QString &, const QString &, Icon, Answer) override { return m_answer; }
    void tell(const QString &text, const QString &title, Icon) override
    {
        messages.append(QString(title.trimmed() + QStringLiteral(": ") + text.trimmed()));
    }

    QStringList messages;

private:
    Answer m_answer;
};
