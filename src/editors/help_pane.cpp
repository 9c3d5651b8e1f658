/*
 * Keeps one help window per MDI area, beside the settings editor, and shows RTF pages in it.
 * open() returns the pane found by find() or builds and places a new one; the page itself is
 * loaded separately with openHelpPage().
 */
#include "editors/help_pane.h"

#include "help/rtf_reader.h"
#include "store/twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

const QString PaneName = u"VARENO_INFO"_s;
// Equals the default widthTwips of SettingsEditor; if only one changes, the windows overlap or
// leave a gap.
constexpr int EditorWidthTwips = 10500;

} // namespace

HelpPane::HelpPane(QWidget *parent)
    : QWidget(parent)
    , m_rtf(new QTextBrowser(this))
{
    setObjectName(PaneName);
    setWindowTitle(u"VARENO-Info"_s);
    m_rtf->setObjectName(u"rtf"_s);
    m_rtf->setFrameShape(QFrame::NoFrame);
    // A click on a link must not make the browser replace the page.
    m_rtf->setOpenLinks(false);
    m_rtf->setAccessibleName(windowTitle());
}

HelpPane *HelpPane::find(QMdiArea *area)
{
    if (!area)
        return nullptr;
    const QList<QMdiSubWindow *> windows = area->subWindowList();
    for (QMdiSubWindow *window : windows) {
        // Recognised by widget type, not by name or title.
        if (auto *pane = qobject_cast<HelpPane *>(window->widget()))
            return pane;
    }
    return nullptr;
}

HelpPane *HelpPane::open(QMdiArea *area)
{
    if (HelpPane *pane = find(area))
        return pane;
    if (!area)
        return nullptr;
    auto *pane = new HelpPane;
    QMdiSubWindow *window = area->addSubWindow(pane);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(pane->windowTitle());
    place(window, area);
    window->show();
    return pane;
}

// Closes the surrounding sub-window, which deletes itself and the pane; pointers from open() are
// invalid afterwards.
void HelpPane::close(QMdiArea *area)
{
    if (HelpPane *pane = find(area)) {
        if (auto *window = qobject_cast<QMdiSubWindow *>(pane->parentWidget()))
            window->close();
    }
}

// Fills the area right of the editor. If the left edge is at 700 pixels, a viewport of 1000 gives
// a width of 300; one of 600 leaves the width unchanged, and the pane starts outside the visible
// part.
void HelpPane::place(QMdiSubWindow *window, QMdiArea *area)
{
    const QSize client = area->viewport()->size();
    const int left = Twips::toPixels(EditorWidthTwips);
    QRect geometry = window->geometry();
    geometry.moveTopLeft(QPoint(left, 0));
    if (client.height() > 0)
        geometry.setHeight(client.height());
    if (client.width() - left > 0)
        geometry.setWidth(client.width() - left);
    window->setGeometry(geometry);
}

bool HelpPane::openHelpPage(const QString &localPath)
{
    // Reads into the browser's existing document and passes on the reader's result.
    return RtfReader::readFile(localPath, *m_rtf->document());
}

void HelpPane::clearPage()
{
    m_rtf->clear();
}

void HelpPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box keeps a small margin on the left, as the layouts place it.
    const int margin = Twips::toPixels(50);
    // The margin is taken off on both sides; qMax keeps a very narrow pane from giving a negative
    // width.
    m_rtf->setGeometry(margin, 0, qMax(0, width() - 2 * margin), height());
}
