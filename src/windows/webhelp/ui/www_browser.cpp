/*
 * Shows local help pages in a text browser and hands web addresses to the desktop. The start page,
 * typed or chosen addresses, clicked links and the Home and Search keys all pass through navigate,
 * which turns the text into a URL with addressOf and picks its destination with targetOf. Back,
 * Forward and Refresh go straight to the text browser's own history. Titles are brought up to date
 * by showLocation, called when the source changes, when the short timer ticks and when Stop is
 * pressed.
 */
#include "windows/webhelp/ui/www_browser.h"

#include "grid/window_look.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/data_paths.h"
#include "store/message_texts.h"
#include "store/twips.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The browser's toolbar keys, which are also their buttons' object names.
namespace BrowserKey {
const QString Back = QStringLiteral("Back");
const QString Forward = QStringLiteral("Forward");
const QString Stop = QStringLiteral("Stop");
const QString Refresh = QStringLiteral("Refresh");
const QString Home = QStringLiteral("Home");
const QString Search = QStringLiteral("Search");
} // namespace BrowserKey

} // namespace

WwwBrowser::WwwBrowser(WindowContext &context, const QUrl &start, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_home(start)
{
    const auto text = [&context](MessageTexts::Entry e) {
        return MessageTexts::text(context.texts, e);
    };
    setObjectName(u"wwwBrowser"_s);
    setWindowTitle(text(MessageTexts::BrowserTitle));
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(u"tbToolBar"_s);
    tbToolBar->setAccessibleName(text(MessageTexts::BrowserTitle));
    struct Key
    {
        QString key;
        QString tip;
        QStyle::StandardPixmap picture;
        QKeySequence shortcut;
    };
    const QList<Key> keys{
        {BrowserKey::Back, text(MessageTexts::BrowserBack), QStyle::SP_ArrowBack,
         QKeySequence(Qt::ALT | Qt::Key_Left)},
        {BrowserKey::Forward, text(MessageTexts::BrowserForward), QStyle::SP_ArrowForward,
         QKeySequence(Qt::ALT | Qt::Key_Right)},
        {BrowserKey::Stop, text(MessageTexts::CancelCaption), QStyle::SP_BrowserStop,
         QKeySequence(Qt::CTRL | Qt::Key_Period)},
        {BrowserKey::Refresh, text(MessageTexts::BrowserReload), QStyle::SP_BrowserReload,
         QKeySequence(Qt::Key_F5)},
        {BrowserKey::Home, text(MessageTexts::BrowserHome), QStyle::SP_DirHomeIcon,
         QKeySequence(Qt::ALT | Qt::Key_Home)},
        {BrowserKey::Search, text(MessageTexts::HelpContents), QStyle::SP_FileDialogContentsView,
         QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    for (const Key &k : keys) {
        QAction *action = tbToolBar->addAction(style()->standardIcon(k.picture), k.tip);
        action->setObjectName(k.key);
        action->setShortcut(k.shortcut);
        // Answers only while the focus is inside this window. With a wider context, two open
        // browsers would both claim Alt+Left, and Qt would treat the shortcut as ambiguous and
        // trigger neither action.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setToolTip(k.tip + u" ("_s + k.shortcut.toString(QKeySequence::NativeText) + u')');
        addAction(action); // answered anywhere in the window
        // The key is captured by value, because k belongs to a list that is gone once the
        // constructor returns.
        connect(action, &QAction::triggered, this,
                [this, key = k.key] { tbToolBar_ButtonClick(key); });
    }
    lblAddress = new QLabel(text(MessageTexts::BrowserAddress) + u':', this);
    cboAddress = new QComboBox(this);
    cboAddress->setObjectName(u"cboAddress"_s);
    cboAddress->setEditable(true);
    // The box adds no entries by itself; navigate does, with the completed URL in place of the raw
    // typed text and without duplicates.
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setAccessibleName(text(MessageTexts::BrowserAddress));
    cboAddress->lineEdit()->setAccessibleName(text(MessageTexts::BrowserAddress));
    lblAddress->setBuddy(cboAddress);
    brwWebBrowser = new QTextBrowser(this);
    brwWebBrowser->setObjectName(u"brwWebBrowser"_s);
    // Keeps the text browser from following links itself. A click only raises anchorClicked, so a
    // link goes through the same choice of destination as a typed address.
    brwWebBrowser->setOpenLinks(false);
    brwWebBrowser->setAccessibleName(text(MessageTexts::BrowserPageName));
    timTimer = new QTimer(this);
    timTimer->setInterval(5);

    connect(timTimer, &QTimer::timeout, this, &WwwBrowser::timTimer_Timer);
    connect(cboAddress, &QComboBox::textActivated, this, &WwwBrowser::navigate);
    connect(cboAddress->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { navigate(cboAddress->currentText()); });
    connect(brwWebBrowser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &link) { navigate(link.toString()); });
    connect(brwWebBrowser, &QTextBrowser::sourceChanged, this, &WwwBrowser::showLocation);

    auto *address = new QVBoxLayout;
    address->setSpacing(Twips::toPixels(15));
    address->addWidget(lblAddress);
    address->addWidget(cboAddress);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips::toPixels(50), 0, Twips::toPixels(50), Twips::toPixels(50));
    layout->addWidget(tbToolBar);
    layout->addLayout(address);
    layout->addWidget(brwWebBrowser, 1);

    // Runs last, since navigate uses the address box, the timer and the browser created above.
    // With an empty start address the window opens without a page.
    if (!m_home.isEmpty())
        navigate(m_home.toString());
}

WwwBrowser *WwwBrowser::open(QMdiArea *area, WindowContext &context)
{
    // The help page asked for, else the installed help contents or the help
    // address the installation names.
    const QString asked = context.host.requestedHelpPage();
    // The file name is appended as it stands, so HelpBaseAddress has to end with its separator.
    const QUrl start(asked.isEmpty() ? context.paths.HelpBaseAddress + u"index.html"_s : asked);
    auto *window = new WwwBrowser(context, start);
    QMdiSubWindow *child = area->addSubWindow(window);
    // Closing the child deletes it together with the browser inside it, so the returned pointer is
    // good only until then.
    child->setAttribute(Qt::WA_DeleteOnClose);
    // Three quarters of the visible area each way: 1200 by 800 gives 900 by 600.
    child->resize(area->viewport()->size() * 3 / 4);
    child->show();
    // The keyboard starts in the page, which Tab leaves for the address.
    window->brwWebBrowser->setFocus();
    return window;
}

// Decides by the scheme alone, without looking whether the page exists. Anything not listed, such
// as "mailto:", is refused, and so is an invalid URL. A URL without a scheme counts as local.
WwwBrowser::Target WwwBrowser::targetOf(const QUrl &url)
{
    if (!url.isValid())
        return Target::Refused;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"file" || scheme == u"qrc" || scheme.isEmpty())
        return Target::Window;
    if (scheme == u"http" || scheme == u"https")
        return Target::Desktop;
    return Target::Refused;
}

