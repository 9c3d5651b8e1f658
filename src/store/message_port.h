#pragma once

#include <QString>

#include <optional>

// The one way core code talks to the user: the GUI shows message boxes,
// the command-line tool writes to stderr, tests script the answers.
class MessagePort
{
public:
    enum class Icon { None, Information, Warning, Critical, Question, Exclamation };
    enum class Answer { Yes, No };

    virtual ~MessagePort() = default;

    // A question with the buttons Yes and No; `preset` is the answer Return
    // gives. A question whose Yes deletes, replaces or discards data presets No.
    virtual Answer ask(const QString &text, const QString &title, Icon icon, Answer preset) = 0;
    // A message with an OK button.
    virtual void tell(const QString &text, const QString &title, Icon icon) = 0;
    // Asks for a secret such as a password, in a field that hides what is
    // typed; empty when it is not given. A port that cannot ask gives none.
    virtual std::optional<QString> askSecret(const QString &text, const QString &title)
    {
        Q_UNUSED(text);
        Q_UNUSED(title);
        return std::nullopt;
    }
};

// Answers every question with a fixed answer and forgets every message;
// for callers that must not interact (batch runs).
class SilentMessagePort : public MessagePort
{
public:
    explicit SilentMessagePort(Answer answer = Answer::No)
        : m_answer(answer)
    {
    }
    Answer ask(const QString &, const QString &, Icon, Answer) override { return m_answer; }
    void tell(const QString &, const QString &, Icon) override {}

private:
    Answer m_answer;
};
