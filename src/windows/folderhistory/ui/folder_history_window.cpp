/*
 * Builds the folder history window and drives its model. The constructor sets up texts, grid and
 * signal connections before it opens the journal, so the first reset already updates counter and
 * undo key. open() places the window in the MDI area, selects the first row and puts the count off
 * to the event loop. Filters go from the fields through applyFilters to the model. undoRun works
 * on a second thread with its own connection and reloads the model afterwards. Menus are locked in
 * open() and released in closeEvent.
 */
#include "windows/folderhistory/ui/folder_history_window.h"

#include "calcconfig/config_state.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "kit/cell_delegate.h"
#include "kit/child_window.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "masterdata/database_schema.h"
#include "masterdata/journal_context.h"
#include "masterdata/master_table_model.h"
#include "store/data_paths.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/twips.h"
#include "windows/folderhistory/folder_history_filter.h"
#include "windows/folderhistory/folder_history_model.h"
#include "windows/folderhistory/folder_run_undo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// At most this many values the run left are named in the message; the
// rest are counted.
constexpr int NamedAtMost = 30;

// The name of the active data folder ("VQ_FIRM01").
QString folderName(const DataPaths &paths)
{
    // Both kinds of slash separate, and empty parts are skipped, so a path ending in a separator
    // still gives the folder's name.
    const QStringList parts =
        QString(paths.FirmFolder).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace

FolderHistoryWindow::FolderHistoryWindow(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_model(new FolderHistoryModel(this))
    , m_table(new QComboBox(this))
    , m_key(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_since(new QLineEdit(this))
    , m_apply(new QPushButton(this))
    , m_grid(new GridView(this))
    , m_counter(new QLabel(this))
    , m_undoRun(new QPushButton(this))
    , m_close(new QPushButton(this))
{
    const auto text = [&context](MessageTexts::Entry e) {
        return MessageTexts::text(context.texts, e);
    };
    setObjectName(u"FolderHistory"_s);
    setWindowTitle(text(MessageTexts::FolderHistoryTitle).arg(folderName(context.paths)));

    FolderHistoryModel::Texts texts;
    // The order must be that of FolderHistoryModel::Column, because headerData uses the column
    // number as the index into this list. A new column needs its text at the same place here.
    for (const MessageTexts::Entry e :
         {MessageTexts::HistoryWhen, MessageTexts::HistoryWho, MessageTexts::HistoryTable,
          MessageTexts::HistoryKey, MessageTexts::HistoryField, MessageTexts::HistoryOldValue,
          MessageTexts::HistoryNewValue, MessageTexts::HistoryWhere})
        texts.headings.append(text(e));
    texts.recordAdded = text(MessageTexts::HistoryRecordAdded);
    texts.recordDeleted = text(MessageTexts::HistoryRecordDeleted);
    texts.run = text(MessageTexts::HistoryRun);
    m_model->setTexts(texts);
    m_model->setDecimal(decimal());
    m_model->setBackground(context.look.BaseColor);
    // Fields are named as the master table windows head them.
    QHash<QString, QHash<QString, QString>> headings;
    // Keyed by table.name and then by field, since the model looks the headings up by the table
    // name in each entry.
    for (const TableSchema &table : DatabaseSchema::tables()) {
        const QStringList labels = MasterTableModel::labelsFor(context.config, table.labelTable);
        for (const MasterColumn &c : MasterTableModel::columnsFor(table, labels))
            headings[table.name].insert(c.field, c.heading);
    }
    m_model->setHeadings(headings);

    // The filters in one row above the list, each named by its label.
    auto *filters = new QHBoxLayout;
    // The buddy lets the shortcut in the label move the focus to its field. The accessible name is
    // the same caption without the & and the colon. The table box gets twice the stretch of a text
    // field.
    const auto addFilter = [this, filters](MessageTexts::Entry label, QWidget *field,
                                           const QString &name) {
        auto *caption = new QLabel(MessageTexts::text(m_context.texts, label), this);
        caption->setObjectName(name + u"Label"_s);
        caption->setBuddy(field);
        field->setObjectName(name);
        field->setAccessibleName(QString(caption->text()).remove(u'&').remove(u':'));
        filters->addWidget(caption);
        filters->addWidget(field, field == m_table ? 2 : 1);
    };
    // applyFilters reads an item's data and not its caption, so this first item can be worded
    // freely and still give an empty table name, which does not filter.
    m_table->addItem(text(MessageTexts::FilterAllTables), QString());
    for (const TableSchema &table : DatabaseSchema::tables())
        m_table->addItem(table.name, table.name);
    m_table->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addFilter(MessageTexts::FilterTable, m_table, u"table"_s);
    addFilter(MessageTexts::FilterKey, m_key, u"key"_s);
    addFilter(MessageTexts::FilterUser, m_user, u"user"_s);
    addFilter(MessageTexts::FilterSince, m_since, u"since"_s);
    // The form a date is typed in, shown on this morning.
    m_since->setPlaceholderText(QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u" 08:00"_s);
    // Wide enough for the longest accepted form, a date and time with seconds, plus a margin.
    m_since->setMinimumWidth(m_since->fontMetrics().horizontalAdvance(u"2026-01-31 08:00:00"_s) +
                             16);
    m_apply->setObjectName(u"filter"_s);
    m_apply->setText(text(MessageTexts::FilterApply));
    filters->addWidget(m_apply);
    connect(m_apply, &QPushButton::clicked, this, [this] { applyFilters(); });
    // Enter in a filter field filters at once.
    for (QLineEdit *field : {m_key, m_user, m_since})
        connect(field, &QLineEdit::returnPressed, this, [this] { applyFilters(); });

    m_grid->setObjectName(u"gridJournal"_s);
    m_grid->setAccessibleName(windowTitle());
    m_grid->setRowHeadersVisible(false);
    m_grid->setFont(GridConventions::font(context.config.layout.Schriftgroesse));
    // The view makes a new selection model when it gets its model, so the connection to
    // selectionModel() below has to come after this line.
    m_grid->setModel(m_model);
    for (int c = 0; c < FolderHistoryModel::ColumnCount; ++c)
        m_grid->cellDelegate()->setColumnType(c, CellType::staticText());
    m_grid->fitRowHeight();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { updateUndoKey(); });
    connect(m_model, &FolderHistoryModel::countChanged, this, [this] { updateCounter(); });
    connect(m_model, &FolderHistoryModel::readFailed, this, [this](const QString &reason) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::JournalNotRead) +
                                    u"\n"_s + reason,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    });
    // A reset drops the grid's current row without a currentRowChanged signal, so the undo key has
    // to be updated here along with the counter.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        updateCounter();
        updateUndoKey();
    });

    m_counter->setObjectName(u"counter"_s);
    m_undoRun->setObjectName(u"undoRun"_s);
    m_undoRun->setText(text(MessageTexts::UndoRunKey));
    connect(m_undoRun, &QPushButton::clicked, this, [this] { undoRun(); });
    m_close->setObjectName(u"close"_s);
    m_close->setText(text(MessageTexts::HistoryCloseKey));
    connect(m_close, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });

    auto *keys = new QHBoxLayout;
    keys->addWidget(m_counter);
    keys->addStretch(1);
    keys->addWidget(m_undoRun);
    keys->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addLayout(keys);

    // A journal that cannot be opened is told but does not stop the window, which then shows an
    // empty list.
    if (const QString error = m_model->open(context.paths); !error.isEmpty())
        m_context.messages.tell(text(MessageTexts::JournalNotRead) + u"\n"_s + error,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    updateCounter();
    updateUndoKey();
}

