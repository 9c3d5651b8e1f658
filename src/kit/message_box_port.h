#pragma once

#include "store/message_port.h"

#include <QPointer>
#include <QWidget>

class QMessageBox;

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

// A message box is as narrow as its text, and a window manager cuts a longer
// title: this keeps the box as wide as its title (set before) with room for
// the frame's buttons.
void KeepTitleWhole(QMessageBox &box);

// The warning sound of the system.
void Beep();
