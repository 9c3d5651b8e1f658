/*
 * Shows and edits the master tables, one at a time, in a single window. openIn places the window
 * and calls showTable, which loads a slot into the model and fits search line, columns and counter
 * to it. Toolbar keys arrive in handleKey, which leaves the window, works on records, prints,
 * exports or loads another table. The window has two forms: full size with all keys, and a reduced
 * one below a settings editor. Before records are added, undone, redone or exported, an open cell
 * edit is ended by giving the grid the focus, so its text is written first.
 */
#include "windows/c300/ui/c300_stammdateneingabe.h"

#include "calcconfig/config_state.h"
#include "grid/cell_type.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "kit/cell_delegate.h"
#include "kit/editor_stores.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/leave_window.h"
#include "kit/master_data_pictures.h"
#include "kit/record_navigator.h"
#include "kit/table_search_bar.h"
#include "kit/toolbar_keys.h"
#include "kit/toolbar_shortcuts.h"
#include "kit/window_chain.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "masterdata/folder_databases.h"
#include "masterdata/master_table_model.h"
#include "masterdata/master_window_argument.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"
#include "windows/c300/c300_print.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The key is held by address, which a constexpr table can store. Separator rows have no address,
// so every loop over the table has to test key before it reads it.
struct TableKey
{
    const QString *key;
    const char16_t *image;
    const char16_t *table; // the table the key loads
    int slot;
};

// The table keys of the full toolbar, in groups; no key stands for a separator.
constexpr TableKey kTableKeys[] = {
    {&ToolbarKey::ShowInjectionMachines1, u"sprg1", u"Spritzgießmaschinen", 1},
    {&ToolbarKey::ShowInjectionMachines2, u"sprg2", u"Spritzgießmaschinen2", 2},
    {&ToolbarKey::ShowInjectionMachines3, u"sprg3", u"Spritzgießmaschinen3", 3},
    {&ToolbarKey::ShowPeripherals, u"peripherie", u"Peripherie", 4},
    {&ToolbarKey::ShowPeripheralAssignment, u"zuordnung", u"Zuordnung Peripherie-Maschine", 5},
    {nullptr, nullptr, nullptr, 0},
    {&ToolbarKey::ShowPlastics, u"kunst1", u"Kunststoffe", 6},
    {&ToolbarKey::ShowMasterbatch, u"mb", u"Masterbatch", 7},
    {&ToolbarKey::ShowAdditionalParts, u"zusatz", u"Zusatzteile", 8},
    {&ToolbarKey::ShowPackaging, u"verpackung", u"Verpackungskosten", 9},
    {nullptr, nullptr, nullptr, 0},
    {&ToolbarKey::ShowProductionCosts, u"fertigung", u"Fertigungskosten", 10},
    {&ToolbarKey::ShowProductionMachines, u"fertigung_m", u"Fertigung: Zusatzmaschinen", 12},
    {&ToolbarKey::ShowProductionStaff, u"fertigung_p", u"Fertigung: Personal", 13},
};

// One code for the chain lookup in handleKey, the chain keys of the toolbar and the journal; it
// has to be the code under which the window is registered.
constexpr auto Code = u"C300";

} // namespace

