/*
 * Gathers the system information and shows it as read-only text in a child window of fixed size.
 * The static open does the gathering first, so a window is built only when there is something to
 * show; the constructor just lays out the lines it is given.
 */
#include "windows/sysinfo/ui/system_info_window.h"

#include "admin/system_information.h"
#include "grid/window_look.h"
#include "kit/child_window.h"
#include "kit/window_context.h"
#include "store/data_paths.h"
#include "store/message_port.h"
#include "store/twips.h"

#include <QFontDatabase>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SystemInfoWindow::SystemInfoWindow(const QStringList &lines, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"SysInfo"_s);
    setWindowTitle(u"System Info"_s);
    text = new QPlainTextEdit(this);
    text->setObjectName(u"text"_s);
    text->setReadOnly(true);
    // Each entry stays on one line; a long one is reached by scrolling sideways.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(lines.join(u'\n'));
    text->setAccessibleName(windowTitle());
    ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"ok"_s);
    connect(ok, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // In twips, 1440 to the inch: 9000 is 6.25 inches wide, 7000 about 4.86 high.
    setFixedSize(Twips::toPixels(9000), Twips::toPixels(7000));
    ChildWindow::setDefaultButton(this, ok);
}

SystemInfoWindow *SystemInfoWindow::open(QMdiArea *area, WindowContext &context)
{
    const std::optional<SystemInformation> info =
        GatherSystemInformation(context.paths, context.look.VersionText);
    if (!info) {
        context.messages.tell(u"Systeminformationen sind momentan nicht verfügbar"_s, QString(),
                              MessagePort::Icon::None);
        return nullptr;
    }
    auto *window = new SystemInfoWindow(info->lines());
    ChildWindow::addFixed(area, window);
    // With the focus on the key, the space bar closes the window at once.
    window->ok->setFocus();
    return window;
}