FolderHistoryWindow::~FolderHistoryWindow()
{
    // The model closes as the window's child, after the window is gone; what
    // it signals then must not reach the window.
    m_model->disconnect(this);
    m_grid->selectionModel()->disconnect(this);
}

QChar FolderHistoryWindow::decimal() const
{
    const QString &decimals = m_context.config.calc.Dezimaltrennung;
    // The first character of the setting counts. An empty setting gives a comma, as at(0) needs at
    // least one character.
    return decimals.isEmpty() ? QChar(u',') : decimals.at(0);
}

QWidget *FolderHistoryWindow::open(QMdiArea *area, WindowContext &context)
{
    // The matching lockMenus(false) is in closeEvent, so the window has to end through a close
    // event for the two calls to pair up.
    context.host.lockMenus(true);
    auto *window = new FolderHistoryWindow(context);
    QMdiSubWindow *frame = area->addSubWindow(window);
    // Closing the frame deletes it together with the window inside it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(window->windowTitle());
    frame->showMaximized();
    window->sizeColumns();
    // Making the first row current enables the undo key from the start if the newest entry belongs
    // to a run.
    if (window->m_model->rowCount() > 0)
        window->m_grid->setCurrentIndex(window->m_model->index(0, 0));
    window->m_grid->setFocus();
    // The count of a long journal follows once the first entries are on screen.
    QTimer::singleShot(0, window, [window] { window->m_model->entryCount(); });
    return window;
}