// Grid and model are taken from m_view, and members are initialised in the order of their
// declaration, so the class has to declare m_view before both.
C300_StammdatenEingabe::C300_StammdatenEingabe(WindowContext &context, int argument,
                                               QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_slot(MasterWindowArgument::slot(argument))
    , m_halfSize(MasterWindowArgument::halfSize(argument))
    , m_view(new MasterTableView(context, *this, {.gridName = u"grid1"_s, .searchLine = true}))
    , m_grid(m_view->grid())
    , m_model(m_view->model())
{
    setObjectName(u"C300_StammdatenEingabe"_s);
    // An unknown slot falls back to the first table; showTable would otherwise return at once and
    // openIn would leave the window empty.
    if (!DatabaseSchema::tableBySlot(m_slot))
        m_slot = 1;
    setWindowTitle(u"C300 "_s + context.texts.text(u"FTConfig"_s, 36));

    connect(m_view->toolbar(), &EditorToolbar::buttonClicked, this,
            [this](const QString &key) { handleKey(key); });
    connect(m_view, &MasterTableView::moveRequested, this, [this](RecordNavigator::Move m) {
        const int rows = m_model->rowCount();
        // Without a current cell this is -1: Previous then gives row 0, and so does Next when
        // there are rows. In an empty table both end in a row that moveTo ignores.
        const int current = m_grid->currentIndex().row();
        switch (m) {
        case RecordNavigator::Move::First:
            moveTo(0);
            break;
        case RecordNavigator::Move::Previous:
            moveTo(qMax(0, current - 1));
            break;
        case RecordNavigator::Move::Next:
            moveTo(qMin(rows - 1, current + 1));
            break;
        case RecordNavigator::Move::Last:
            // While the count is not known, rowCount() may cover only part of a long table. Asking
            // for the count first makes the last row the real last record.
            m_model->recordCount();
            moveTo(m_model->rowCount() - 1);
            break;
        }
    });

    m_grid->setSortingEnabled(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    connect(m_model, &MasterTableModel::recordCountChanged, this, [this] { updateCounter(); });
    // When a record changes its row, the current cell follows it and stays in its column, so the
    // user does not end up on another record. Without a current column, column 0 is used.
    connect(m_model, &MasterTableModel::recordMoved, this, [this](qint64, int row) {
        const int column = qMax(0, m_grid->currentIndex().column());
        m_grid->setCurrentIndex(m_model->index(row, column));
        m_grid->scrollTo(m_grid->currentIndex());
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateCounter(); });
    // The window's own writes are journalled under its code; undo and redo
    // are greyed while there is nothing to take back or write again.
    m_model->setJournalSource(QString::fromUtf16(Code));
    connect(m_model, &MasterTableModel::editStackChanged, this,
            [this] { m_view->setUndoRedoEnabled(m_model->canUndo(), m_model->canRedo()); });
    connect(m_view->searchBar(), &TableSearchBar::searchChanged, this,
            [this](const QString &t, int column) {
                // A filter can take away the current row. The first remaining row then becomes
                // current, so that the record keys have something to act on; a current cell that
                // is still valid is kept.
                m_model->setFilter(t, column);
                if (m_model->rowCount() > 0 && !m_grid->currentIndex().isValid())
                    m_grid->setCurrentIndex(m_model->index(0, 0));
            });
    // The first and last record, as the record keys reach them.
    auto *first = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), m_grid);
    // Works only while the grid itself has the focus, so Ctrl+Home in the search line still moves
    // the text cursor there.
    first->setContext(Qt::WidgetShortcut);
    connect(first, &QShortcut::activated, this, [this] { moveTo(0); });
    m_view->navigator()->setShortcutShown(RecordNavigator::Move::First,
                                          QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_view->navigator()->setShortcutShown(RecordNavigator::Move::Last,
                                          QKeySequence(Qt::CTRL | Qt::Key_End));
    auto *last = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), m_grid);
    last->setContext(Qt::WidgetShortcut);
    connect(last, &QShortcut::activated, this, [this] {
        // The count comes first for the same reason as with the Last key above.
        m_model->recordCount();
        moveTo(m_model->rowCount() - 1);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view->addTo(*layout, 1);

    if (m_halfSize)
        buildReducedToolbar();
    else
        buildFullToolbar();
    addShortcuts();
    // Below a settings editor the table shows and reads its numbers in the
    // marks of the editor's grid, so the screen has one convention.
    if (m_halfSize) {
        const CalcConfig &calc = context.config.calc;
        m_view->useSeparators(GridConventions::shownSeparators(
            calc.SpezielleVorgabenGrids == 1, calc.Dezimaltrennung, calc.Tausendertrennung));
    }
}

// The keys reached from the keyboard anywhere in the window: the toolbar's,
// the search line, and the previous and next table.
void C300_StammdatenEingabe::addShortcuts()
{
    m_view->bindShortcuts(*this);
    auto *search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(search, &QShortcut::activated, this, [this] {
        // The old search text is selected as well, so typing replaces it.
        m_view->searchBar()->lineEdit()->setFocus(Qt::ShortcutFocusReason);
        m_view->searchBar()->lineEdit()->selectAll();
    });
    // The reduced form has no table keys and stays with its table, so there is nothing to step
    // through.
    if (m_halfSize)
        return;
    const auto step = [this](int by) {
        QList<int> slots;
        for (const TableKey &k : kTableKeys)
            if (k.key)
                slots.append(k.slot);
        // Steps through the slots in toolbar order, round at both ends. With 12 tables, one step
        // back from the first is (0 - 1 + 12) % 12 = 11, the last; adding the size keeps the left
        // side from going negative. A slot without a key counts as position 0.
        const qsizetype at = slots.indexOf(m_slot);
        const qsizetype next = ((at < 0 ? 0 : at) + by + slots.size()) % slots.size();
        showTable(slots.at(next));
        // showTable hides the grid for a moment, which takes the focus from it.
        m_grid->setFocus();
    };
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(previous, &QShortcut::activated, this, [step] { step(-1); });
    auto *following = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(following, &QShortcut::activated, this, [step] { step(1); });
}

C300_StammdatenEingabe::~C300_StammdatenEingabe() = default;

// Buttons appear in the order of these calls.
void C300_StammdatenEingabe::buildFullToolbar()
{
    EditorToolbar *toolbar = m_view->toolbar();
    const auto addKey = [this](const QString &key, const QString &image, const QString &tooltip) {
        m_view->addKey(key, image, tooltip);
    };
    const auto text = [this](MessageTexts::Entry e) {
        return MessageTexts::text(m_context.texts, e);
    };
    // The caption comes from the same entry that C210 uses in its window title, so key and window
    // agree.
    addKey(ToolbarKey::Back, u"back"_s,
           text(MessageTexts::ChainBackTo).arg(m_context.config.calc.IndividualDialog[10]));
    addKey(ToolbarKey::Up, u"main"_s, text(MessageTexts::ChainUpCloses));
    addKey(ToolbarKey::Next, u"next"_s,
           text(MessageTexts::ChainNextTo).arg(m_context.texts.text(u"C00"_s, 13)));
    m_view->enableChainKeys(QString::fromUtf16(Code));
    toolbar->addSeparatorButton();
    toolbar->addWidget(m_view->navigator())->setObjectName(u"data1"_s);
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::NewRecord, u"ds_add"_s, text(MessageTexts::NewRecordKey));
    addKey(ToolbarKey::DeleteRecord, u"ds_del"_s, text(MessageTexts::DeleteRecordKey));
    toolbar->addSeparatorButton();
    m_view->addJournalKeys();
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::PrintTable, u"preview"_s, text(MessageTexts::PrintPreviewKey));
    addKey(ToolbarKey::ExportTable, u"excel"_s, text(MessageTexts::ExportTableKey));
    addKey(ToolbarKey::ExportTableXlsx, u"excel"_s, text(MessageTexts::ExportXlsxTooltip));
    toolbar->addSeparatorButton();
    // The sequence built here holds both key combinations for the tooltip only. As a real shortcut
    // it would mean pressing one after the other, so addShortcuts sets up two separate ones.
    for (const TableKey &k : kTableKeys) {
        if (!k.key)
            toolbar->addSeparatorButton();
        else
            // The table keys are stepped through with Ctrl+PgUp and Ctrl+PgDown.
            addKey(*k.key, QString::fromUtf16(k.image),
                   ToolbarShortcuts::tooltipWith(
                       text(MessageTexts::LoadsTableKey).arg(QString::fromUtf16(k.table)),
                       QKeySequence(Qt::CTRL | Qt::Key_PageUp, Qt::CTRL | Qt::Key_PageDown)));
    }
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::SwitchColumnWidths, u"tab_max_best"_s,
           MessageTexts::text(m_context.texts, MessageTexts::ColumnWidthsKey));
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::Help, u"help"_s,
           MessageTexts::text(m_context.texts, MessageTexts::WindowHelpKey));
    // Only hides the button; handleKey asks canPrint() again before it prints.
    if (!m_context.host.canPrint())
        toolbar->hideButton(ToolbarKey::PrintTable);
}

