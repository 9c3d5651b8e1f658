/*
 * Shows the printout of a grid page by page in a modal dialog and starts the printing from there.
 * replan turns the grid and the print settings into a page plan, from which the page view, the
 * counter and the paging state are refreshed; applyZoom sets how many pages share the screen. Both
 * end by updating the counter and the buttons, as does each page step. Choices made in the page
 * setup are written into the caller's job and settings, so they outlast the dialog. The preview is
 * planned on A4, while printing builds a plan of its own for the chosen paper.
 */
#include "kit/preview_main.h"

#include "kit/grid_print_run.h"
#include "kit/preview_pages.h"
#include "kit/preview_pagesetup.h"
#include "kit/preview_printdlg.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The keys of the preview's button bar, by the object names of their buttons.
namespace PreviewKey {
const QString PreviousPage = QStringLiteral("previous");
const QString NextPage = QStringLiteral("next");
const QString Zoom = QStringLiteral("zoom");
const QString Print = QStringLiteral("print");
const QString PageSetup = QStringLiteral("pageSetup");
const QString Close = QStringLiteral("close");
} // namespace PreviewKey

} // namespace

// Texts, messages, job, grid and settings are held by reference and have to outlive the dialog;
// job and settings are also written to.
Preview_Main::Preview_Main(const DialogTexts &texts, MessagePort &messages, PrintJob &job,
                           const QAbstractItemModel &grid, PrintSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_messages(messages)
    , m_job(job)
    , m_grid(grid)
    , m_settings(settings)
{
    setObjectName(u"Preview_Main"_s);
    setWindowTitle(texts.text(u"layout"_s, 32));
    setModal(true);

    auto *bar = new QWidget(this);
    bar->setObjectName(u"buttonBar"_s);
    // A plain child widget does not fill its own background by default, so without this the grey
    // set below would not show.
    bar->setAutoFillBackground(true);
    QPalette grey = bar->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    bar->setPalette(grey);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 3, 6, 3);
    m_previous = addButton(PreviewKey::PreviousPage, 27, u"LEFT.BMP"_s);
    m_next = addButton(PreviewKey::NextPage, 26, u"RIGHT.BMP"_s);
    m_zoom = addButton(PreviewKey::Zoom, 28, u"ZOOM.BMP"_s);
    m_print = addButton(PreviewKey::Print, 29, u"PRINT.BMP"_s);
    m_setup = addButton(PreviewKey::PageSetup, 30, u"SETUP.BMP"_s);
    m_close = addButton(PreviewKey::Close, 31, QString());
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(u"pageCount"_s);
    m_pageCount->setMinimumWidth(140);
    m_pageCount->setAlignment(Qt::AlignCenter);
    // addButton creates the buttons without a parent; adding them to this layout makes them
    // children of the bar, which then deletes them.
    for (QPushButton *b : {m_previous, m_next, m_zoom, m_print, m_setup})
        barLayout->addWidget(b);
    barLayout->addStretch();
    barLayout->addWidget(m_pageCount);
    barLayout->addStretch();
    barLayout->addWidget(m_close);

    connect(m_previous, &QPushButton::clicked, this, &Preview_Main::previousPage);
    connect(m_next, &QPushButton::clicked, this, &Preview_Main::nextPage);
    connect(m_zoom, &QPushButton::clicked, this, &Preview_Main::switchZoom);
    connect(m_print, &QPushButton::clicked, this, &Preview_Main::openPrintDialog);
    connect(m_setup, &QPushButton::clicked, this, &Preview_Main::openPageSetup);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"previewArea"_s);
    m_scroll->setAccessibleName(texts.text(u"layout"_s, 32));
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_pages = new PreviewPages;
    m_scroll->setWidget(m_pages);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(bar);
    main->addWidget(m_scroll, 1);

    // The plan comes before the zoom, because applyZoom clamps the paging against the page count
    // that replan sets. An invalid zoom index in the job is replaced first, since applyZoom would
    // ignore it and leave the view without a zoom.
    replan();
    m_zoomIndex = PreviewZoom::isValid(job.zoomIndex) ? job.zoomIndex : PrintJob::DefaultZoomIndex;
    applyZoom(m_zoomIndex);
    // Together with the autoDefault of addButton this means that Enter, pressed right after
    // opening, closes the preview.
    m_close->setFocus();
}

