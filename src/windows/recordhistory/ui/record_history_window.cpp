/*
 * Lists the changes of one record in a grid and prints that grid. open() looks up a request by its
 * number; the constructor builds the widgets and calls load(), which reads the journal, declares
 * the columns and fills the grid. The line list, the declaration and the print settings are
 * members because the grid's columns, later resizes and the print source go on using them after
 * the call that set them.
 */
#include "windows/recordhistory/ui/record_history_window.h"

#include "calcconfig/config_state.h"
#include "grid/editor_grid_fill.h"
#include "grid/grid_model.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "kit/child_window.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "print/print_sources.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/twips.h"
#include "windows/recordhistory/record_history_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RecordHistoryWindow::RecordHistoryWindow(WindowContext &context,
                                         const RecordHistoryRequest &request, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_request(request)
    , m_lines(std::make_shared<QList<RecordHistory::Line>>())
    , m_note(new QLabel(this))
    , m_grid(new GridView(this))
    , m_print(new QPushButton(this))
    , m_close(new QPushButton(this))
{
    const auto text = [&context](MessageTexts::Entry e) {
        return MessageTexts::text(context.texts, e);
    };
    setObjectName(u"RecordHistory"_s);
    const QString title =
        text(MessageTexts::RecordHistoryTitle)
            .arg(request.key, request.tableShown.isEmpty() ? request.table : request.tableShown);
    setWindowTitle(title);

    m_note->setObjectName(u"note"_s);
    m_note->setWordWrap(true);
    m_note->setText(text(MessageTexts::HistoryNoChanges));
    m_note->hide();

    m_grid->setObjectName(u"gridHistory"_s);
    m_grid->setAccessibleName(title);
    m_grid->setRowHeadersVisible(false);
    m_grid->setEnterMove(GridView::EnterMove::Down);

    m_print->setObjectName(u"print"_s);
    m_print->setText(text(MessageTexts::HistoryPrintKey));
    m_print->setToolTip(text(MessageTexts::PrintPreviewKey));
    m_print->setVisible(context.host.canPrint());
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (const PrintSource source = printSource(); source.isValid())
            m_context.host.print(source);
    });
    m_close->setObjectName(u"close"_s);
    m_close->setText(text(MessageTexts::HistoryCloseKey));
    connect(m_close, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });

    auto *keys = new QHBoxLayout;
    keys->addWidget(m_print);
    keys->addStretch(1);
    keys->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_grid, 1);
    layout->addLayout(keys);

    // Comes last: load() writes to the note and the grid, which must be set up by then. A message
    // about an unreadable journal therefore appears before the window is shown.
    load();
}

void RecordHistoryWindow::load()
{
    RecordHistory::Record record;
    record.table = m_request.table;
    record.rowId = m_request.rowId;
    for (const RecordHistoryRequest::Field &f : m_request.fields)
        record.headings.insert(f.name, f.heading);
    JournalShown::Texts texts;
    texts.recordAdded = MessageTexts::text(m_context.texts, MessageTexts::HistoryRecordAdded);
    texts.recordDeleted = MessageTexts::text(m_context.texts, MessageTexts::HistoryRecordDeleted);
    texts.run = MessageTexts::text(m_context.texts, MessageTexts::HistoryRun);
    // Only the first character counts; an empty setting falls back to the comma.
    const QString &decimals = m_context.config.calc.Dezimaltrennung;
    QString error;
    *m_lines = RecordHistory::linesOf(m_context.paths, record, texts,
                                      decimals.isEmpty() ? QChar(u',') : decimals.at(0), error);
    // An error does not end the load: lines read before it are still listed.
    if (!error.isEmpty())
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::JournalNotRead) +
                                    u"\n"_s + error,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    m_note->setVisible(m_lines->isEmpty());
    m_declaration = RecordHistory::grid(m_lines, m_context.texts);
    // Redrawing stays off while model, row height and column widths change, so that no half-filled
    // state is painted; the call with true must follow on every path.
    m_grid->setRedraw(false);
    EditorGridFill::fill(*m_grid->gridModel(), m_declaration,
                         {m_context.config.layout.Schriftgroesse, m_context.look.BaseColor});
    m_grid->fitRowHeight();
    m_grid->setColumnShares(m_declaration.shareMarginTwips, m_declaration.columnShares);
    m_grid->setRedraw(true);
    // Cells count from 1; an empty list has no cell to activate.
    if (!m_lines->isEmpty())
        m_grid->setActiveCell(1, 1);
}

void RecordHistoryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Shares are fractions of the width, so the column widths must be worked out again after each
    // change of size.
    m_grid->setColumnShares(m_declaration.shareMarginTwips, m_declaration.columnShares);
}

PrintSource RecordHistoryWindow::printSource() const
{
    // Assigning fresh settings drops the widths of the last print; otherwise the append below
    // would add to them.
    m_printSettings = EditorPrint::settingsFor(RecordHistory::PrintSource, windowTitle(),
                                               m_context.config, m_context.look, m_request.table);
    m_printSettings.rowHeaders = false;
    for (int c = 0; c < m_grid->gridModel()->columnCount(); ++c)
        m_printSettings.columnWidthsTwips.append(Twips::fromPixels(m_grid->columnWidth(c)));
    // The source points at the grid's model and at a member of this window, so it is valid only
    // while the window lives and until the next call rewrites the settings.
    return PrintSource{RecordHistory::PrintSource.key, m_grid->gridModel(), &m_printSettings};
}

QWidget *RecordHistoryWindow::open(QMdiArea *area, WindowContext &context, int number)
{
    const std::optional<RecordHistoryRequest> request = RecordHistoryRequests::find(number);
    if (!request)
        return nullptr;
    auto *window = new RecordHistoryWindow(context, *request);
    QMdiSubWindow *frame = area->addSubWindow(window);
    // Closing the frame deletes it, and with it the window it holds as its child.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(window->windowTitle());
    // Most of the workspace, in its middle, above the window it came from.
    const QSize room = area->viewport()->size();
    // A workspace of 1500 by 900 pixels gives 1200 by 600, unless the minimum of 9000 by 4000
    // twips is larger.
    frame->resize(qMax(Twips::toPixels(9000), room.width() * 4 / 5),
                  qMax(Twips::toPixels(4000), room.height() * 2 / 3));
    ChildWindow::centre(frame);
    frame->show();
    window->m_grid->setFocus();
    return window;
}