// The form below a settings editor: moving, undo and redo, column widths and help. It offers no
// keys to add, delete, print, export or change the table, nor the chain keys, since the editor
// above leads the way.
void C300_StammdatenEingabe::buildReducedToolbar()
{
    EditorToolbar *toolbar = m_view->toolbar();
    const auto addKey = [this](const QString &key, const QString &image, const QString &tooltip) {
        m_view->addKey(key, image, tooltip);
    };
    toolbar->addSeparatorButton();
    toolbar->addWidget(m_view->navigator())->setObjectName(u"data1"_s);
    toolbar->addSeparatorButton();
    m_view->addJournalKeys();
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::SwitchColumnWidths, u"tab_max_best"_s,
           MessageTexts::text(m_context.texts, MessageTexts::ColumnWidthsKey));
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::Help, u"help"_s,
           MessageTexts::text(m_context.texts, MessageTexts::WindowHelpKey));
}

QMdiSubWindow *C300_StammdatenEingabe::openIn(QMdiArea *area)
{
    // Undone in closeEvent; the two calls have to stay a pair, or the menus remain locked after
    // the window is gone.
    m_context.host.lockMenus(true);
    QMdiSubWindow *window = area->addSubWindow(this);
    // The subwindow deletes itself on closing, and this widget, being its child, goes with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(windowTitle());
    if (m_halfSize) {
        // The lower third of the main window; the machine selection editor
        // keeps the two thirds above.
        const int inner = area->viewport()->height();
        // With an inner height of 900 the window starts at 600 and is 300 high. qMax keeps the
        // height at 1 or more when the area has hardly any.
        window->setGeometry(0, inner * 2 / 3, Twips::toPixels(10500), qMax(1, inner / 3));
        window->show();
    } else {
        window->showMaximized();
    }
    showTable(m_slot);
    // Has to follow showTable, which hides the grid while it loads.
    m_grid->setFocus();
    return window;
}

