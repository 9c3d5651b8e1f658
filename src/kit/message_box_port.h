#pragma once

#include "store/message_port.h"

#include <QPointer>
#include <QWidget>

// Questions and messages of the windows as message boxes over a parent window.
class MessageBoxPort : public MessagePort
{
public:
    explicit MessageBoxPort(QWidget *parent = nullptr);
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer ask(const QString &text, const QString &title, Icon icon, Answer preset) override;
    void tell(const QString &text, const QString &title, Icon icon) override;
    std::optional<QString> askSecret(const QString &text, const QString &title) override;

private:
    QPointer<QWidget> m_parent;
};

// The warning sound of the system.
void Beep();
