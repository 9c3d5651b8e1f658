#include "kit/message_box_port.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>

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

// A message box is as narrow as its text; a window manager cuts a longer
// title. A spacer across the box's layout keeps it as wide as the title with
// room for the frame's buttons.
void keepTitleWhole(QMessageBox &box, const QString &title)
{
    auto *layout = qobject_cast<QGridLayout *>(box.layout());
    if (!layout)
        return;
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int frameButtons = 4 * metrics.height() + 40;
    const int width = metrics.horizontalAdvance(title) + frameButtons;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

} // namespace

MessageBoxPort::MessageBoxPort(QWidget *parent)
    : m_parent(parent)
{
}

MessagePort::Answer MessageBoxPort::ask(const QString &text, const QString &title, Icon icon,
                                        Answer preset)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(preset == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape and the close box answer No whatever the preset.
    box.setEscapeButton(QMessageBox::No);
    keepTitleWhole(box, title);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBoxPort::tell(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    keepTitleWhole(box, title);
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