Preview_Main::~Preview_Main() = default;

QPushButton *Preview_Main::addButton(const QString &name, int layoutEntry, const QString &picture)
{
    auto *button = new QPushButton(m_texts.text(u"layout"_s, layoutEntry));
    button->setObjectName(name);
    button->setAccessibleName(button->text());
    button->setToolTip(button->text());
    button->setAutoDefault(true); // Enter presses the button that has the focus
    // Pictures beside the working directory, as the installation places them;
    // a missing one leaves the button without a picture.
    if (!picture.isEmpty()) {
        const QString file = LegacyPath::resolve(u"VQ_INIT\\pictures\\"_s + picture);
        if (QFileInfo::exists(file))
            button->setIcon(QIcon(file));
    }
    return button;
}

void Preview_Main::placeIn(const QRect &area)
{
    // Nine tenths of the area, centred: an area of 1000 by 800 at the origin gives a dialog of 900
    // by 720 at (49, 39), as QRect puts the centre at (499, 399).
    const QSize size(area.width() * 9 / 10, area.height() * 9 / 10);
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void Preview_Main::replan()
{
    // The assignment frees the former plan, to which m_pages was given a plain pointer. setPlan
    // has to follow before the pages are drawn again.
    m_plan = std::make_unique<PagePlan>(PagePlan::build(m_grid, m_settings, PrintOutput::A4Twips));
    // The page count follows every change of the settings.
    m_job.pageCount = m_plan->pageCount();
    m_paging.pageCount = m_plan->pageCount();
    // New margins or a turned page can leave fewer pages than the number now current, so the
    // position is clamped before it is passed to the view.
    m_paging.clamp();
    m_pages->setPlan(&m_grid, m_plan.get());
    m_pages->setCurrentPage(m_paging.current);
    updatePageCount();
    updateButtons();
}

void Preview_Main::applyZoom(int zoomIndex)
{
    if (!PreviewZoom::isValid(zoomIndex))
        return;
    m_zoomIndex = zoomIndex;
    const PreviewZoom::Entry zoom = PreviewZoom::entry(zoomIndex);
    // Modes other than SeveralPages count as one page per screen. The paging is clamped again
    // because the step between screens may have changed.
    m_paging.perScreen = zoom.mode == PreviewZoom::Mode::SeveralPages ? zoom.pagesPerScreen() : 1;
    m_paging.clamp();
    m_pages->setFitArea(m_scroll->viewport()->size());
    m_pages->setZoom(zoom);
    m_pages->setCurrentPage(m_paging.current);
    updatePageCount();
    updateButtons();
}

void Preview_Main::previousPage()
{
    // The page keys call this method directly, so the greyed button does not guard the first page;
    // this check does. nextPage does the same at the end.
    if (!m_paging.canGoBack())
        return;
    m_paging.back();
    m_pages->setCurrentPage(m_paging.current);
    // A zoomed page may have been scrolled down; the new one is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
    updatePageCount();
    updateButtons();
}

void Preview_Main::nextPage()
{
    if (!m_paging.canGoForward())
        return;
    m_paging.forward();
    m_pages->setCurrentPage(m_paging.current);
    m_scroll->verticalScrollBar()->setValue(0);
    updatePageCount();
    updateButtons();
}

void Preview_Main::switchZoom()
{
    // Between the chosen view and 100 %: the view zoomed in and out.
    if (m_zoomIndex != PreviewZoom::HundredPercent) {
        m_zoomBefore = m_zoomIndex;
        applyZoom(PreviewZoom::HundredPercent);
    } else {
        // A negative m_zoomBefore means that no other view has been left yet, as when the preview
        // opened at 100 %; the whole page is shown then.
        applyZoom(m_zoomBefore >= 0 ? m_zoomBefore : PreviewZoom::WholePage);
    }
}

void Preview_Main::openPageSetup()
{
    Preview_pagesetup setup(m_texts, m_messages, m_settings.margins, m_settings.orientation,
                            m_zoomIndex, PrintOutput::A4Twips, this);
    // Cancelling leaves the zoom, the margins and the plan as they were.
    if (execDialog(setup) != QDialog::Accepted)
        return;
    applyZoom(setup.zoomIndex());
    m_job.zoomIndex = setup.zoomIndex();
    m_settings.margins = setup.margins();
    m_settings.orientation = setup.orientation();
    // The settings feed the next plan, the job carries the choice back to the caller; both have to
    // hold the same values.
    m_job.margins = m_settings.margins;
    m_job.orientation = m_settings.orientation;
    replan();
    // Applied once more because the new plan may have turned the page, and the view has to be
    // fitted to it.
    applyZoom(m_zoomIndex);
}

void Preview_Main::openPrintDialog()
{
    Preview_PrintDlg dialog(m_texts, this);
    // The page setup can be opened from within the print dialog and changes m_settings, which is
    // why applied() reads them only after the dialog was accepted.
    dialog.onPageSetup = [this] { openPageSetup(); };
    if (!m_job.pdfFile.isEmpty()) {
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.printer().setOutputFileName(m_job.pdfFile);
    }
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    const PrintSettings chosen = dialog.applied(m_settings);
    QPrinter &printer = dialog.printer();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        m_job.pdfFile = printer.outputFileName();
    QSize paper = PrintOutput::A4Twips;
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid()) {
        const QSizeF points = printer.pageLayout().pageSize().size(QPageSize::Point);
        if (points.width() > 0 && points.height() > 0)
            paper = QSize(qRound(points.width() * 20), qRound(points.height() * 20));
    }
    // A separate plan, because the paper and the chosen settings can differ from those of the
    // preview; m_plan stays untouched while the pages still show it.
    const PagePlan plan = PagePlan::build(m_grid, chosen, paper);
    GridPrintRun::print(printer, m_grid, plan, plan.pagesToPrint(chosen, m_paging.current), m_texts,
                        m_messages, this);
    // The preview closes after the print call, whereas a cancelled print dialog returns to it.
    accept();
}