// Each column as wide as its heading and the entries it usually holds; the
// model is read in pages, so no column is measured over every entry. A
// longer text shows whole as the cell's tooltip.
void FolderHistoryWindow::sizeColumns()
{
    const QFontMetrics cells(m_grid->font());
    const QFontMetrics headings(m_grid->horizontalHeader()->font());
    const int character = cells.averageCharWidth();
    // Characters of each column, When measured on a time as shown.
    const int characters[FolderHistoryModel::ColumnCount] = {0, 20, 22, 12, 20, 22, 22, 18};
    // The character list above follows the order of Column; its 0 for When is not used. With an
    // average character of 7 pixels, Who gets 20 * 7 + 12 = 152 pixels, or the width of its
    // heading plus 24 if that is more.
    for (int c = 0; c < FolderHistoryModel::ColumnCount; ++c) {
        const int entries = c == FolderHistoryModel::When
                                ? cells.horizontalAdvance(u"0000-00-00 00:00:00"_s)
                                : characters[c] * character;
        const int heading = headings.horizontalAdvance(
            m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        m_grid->setColumnWidth(c, qMax(entries + 12, heading + 24));
    }
}

bool FolderHistoryWindow::applyFilters()
{
    // Two kinds of nothing come back here: an empty optional means the text was refused, and the
    // list keeps its old filter; an invalid moment inside the optional means the field was empty,
    // and no start is set.
    const std::optional<QDateTime> since = FolderHistoryFilter::since(m_since->text());
    if (!since) {
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::SinceRefused).arg(m_since->text()),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Exclamation);
        m_since->setFocus();
        m_since->selectAll();
        return false;
    }
    FolderHistoryModel::Filter filter;
    filter.table = m_table->currentData().toString();
    filter.key = m_key->text().trimmed();
    filter.user = m_user->text().trimmed();
    filter.since = *since;
    // The model resets within this call, so the rows and the counter are already those of the new
    // filter when the first row is selected below.
    m_model->setFilter(filter);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // Runs once control is back in the event loop, so a long count does not hold up this call.
    // Tied to the window, the timer is dropped if the window goes first.
    QTimer::singleShot(0, this, [this] { m_model->entryCount(); });
    return true;
}

void FolderHistoryWindow::updateCounter()
{
    // entryCount() would start the count itself, so it is asked only when the count is known.
    // Until then the rows loaded so far are shown with a plus, as in "200+".
    const qint64 count = m_model->countKnown() ? m_model->entryCount() : m_model->rowCount();
    m_counter->setText(
        MessageTexts::text(m_context.texts, MessageTexts::HistoryEntryCount)
            .arg(QString::number(count) + (m_model->countKnown() ? QString() : u"+"_s)));
}

void FolderHistoryWindow::updateUndoKey()
{
    const int row = m_grid->currentIndex().row();
    // Without a current row the index gives -1 and the key stays off; it is also off for an entry
    // that belongs to no run.
    m_undoRun->setEnabled(row >= 0 && m_model->runOf(row).has_value());
}

