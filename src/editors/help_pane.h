#pragma once

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QTextBrowser;

// The help pane VARENO_INFO right of the settings editors: one rich-text box
// showing the help page of the editor or of the grid row the user is in.
class HelpPane : public QWidget
{
    Q_OBJECT

public:
    explicit HelpPane(QWidget *parent = nullptr);

    // The pane's sub-window in the area, created (and placed) when missing.
    static HelpPane *open(QMdiArea *area);
    // The pane of the area if it is open; null otherwise.
    static HelpPane *find(QMdiArea *area);
    static void close(QMdiArea *area);

    // Places the pane's window right of the editors: left 10500 twips, top 0,
    // the area's height and the rest of its width.
    static void place(QMdiSubWindow *window, QMdiArea *area);

    // Loads a page file (local path) as rich text; a missing or unreadable
    // file leaves the box as it was. Gives whether the page was loaded.
    bool openHelpPage(const QString &localPath);
    void clearPage();

    QTextBrowser *box() const { return m_rtf; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextBrowser *m_rtf;
};