QString Preview_Main::pageCountText() const
{
    // "Seite %1 von %2" where the texts have it, else the bare form.
    const QString text = m_texts.text(u"layout"_s, 93);
    // Both markers are required, since arg() cannot place a number in a text without one and the
    // counter would lose a part.
    if (text.contains(u"%1"_s) && text.contains(u"%2"_s))
        return text.arg(m_paging.current).arg(m_paging.pageCount);
    return m_texts.text(u"layout"_s, 35) + u" "_s + QString::number(m_paging.current) + u" of "_s +
           QString::number(m_paging.pageCount);
}

void Preview_Main::updatePageCount()
{
    m_pageCount->setText(pageCountText());
    m_pageCount->setAccessibleName(m_pageCount->text());
}

void Preview_Main::updateButtons()
{
    m_previous->setEnabled(m_paging.canGoBack());
    m_next->setEnabled(m_paging.canGoForward());
}

void Preview_Main::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The view gets the viewport's new size on each resize, so that fitted pages follow the window
    // while the zoom index stays the same.
    m_pages->setFitArea(m_scroll->viewport()->size());
}

void Preview_Main::keyPressEvent(QKeyEvent *event)
{
    // Key presses arrive here only when the focused widget leaves them unhandled, as the buttons
    // do with the page keys. All others go on to QDialog, which closes on Escape.
    if (event->key() == Qt::Key_PageDown) {
        nextPage();
        return;
    }
    if (event->key() == Qt::Key_PageUp) {
        previousPage();
        return;
    }
    QDialog::keyPressEvent(event);
}