void FolderHistoryWindow::undoRun()
{
    const auto text = [this](MessageTexts::Entry e) {
        return MessageTexts::text(m_context.texts, e);
    };
    const QString title = u"VARENO-Hinweis"_s;
    const int row = m_grid->currentIndex().row();
    // Fetched before the question is asked, so the run the user confirms is the run that is
    // undone, whatever the list shows later.
    const std::optional<qint64> run = row >= 0 ? m_model->runOf(row) : std::nullopt;
    if (!run) {
        m_context.messages.tell(text(MessageTexts::UndoRunNoRun), title,
                                MessagePort::Icon::Information);
        return;
    }
    // Yes writes into the records: No is the default.
    if (m_context.messages.ask(text(MessageTexts::UndoRunQuestion)
                                   .arg(m_model->whereOf(row), m_model->timeShownOf(row)),
                               title, MessagePort::Icon::Question,
                               MessagePort::Answer::No) != MessagePort::Answer::Yes)
        return;
    // The undo runs on a thread of its own, the window showing that it works
    // (after half a second) and taking no input meanwhile. It is one
    // transaction without a point to stop at, so it offers no cancel key.
    RunUndoOutcome outcome;
    {
        // The thread works on its own copies of the paths, the context and the run number. The
        // context is taken here, on the window's thread.
        const DataPaths paths = m_context.paths;
        const JournalContext context = JournalContext::current().withSource(u"FolderHistory"_s);
        const qint64 runId = *run;
        // The worker touches no widget and not the model, which belong to the window's thread. It
        // writes outcome through a reference, so outcome must outlive the thread and is not read
        // before wait() below has returned.
        std::unique_ptr<QThread> worker(QThread::create([&outcome, paths, runId, context] {
            outcome = FolderRunUndo::undo(paths, runId, context);
        }));
        // A range from 0 to 0 shows a busy bar without a percentage, as the undo reports no steps.
        QProgressDialog progress(QString(text(MessageTexts::UndoRunKey)).remove(u'&'), QString(), 0,
                                 0, this);
        progress.setObjectName(u"undoRunProgress"_s);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        progress.setCancelButton(nullptr);
        QEventLoop wait;
        // Connected before the start, so the signal cannot be missed. It is sent from the worker's
        // thread and therefore queued to this one: if the worker ends just before the loop begins,
        // the waiting quit still ends the loop.
        connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
        worker->start();
        // The loop keeps painting and timers going, which the progress dialog needs to appear,
        // while keys and mouse clicks are held back.
        if (!worker->isFinished())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        // finished is sent while the thread is still shutting down. Only after this wait is
        // outcome complete to read and the thread object free to be destroyed.
        worker->wait();
    }
    // The progress dialog ended with the block above, so it no longer covers the window when the
    // result is told.
    if (!outcome.ok) {
        m_context.messages.tell(text(MessageTexts::UndoFailed) + u"\n"_s + outcome.error.message,
                                title, MessagePort::Icon::Exclamation);
    } else {
        const QStringList left = FolderRunUndo::leftLines(outcome, m_context.texts, decimal());
        QString message =
            text(MessageTexts::RunUndone)
                .arg(QString::number(*run), QString::number(outcome.fieldsRestored),
                     QString::number(outcome.recordsRemoved), QString::number(left.size()));
        // With 42 values left, 30 are named and the closing line counts the other 12. The number
        // in the message's first part is the full 42.
        for (qsizetype i = 0; i < left.size() && i < NamedAtMost; ++i)
            message += u"\n"_s + left.at(i);
        if (left.size() > NamedAtMost)
            message += u"\n"_s + text(MessageTexts::HistoryMore).arg(left.size() - NamedAtMost);
        m_context.messages.tell(message, title, MessagePort::Icon::Information);
    }
    // The undo is an entry of the journal itself.
    m_model->reload();
    // After the reload a full first page leaves the count open again, so the counter goes back to
    // "200+" until the grid asks for more rows.
    updateCounter();
}

void FolderHistoryWindow::closeEvent(QCloseEvent *event)
{
    // A window can receive more than one close event; the flag keeps the menus from being released
    // a second time.
    if (!m_closed) {
        m_closed = true;
        // Closed here and not left to the destructor, because the frame is deleted later from the
        // event loop; the database connection is released at once.
        m_model->close();
        m_context.host.lockMenus(false);
    }
    event->accept();
}
