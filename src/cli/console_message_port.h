#pragma once

#include "store/message_port.h"

#include <QTextStream>

// Messages of a command-line run go to stderr; questions are answered with a
// fixed answer, which is printed beside the question.
class ConsoleMessagePort : public MessagePort
{
public:
    ConsoleMessagePort(QTextStream &err, Answer answer)
        : m_err(err)
        , m_answer(answer)
    {
    }

    Answer ask(const QString &text, const QString &title, Icon, Answer) override
    {
        m_err << title << ": " << text << (m_answer == Answer::Yes ? " -> Yes" : " -> No")
              << Qt::endl;
        return m_answer;
    }
    void tell(const QString &text, const QString &title, Icon) override
    {
        m_err << title << ": " << text << Qt::endl;
    }

private:
    QTextStream &m_err;
    Answer m_answer;
};