// Loads the table of a slot into the one model of the window. An unknown slot changes nothing and
// leaves the current table on screen. A failure while opening is reported but does not end the
// method, so search line, grid and counter are brought back to a usable state in either case.
void C300_StammdatenEingabe::showTable(int slot)
{
    const TableSchema *table = DatabaseSchema::tableBySlot(slot);
    if (!table)
        return;
    m_slot = slot;
    m_grid->setRedraw(false);
    m_grid->hide();
    TableSearchBar *search = m_view->searchBar();
    // No searchChanged may reach setFilter while the model is between two tables.
    search->blockSignals(true);
    const QStringList labels = MasterTableModel::labelsFor(m_context.config, table->labelTable);
    DbError e = m_model->open(m_context.paths, slot, labels, m_view->decimal());
    bool added = false;
    // A read-only table cannot take a first record, so it is not asked to.
    if (e.ok() && !m_model->isReadOnly())
        e = m_model->addRecordIfEmpty(&added);
    // The error may come from opening or from adding the first record. The read-only notice
    // appears only when there is no error, so the user does not get both.
    if (!e.ok()) {
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::TableNotOpened).arg(table->name) +
                u"\n"_s + e.message,
            u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    } else if (m_model->isReadOnly()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::DatabaseReadOnly)
                                    .arg(m_context.databases.path(table->database)),
                                u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
    }
    if (!m_model->notes().isEmpty())
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::TableFieldsDiffer).arg(table->name) +
                u"\n"_s + m_model->notes().join(u"\n"_s),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
    search->blockSignals(false);
    QStringList headings;
    for (const MasterColumn &c : m_model->columns())
        headings.append(c.heading);
    // The headings are in the order of the model's columns, because the column number the search
    // line reports goes unchanged into setFilter.
    search->setColumns(headings);
    m_view->layoutColumns();
    // Every table starts sorted by its key column. With sorting switched on, a changed indicator
    // also makes the view sort.
    m_grid->horizontalHeader()->setSortIndicator(m_model->keyColumn(), Qt::AscendingOrder);
    m_grid->show();
    m_grid->setRedraw(true);
    // A row is made current at once; without one, deleting would return without effect.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    updateCounter();
    // The count of a long table follows once the first rows are on screen.
    QTimer::singleShot(0, this, [this] { m_model->recordCount(); });
}

