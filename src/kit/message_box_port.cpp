#include "kit/message_box_port.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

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

void KeepTitleWhole(QMessageBox &box)
{
    auto *layout = qobject_cast<QGridLayout *>(box.layout());
    if (!layout)
        return;
    // The window manager draws the title in a font of its own, which Qt does
    // not know on every desktop: measured here in bold at no less than 10 pt,
    // the size most desktops give titles, beside the workspace's title font.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 10.0));
    const QFontMetrics metrics(titleFont);
    // The frame's icon and three buttons with their margins.
    const int frameButtons = 5 * metrics.height() + 48;
    const int width = metrics.horizontalAdvance(box.windowTitle()) + frameButtons;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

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
    KeepTitleWhole(box);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBoxPort::tell(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    KeepTitleWhole(box);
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
