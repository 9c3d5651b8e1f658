#pragma once

#include <QUrl>
#include <QWidget>

struct WindowContext;
class QComboBox;
class QLabel;
class QMdiArea;
class QTextBrowser;
class QTimer;
class QToolBar;

// The web browser window. Pages of the installed help (local files) are shown
// in the window; web addresses (http, https) are handed to the desktop's
// browser, since this program carries no web engine. Its toolbar walks back
// and forward, reloads, goes home (the help contents) and stops.
class WwwBrowser : public QWidget
{
    Q_OBJECT

public:
    WwwBrowser(WindowContext &context, const QUrl &start, QWidget *parent = nullptr);
    static WwwBrowser *open(QMdiArea *area, WindowContext &context);

    // Where a typed or chosen address goes.
    enum class Target { Window, Desktop, Refused };
    static Target targetOf(const QUrl &url);
    // A typed address as a URL: a local path or a "file:" address is a file, a
    // name without a scheme a web address.
    static QUrl addressOf(const QString &typed);

    void navigate(const QString &address);
    void tbToolBar_ButtonClick(const QString &key);

    QToolBar *tbToolBar = nullptr;
    QLabel *lblAddress = nullptr;
    QComboBox *cboAddress = nullptr;
    QTextBrowser *brwWebBrowser = nullptr;
    QTimer *timTimer = nullptr;

    // The addresses last handed to the desktop (tests read it).
    QList<QUrl> handedOut;

private:
    void timTimer_Timer();
    void showLocation();

    WindowContext &m_context;
    QUrl m_home;
};