// recordCount() is asked only when the count is known, so showing the counter does not force a
// long table to be counted. Until then the loaded rows are shown with a plus sign: 200 rows read
// as "200+". The delayed call at the end of showTable brings the full number.
void C300_StammdatenEingabe::updateCounter()
{
    const qint64 count = m_model->countKnown() ? m_model->recordCount() : m_model->rowCount();
    m_view->navigator()->setCounterText(
        MessageTexts::text(m_context.texts, MessageTexts::RecordCounter).arg(count) +
        (m_model->countKnown() ? QString() : u"+"_s));
}

void C300_StammdatenEingabe::moveTo(int row)
{
    // Callers may pass a row that does not exist, such as -1 for the last row of an empty table;
    // the current cell then stays where it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_grid->currentIndex());
}

void C300_StammdatenEingabe::recordNew()
{
    // Ends an open cell edit, so its text is written to its own record before the new one is
    // added.
    if (m_grid->isEditing())
        m_grid->setFocus();
    m_view->storeColumnWidths(m_slot);
    qint64 id = 0;
    if (const DbError e = m_model->addRecord(&id); !e.ok()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n"_s + e.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
        return;
    }
    // The new record need not be the last row, so its row is looked up by id. A row outside the
    // model is ignored by moveTo.
    moveTo(m_model->rowOf(id));
}

void C300_StammdatenEingabe::recordDel()
{
    const int row = m_grid->currentIndex().row();
    if (row < 0 || !m_model->recordId(row))
        return; // no active row: nothing to delete, nothing to ask
    // Any answer but Yes keeps the record.
    if (m_context.messages.ask(u"Aktueller Datensatz wird gelöscht ?"_s, u"VARENO-Warnhinweis"_s,
                               MessagePort::Icon::Question,
                               MessagePort::Answer::No) != MessagePort::Answer::Yes)
        return;
    m_view->storeColumnWidths(m_slot);
    // Taken before the removal, since the current cell may change with it.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setRedraw(false);
    const DbError e = m_model->removeRow(row);
    m_grid->setRedraw(true);
    // The record is already gone from the table, which is what the user wanted, so this is a
    // notice and not an error.
    if (e.code == DbError::Code::MissingRecord) {
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::RecordDeletedElsewhere),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
    } else if (!e.ok()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n"_s + e.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    }
    // The record that moved up becomes current. After deleting row 1 of 5 that is row 1 again;
    // after deleting row 4, the last, it is row 3.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), column));
}

void C300_StammdatenEingabe::undoEdit()
{
    if (m_grid->isEditing())
        m_grid->setFocus(); // the open edit is written first, and is the one undone
    // The next step is looked up only after the open edit has been written; before that, the stack
    // would still name an older edit, perhaps of another table.
    showTableOf(m_model->editStack().nextUndo());
    m_view->showUndoOutcome(m_model->undo(), false);
    updateCounter();
}

void C300_StammdatenEingabe::redoEdit()
{
    // Closing the open edit can change the stack, so it comes before nextRedo() is asked.
    if (m_grid->isEditing())
        m_grid->setFocus();
    showTableOf(m_model->editStack().nextRedo());
    m_view->showUndoOutcome(m_model->redo(), true);
    updateCounter();
}

// The window's edits span the tables it showed: a step of another table
// shows that table first, so that the step is seen, and is made in the
// table's own database.
void C300_StammdatenEingabe::showTableOf(const SessionEdit *edit)
{
    // Nothing is loaded when there is no step or its table is already shown. The check through the
    // slot makes sure that showTable would really arrive at the table of the edit.
    if (edit && edit->table && edit->table != m_model->table() &&
        DatabaseSchema::tableBySlot(edit->table->slot) == edit->table)
        showTable(edit->table->slot);
}

void C300_StammdatenEingabe::switchColumnSizing()
{
    m_view->switchColumnSizing();
}