QUrl WwwBrowser::addressOf(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (QFileInfo(text).isAbsolute())
        return QUrl::fromLocalFile(text);
    const QUrl url(text);
    if (url.scheme().isEmpty() || url.scheme().size() == 1) // "c:" is a drive, not a scheme
        return QUrl(u"https://"_s + text);
    return url;
}

// Blank input returns before anything changes. Any other address is entered in the box before its
// destination is chosen, so one that is refused or handed to the desktop is shown there too, while
// the page in the window stays as it was.
void WwwBrowser::navigate(const QString &address)
{
    const QUrl url = addressOf(address);
    if (url.isEmpty())
        return;
    if (cboAddress->findText(url.toString()) < 0)
        cboAddress->addItem(url.toString());
    cboAddress->setCurrentText(url.toString());
    switch (targetOf(url)) {
    case Target::Window:
        // Started before the page is set, so that a tick follows and refreshes the titles even if
        // the source is the same as before and sourceChanged is not raised.
        timTimer->start();
        brwWebBrowser->setSource(url);
        break;
    case Target::Desktop:
        // Recorded before the call and whatever its result: the list tells what was handed over,
        // not what the desktop opened.
        handedOut.append(url);
        QDesktopServices::openUrl(url);
        break;
    case Target::Refused:
        break;
    }
}

// Expects one of the BrowserKey texts; an unknown key does no more than start the timer. Home and
// Search both lead to the address the window was opened with.
void WwwBrowser::tbToolBar_ButtonClick(const QString &key)
{
    timTimer->start();
    if (key == BrowserKey::Back)
        brwWebBrowser->backward();
    else if (key == BrowserKey::Forward)
        brwWebBrowser->forward();
    else if (key == BrowserKey::Refresh)
        brwWebBrowser->reload();
    else if (key == BrowserKey::Home || key == BrowserKey::Search)
        navigate(m_home.toString()); // the help contents lists every page
    else if (key == BrowserKey::Stop) {
        // Ends the tick started at the top of this method and refreshes the titles now instead.
        timTimer->stop();
        showLocation();
    }
}

// The timer repeats by nature; stopping it here makes each start give a single tick.
void WwwBrowser::timTimer_Timer()
{
    // Local pages load at once: the browser is never busy past one tick.
    timTimer->stop();
    showLocation();
}

// Names the page by its document title, else by its file name, such as "index.html". The window
// title becomes the browser's title, " | " and that name, or the browser's title alone when there
// is neither.
void WwwBrowser::showLocation()
{
    const QString title = brwWebBrowser->documentTitle();
    const QString page = title.isEmpty() ? brwWebBrowser->source().fileName() : title;
    setWindowTitle(MessageTexts::text(m_context.texts, MessageTexts::BrowserTitle) +
                   (page.isEmpty() ? QString() : u" | "_s + page));
    brwWebBrowser->setAccessibleName(
        page.isEmpty() ? MessageTexts::text(m_context.texts, MessageTexts::BrowserPageName) : page);
    // While the constructor runs, open has not yet placed the window in the area, so there is no
    // child window to rename and the cast gives null.
    if (auto *child = qobject_cast<QMdiSubWindow *>(parentWidget()))
        child->setWindowTitle(windowTitle());
}
