#pragma once

#include "print/page_plan.h"
#include "print/preview_paging.h"

#include <QDialog>

#include <memory>

struct PrintJob;
struct PrintSettings;
class DialogTexts;
class MessagePort;
class PreviewPages;
class QAbstractItemModel;
class QLabel;
class QPushButton;
class QScrollArea;

// The print preview: a button bar (previous, next, zoom switch, print, page
// setup, the page count, close) above the pages of the source grid as its
// print settings lay them out. Opened modally by the print key; the print
// dialog's "print" closes it as well.
class Preview_Main : public QDialog
{
    Q_OBJECT

public:
    // The grid and its settings outlive the preview; the page setup changes
    // the settings' margins and orientation, and the job's zoom and page count.
    Preview_Main(const DialogTexts &texts, MessagePort &messages, PrintJob &job,
                 const QAbstractItemModel &grid, PrintSettings &settings,
                 QWidget *parent = nullptr);
    ~Preview_Main() override;

    // Sizes the window to 90 % of the area, centred in it.
    void placeIn(const QRect &area);

    void previousPage();
    void nextPage();
    void switchZoom();
    void openPrintDialog();
    void openPageSetup();
    // Applies an index of the zoom list; another index changes nothing.
    void applyZoom(int zoomIndex);
    // Lays the pages out again for the settings and updates the page count.
    void replan();

    int currentPage() const { return m_paging.current; }
    int pageCount() const { return m_paging.pageCount; }
    const PreviewPaging &paging() const { return m_paging; }
    PreviewPages *pages() const { return m_pages; }
    QString pageCountText() const;

    // The dialogs the preview opens are shown modally; tests replace how.
    std::function<int(QDialog &)> execDialog = [](QDialog &d) { return d.exec(); };

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updatePageCount();
    void updateButtons();
    QPushButton *addButton(const QString &name, int layoutEntry, const QString &picture);

    const DialogTexts &m_texts;
    MessagePort &m_messages;
    PrintJob &m_job;
    const QAbstractItemModel &m_grid;
    PrintSettings &m_settings;
    std::unique_ptr<PagePlan> m_plan;
    PreviewPaging m_paging;
    int m_zoomIndex = 4;
    int m_zoomBefore = -1; // the view the zoom switch returns to

    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_zoom = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_setup = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_pageCount = nullptr;
    QScrollArea *m_scroll = nullptr;
    PreviewPages *m_pages = nullptr;
};
