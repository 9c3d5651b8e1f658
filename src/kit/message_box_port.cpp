#include "kit/message_box_port.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(MessagePort::Icon icon)
{
    switch (icon) {
    case MessagePort::Icon::Information:
        return QMessageBox::Information;
    case MessagePort::Icon::Warning:
    case MessagePort::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessagePort::Icon::Critical:
        return QMessageBox::Critical;
    case MessagePort::Icon::Question:
        return QMessageBox::Question;
    case MessagePort::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxPort::MessageBoxPort(QWidget *parent)
    : m_parent(parent)
{
}

MessagePort::Answer MessageBoxPort::ask(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::No ? Answer::No : Answer::Yes;
}

void MessageBoxPort::tell(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<QString> MessageBoxPort::askSecret(const QString &text, const QString &title)
{
    bool ok = false;
    const QString given =
        QInputDialog::getText(m_parent, title, text, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return given;
}

void Beep()
{
    QApplication::beep();
}