void C300_StammdatenEingabe::exportTable(GridSpreadsheetExport::Format format)
{
    if (!m_model->table())
        return;
    // The open edit is written first, so the exported file contains it.
    if (m_grid->isEditing())
        m_grid->setFocus();
    const auto target = GridSpreadsheetExport::target(
        m_context.paths.FirmFolder, u"Stammdaten_"_s + m_model->table()->name, format);
    // The widths come from the grid as it stands, so the sheet follows the columns the user sees.
    GridSpreadsheetExport::run(*m_model, target, m_context.texts, m_context.messages,
                               MasterTableView::columnWidthsInCharacters(*m_grid));
}

PrintSource C300_StammdatenEingabe::printSource() const
{
    // An empty source stands for "nothing to print"; handleKey tests it with isValid().
    if (!m_model->table())
        return {};
    // Job name and header name the table shown; the print key gives the
    // master tables their layout (margins of 288 twips, landscape).
    const QString table = m_model->table()->name;
    m_printSettings = EditorPrint::settingsFor(C300::PrintSource, u"Setup: "_s + table,
                                               m_context.config, m_context.look, table);
    // The settings were assigned anew just above, so the widths do not pile up over repeated
    // calls. The returned source points to this member and to the model: it is usable only while
    // the window exists, and the next call overwrites its settings.
    m_printSettings.columnWidthsTwips.append(m_view->columnWidthsTwips());
    return PrintSource{C300::PrintSource.key, m_model, &m_printSettings};
}

// Answers true for each key it knows, even if there was nothing to do, and false for a key that is
// not its own.
bool C300_StammdatenEingabe::handleKey(const QString &key)
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    // The chain is asked first, so back, up and next are settled before the window's own keys. The
    // fallback flag of the settings goes into the choice of target.
    if (const auto target = m_context.chain.forKey(key, QString::fromUtf16(Code), fallback)) {
        leaveWindow(*this, m_context.host, *target);
    } else if (key == ToolbarKey::UndoEdit) {
        undoEdit();
    } else if (key == ToolbarKey::RedoEdit) {
        redoEdit();
    } else if (key == ToolbarKey::RecordHistory) {
        // Without a current cell the row is -1, and without an open table the name is empty.
        m_view->openRecordHistory(m_grid->currentIndex().row(),
                                  m_model->table() ? m_model->table()->name : QString());
    } else if (key == ToolbarKey::NewRecord) {
        recordNew();
    } else if (key == ToolbarKey::DeleteRecord) {
        recordDel();
    } else if (key == ToolbarKey::PrintTable) {
        // The button may be hidden, but the key can still arrive here, so both conditions are
        // checked before printing.
        if (m_context.host.canPrint() && printSource().isValid())
            m_context.host.print(printSource());
    } else if (key == ToolbarKey::ExportTable) {
        exportTable(GridSpreadsheetExport::Format::Xls);
    } else if (key == ToolbarKey::ExportTableXlsx) {
        exportTable(GridSpreadsheetExport::Format::Xlsx);
    } else if (key == ToolbarKey::SwitchColumnWidths) {
        switchColumnSizing();
    } else if (key == ToolbarKey::Help) {
        m_context.host.showHelp(m_context.paths.HelpBaseAddress + u"C300_Stammdaten.html"_s);
    } else {
        // Table keys come last and are found through the same table that built the toolbar, so a
        // new entry there works here without further code.
        for (const TableKey &k : kTableKeys) {
            if (k.key && key == *k.key) {
                showTable(k.slot);
                return true;
            }
        }
        return false;
    }
    return true;
}

void C300_StammdatenEingabe::closeEvent(QCloseEvent *event)
{
    // A close event can arrive more than once; the flag keeps the model from being closed, the
    // store written and the menus released a second time.
    if (!m_closed) {
        m_closed = true;
        // An open cell editor's text is written before the window goes.
        if (m_grid->isEditing())
            m_grid->setFocus();
        // Only after the open edit has been written, since a closed model could no longer take it.
        m_model->close();
        WriteEditorStores(m_context, EditorStore::CalcConfig);
        m_context.host.lockMenus(false);
    }
    // Accepted every time: this window does not refuse to close.
    event->accept();
}
