/*
 * Runs the machine cost window: a list of records above, the calculation grid with its rate chart
 * below, and two panels for bulk update and rate transfer. The current row feeds the lower half:
 * loadCurrent reads it into m_record and m_sheet, and showSheet paints the sheet. An edit in the
 * calculation is written through m_db, then the list is reloaded and the record found again by its
 * row id. While the code itself moves or reloads the list, m_loading mutes the handlers. The
 * connection and the model are opened in openIn and released in closeEvent.
 */
#include "windows/c301/ui/c301_maschinenkosten.h"

#include "calcconfig/config_state.h"
#include "grid/editor_grid_fill.h"
#include "grid/grid_conventions.h"
#include "grid/grid_model.h"
#include "grid/refused_value.h"
#include "grid/window_look.h"
#include "kit/cancellable_progress.h"
#include "kit/cell_delegate.h"
#include "kit/editor_stores.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/leave_window.h"
#include "kit/master_data_pictures.h"
#include "kit/record_navigator.h"
#include "kit/toolbar_keys.h"
#include "kit/window_chain.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "masterdata/database_connection.h"
#include "masterdata/edit_stack.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_rate_transfer.h"
#include "masterdata/master_table_model.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/table_layout_settings.h"
#include "store/twips.h"
#include "windows/c301/c301_print.h"
#include "windows/c301/ui/bulk_update_panel.h"
#include "windows/c301/ui/machine_rate_chart.h"
#include "windows/c301/ui/transfer_panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Names this window to the journal, the chain keys and the window chain. It is a UTF-16 literal,
// hence the QString::fromUtf16 wherever a QString is wanted.
constexpr auto Code = u"C301";
} // namespace

// Builds and connects the widgets but reads no record; that waits for openIn. Since m_list and
// m_model are taken from m_view, and m_calculation and m_chart get m_frame as parent, m_view and
// m_frame must be declared ahead of them in the class: C++ initialises members in the order of
// declaration, not of this list.
C301_Maschinenkosten::C301_Maschinenkosten(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_view(new MasterTableView(context, *this, {.gridName = u"grid3"_s}))
    , m_list(m_view->grid())
    , m_model(m_view->model())
    , m_frame(new QGroupBox(this))
    , m_calculation(new GridView(m_frame))
    , m_chart(new MachineRateChart(context.texts, m_frame))
    , m_transfer(new TransferPanel(context.texts, this))
    , m_bulk(new BulkUpdatePanel(context.texts, this))
{
    setObjectName(u"C301_Maschinenkosten"_s);
    setWindowTitle(u"C301 "_s + context.texts.text(u"C301"_s, 1));

    // The record counter on light yellow.
    if (auto *counter = m_view->navigator()->findChild<QLabel *>(u"counter"_s))
        counter->setStyleSheet(u"QLabel { background-color: rgb(255, 255, 128); }"_s);
    connect(m_view->toolbar(), &EditorToolbar::buttonClicked, this,
            [this](const QString &key) { handleKey(key); });
    connect(m_view, &MasterTableView::moveRequested, this, [this](RecordNavigator::Move m) {
        switch (m) {
        case RecordNavigator::Move::First:
            makeCurrent(0);
            break;
        case RecordNavigator::Move::Previous:
            if (m_currentRow > 0)
                makeCurrent(m_currentRow - 1);
            break;
        case RecordNavigator::Move::Next:
            if (m_currentRow + 1 < m_model->rowCount())
                makeCurrent(m_currentRow + 1);
            break;
        case RecordNavigator::Move::Last:
            // The row count may still be partial, which the counter marks with a "+", so the full
            // count is asked for before the last row is worked out.
            m_model->recordCount();
            makeCurrent(m_model->rowCount() - 1);
            break;
        }
    });

    // Moving in the list makes the row the current record.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Selection changes caused by makeCurrent and reloadListKeeping arrive with
                // m_loading set and are dropped here; those methods set m_currentRow themselves.
                if (m_loading || !current.isValid() || current.row() == m_currentRow)
                    return;
                m_currentRow = current.row();
                loadCurrent();
            });
    // An edit in the list of the current record shows in the calculation.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // A change can span several rows. With rows 3 to 5 changed, current row 4 is
                // loaded again and current row 6 is not.
                if (!m_loading && m_currentRow >= from.row() && m_currentRow <= to.row())
                    loadCurrent();
            });
    // A record that changes its place in the list is followed: its new row becomes the current
    // one.
    connect(m_model, &MasterTableModel::recordMoved, this,
            [this](qint64, int row) { makeCurrent(row); });
    connect(m_model, &MasterTableModel::recordCountChanged, this, [this] { updateCounter(); });
    // The window's own writes are journalled under its code; undo and redo
    // are greyed while there is nothing to take back or write again.
    m_model->setJournalSource(QString::fromUtf16(Code));
    connect(m_model, &MasterTableModel::editStackChanged, this,
            [this] { m_view->setUndoRedoEnabled(m_model->canUndo(), m_model->canRedo()); });

    m_frame->setObjectName(u"Frame3D2"_s);
    m_frame->setTitle(context.texts.text(u"C301"_s, 32));
    m_frame->setFont(GridConventions::font(context.config.layout.Schriftgroesse));
    m_calculation->setObjectName(u"grid5"_s);
    m_calculation->setAccessibleName(context.texts.text(u"C301"_s, 32));
    m_calculation->setColumnHeadersVisible(false);
    m_calculation->setRowHeadersVisible(false);
    m_calculation->setTabToEditableCells(true);
    m_calculation->setEnterMove(GridView::EnterMove::Down);
    // The edit is written once the cell editor has closed.
    connect(m_calculation, &GridView::textChanged, this, [this](int row, int column) {
        // The queued call is a posted MetaCall event of this window. That lets stepEdits and
        // closeEvent deliver a pending edit at once through sendPostedEvents instead of waiting
        // for the event loop.
        QMetaObject::invokeMethod(
            this, [this, row, column] { onCalculationEdited(row, column); }, Qt::QueuedConnection);
    });
    connect(m_calculation, &GridView::cellLeft, this,
            [this](int row, int column, int, int) { onCalculationLeft(row, column); });
    connect(m_calculation, &GridView::valueRefused, this,
            [this](int row, int column, const QString &typed) {
                tellRefusedValue(m_context.messages, &m_context.texts,
                                 m_calculation->cellType(row, column), typed);
            });
    // At a large font the grid takes room from the chart, as long as the
    // chart keeps a sixth of the frame; beyond that the grid scrolls.
    connect(m_calculation, &GridView::narrowestWidthChanged, this,
            &C301_Maschinenkosten::giveGridItsRoom);
    auto *frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    // The stretch of 3 to 1 shares out the width as far as the minimum widths from giveGridItsRoom
    // allow: of 800 pixels the grid would get 600.
    frameLayout->addWidget(m_calculation, 3);
    // The rates of the five shift models as a chart beside the grid.
    frameLayout->addWidget(m_chart, 1);

    connect(m_transfer, &TransferPanel::transferRequested, this,
            [this](bool all) { transfer(all); });
    connect(m_bulk, &BulkUpdatePanel::applyRequested, this, [this] { applyBulkUpdate(); });
    connect(m_bulk->grid(), &GridView::valueRefused, this,
            [this](int row, int column, const QString &typed) {
                tellRefusedValue(m_context.messages, &m_context.texts,
                                 m_bulk->grid()->cellType(row, column), typed);
            });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The calculation frame takes 0.78 of the room below the toolbar.
    m_view->addTo(*layout, 22);
    layout->addWidget(m_frame, 78);

    buildToolbar();
    addShortcuts();
}

C301_Maschinenkosten::~C301_Maschinenkosten() = default;

// Adds the keys from left to right in the order of the calls. The key string given here is the one
// handleKey later compares, so a new key needs a branch there too, unless the window chain answers
// it.
void C301_Maschinenkosten::buildToolbar()
{
    const DialogTexts &t = m_context.texts;
    const auto c301 = [&t](int entry) { return t.text(u"C301"_s, entry); };
    EditorToolbar *toolbar = m_view->toolbar();
    const auto addKey = [this](const QString &key, const QString &image, const QString &tooltip) {
        m_view->addKey(key, image, tooltip);
    };
    addKey(ToolbarKey::Back, u"back"_s, c301(38) + u" "_s + t.text(u"FTConfig"_s, 10));
    addKey(ToolbarKey::Up, u"main"_s, c301(39));
    addKey(ToolbarKey::Next, u"next"_s, c301(40) + u" "_s + t.text(u"FTConfig"_s, 50));
    m_view->enableChainKeys(QString::fromUtf16(Code));
    toolbar->addSeparatorButton();
    toolbar->addWidget(m_view->navigator())->setObjectName(u"Text3"_s);
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::NewRecord, u"ds_add"_s, c301(44));
    addKey(ToolbarKey::DeleteRecord, u"ds_del"_s, c301(45));
    toolbar->addSeparatorButton();
    m_view->addJournalKeys();
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::PrintTable, u"preview"_s, c301(47) + u": DB"_s);
    addKey(ToolbarKey::ExportTable, u"excel"_s, c301(48));
    addKey(ToolbarKey::ExportTableXlsx, u"excel"_s,
           MessageTexts::text(m_context.texts, MessageTexts::ExportXlsxTooltip));
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::BulkUpdate, u"auto"_s, c301(42));
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::TransferRates, u"sprg1"_s, c301(2));
    addKey(ToolbarKey::SwitchMaintenanceMode, u"prozenteingabe"_s, c301(67));
    // A checkable QAction flips its check mark by itself when triggered, before the question is
    // answered. That is why switchMaintenanceMode sets the mark again from the mode in both
    // outcomes.
    QAction *maintenance = toolbar->button(ToolbarKey::SwitchMaintenanceMode);
    maintenance->setCheckable(true);
    maintenance->setChecked(m_context.config.calc.Wartungskosten == 1);
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::PrintCalculation, u"preview"_s, c301(47) + u": unten"_s);
    addKey(ToolbarKey::ExportCalculation, u"excel"_s, c301(48));
    addKey(ToolbarKey::ExportCalculationXlsx, u"excel"_s,
           MessageTexts::text(m_context.texts, MessageTexts::ExportXlsxTooltip));
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::SwitchColumnWidths, u"tab_max_best"_s,
           MessageTexts::text(m_context.texts, MessageTexts::ColumnWidthsKey));
    toolbar->addSeparatorButton();
    addKey(ToolbarKey::Help, u"help"_s,
           MessageTexts::text(m_context.texts, MessageTexts::HelpFileKey));
    // Without printing in the host the two keys are hidden; handleKey still asks canPrint before
    // it prints.
    if (!m_context.host.canPrint()) {
        toolbar->hideButton(ToolbarKey::PrintTable);
        toolbar->hideButton(ToolbarKey::PrintCalculation);
    }
}

// The keys reached from the keyboard anywhere in the window.
void C301_Maschinenkosten::addShortcuts()
{
    m_view->bindShortcuts(*this);
    const auto shortcut = [this](QKeySequence sequence, auto slot) {
        auto *s = new QShortcut(sequence, this);
        // The sequence works while the focus is on this widget or one of its children, so another
        // window in the same MDI area does not react to it.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { makeCurrent(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] {
        m_model->recordCount();
        makeCurrent(m_model->rowCount() - 1);
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] {
        if (m_currentRow > 0)
            makeCurrent(m_currentRow - 1);
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] {
        if (m_currentRow + 1 < m_model->rowCount())
            makeCurrent(m_currentRow + 1);
    });
    // The navigator is told the same sequences that are bound above; a change to one has to be
    // made in both places.
    RecordNavigator *navigator = m_view->navigator();
    navigator->setShortcutShown(RecordNavigator::Move::First,
                                QKeySequence(Qt::CTRL | Qt::Key_Home));
    navigator->setShortcutShown(RecordNavigator::Move::Previous,
                                QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    navigator->setShortcutShown(RecordNavigator::Move::Next,
                                QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    navigator->setShortcutShown(RecordNavigator::Move::Last, QKeySequence(Qt::CTRL | Qt::Key_End));
}

// Puts the widget into a subwindow that is deleted on closing, opens the table and shows the first
// record. From the first line until the calculation is built m_loading stays set, so signals sent
// on the way load nothing.
QMdiSubWindow *C301_Maschinenkosten::openIn(QMdiArea *area)
{
    m_loading = true;
    // The menus stay locked as long as the window is open; closeEvent unlocks them.
    m_context.host.lockMenus(true);
    QMdiSubWindow *window = area->addSubWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(windowTitle());
    window->showMaximized();

    const TableSchema &table = MachineCostRecords::table();
    m_db = std::make_unique<DatabaseConnection>(m_context.paths, DatabaseKind::Master,
                                                DatabaseConnection::Access::ReadWrite);
    // The first failure is carried through the steps below: each one runs only while e is ok, so a
    // single message tells the cause. The window stays open after an error, with its grids laid
    // out.
    DbError e = m_db->isOpen() ? DbError{} : m_db->error();
    // An empty table gets the record "09999".
    if (e.ok())
        e = MachineCostRecords::ensureNotEmpty(*m_db);
    const QStringList labels = MasterTableModel::labelsFor(m_context.config, table.labelTable);
    // The list's numbers in the marks of the calculation grid below it.
    m_view->useSeparators(MachineCostSheet::shownSeparators(m_context.config.calc));
    if (e.ok())
        e = m_model->open(m_context.paths, table, labels, m_view->decimal());
    if (!e.ok())
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::TableNotOpened).arg(table.name) +
                u"\n"_s + e.message,
            u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    m_view->layoutColumns();
    buildCalculation();
    m_loading = false;
    // Loads the first record now that m_loading is off. On an empty list it returns at once.
    makeCurrent(0);
    // Needed for the empty list, where makeCurrent returns before the counter is written.
    updateCounter();
    m_calculation->setFocus();
    m_calculation->focusFirstEditableCell();
    return window;
}

// Grid5_Init: the layout of the maintenance mode, bound to the sheet.
void C301_Maschinenkosten::buildCalculation()
{
    // Any setting other than 1 counts as mode 0, so the sheet holds either 0 or 1.
    m_sheet.maintenanceMode = m_context.config.calc.Wartungskosten == 1 ? 1 : 0;
    // The cells are bound to m_sheet, so a new record needs no new declaration, just showSheet. A
    // change of mode does need one, because the layout depends on it.
    m_declaration = MachineCostSheet::grid(m_sheet, m_context.config, m_context.texts);
    m_chart->setSeparators(m_declaration.numberSeparators);
    m_calculation->setRedraw(false);
    EditorGridFill::fill(*m_calculation->gridModel(), m_declaration,
                         {m_context.config.layout.Schriftgroesse, m_context.look.BaseColor});
    m_calculation->fitRowHeight();
    m_calculation->setColumnShares(m_declaration.shareMarginTwips, m_declaration.columnShares);
    m_calculation->setRedraw(true);
}

// Sets the minimum widths of grid and chart. With 614 pixels inside the frame, margins of 4 and 4
// and a spacing of 6, room is 600 and the chart keeps 100. A grid that needs 420 gets a minimum of
// 420; one that needs 550 is held to 500.
void C301_Maschinenkosten::giveGridItsRoom()
{
    QLayout *layout = m_frame->layout();
    const QMargins margins = layout->contentsMargins();
    // A negative spacing, which Qt uses where no single value is set, counts as 0 here.
    const int spacing = qMax(0, layout->spacing());
    const int room = m_frame->contentsRect().width() - margins.left() - margins.right() - spacing;
    const int chart = room / 6;
    m_chart->setMinimumWidth(chart);
    m_calculation->setMinimumWidth(qMax(0, qMin(m_calculation->narrowestWidth(), room - chart)));
    // Applies the new widths at once instead of at the next layout event, because resizeEvent
    // shares out the grid's columns right after this call.
    layout->activate();
}

void C301_Maschinenkosten::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The order counts: the grid gets its width first, then its columns divide that width, and the
    // panels are centred last.
    giveGridItsRoom();
    m_calculation->setColumnShares(m_declaration.shareMarginTwips, m_declaration.columnShares);
    placePanels();
}

// The panels stand at the top of the window, centred.
void C301_Maschinenkosten::placePanels()
{
    const int top = m_view->toolbar()->height();
    for (QWidget *panel : {static_cast<QWidget *>(m_transfer), static_cast<QWidget *>(m_bulk)}) {
        // In a window 1000 wide a panel of 400 starts at 300. A panel wider than the window starts
        // at 0, so its left edge stays visible.
        const int w = qMin(width(), panel->width());
        panel->move(qMax(0, (width() - w) / 2), top);
    }
}

void C301_Maschinenkosten::makeCurrent(int row)
{
    // Rows outside the list are ignored, so callers may pass rowCount() - 1 from an empty list,
    // which is -1.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The cursor keeps its column when the record changes. Without a current cell the column is
    // -1, and the first one is taken.
    const int column = qMax(0, m_list->currentIndex().column());
    m_currentRow = row;
    // The earlier state is put back rather than false. When a longer step already holds m_loading,
    // this call just moves the selection and leaves the loading to that step.
    const bool loading = m_loading;
    m_loading = true; // the selection below loads once, here
    m_list->setCurrentIndex(m_model->index(row, column));
    m_list->scrollTo(m_list->currentIndex());
    m_loading = loading;
    if (!m_loading)
        loadCurrent();
}

// RSMoveComplete: the counter, then Grid5_Daten and the recalculation.
void C301_Maschinenkosten::loadCurrent()
{
    if (m_loading)
        return;
    updateCounter();
    const std::optional<TableRecord> record = m_model->recordAt(m_currentRow);
    // No record at this row, as in an empty list. The sheet and m_record are emptied together,
    // since later edits are compared with m_record and must not meet the values of the previous
    // record.
    if (!record) {
        m_sheet.clear();
        m_record = TableRecord();
    } else {
        m_record = *record;
        m_sheet.load(m_record);
    }
    showSheet();
}

// Every cell of grid5 from the sheet.
void C301_Maschinenkosten::showSheet()
{
    GridModel &model = *m_calculation->gridModel();
    // Rows and columns of the grid count from 1. The labels are refreshed along with the values,
    // because column 3 repeats names typed in the record.
    for (int r = 1; r <= MachineCostSheet::RowCount; ++r)
        for (int c = 1; c <= MachineCostSheet::ColumnCount; ++c)
            EditorGridFill::refreshCell(model, m_declaration, r, c);
    m_frame->setTitle(MachineCostSheet::frameCaption(m_sheet, m_context.texts));
    m_chart->showRates(m_sheet.rates, m_sheet.hasRecord);
}

void C301_Maschinenkosten::updateCounter()
{
    // The total is asked for only when it is already known, so updating the counter does not force
    // a count. Row index 4 reads "5 (120)" with 120 records known, and "5 (50+)" with 50 rows so
    // far and the total open. Without a current row, index -1, it starts with 0.
    const qint64 count = m_model->countKnown() ? m_model->recordCount() : m_model->rowCount();
    m_view->navigator()->setCounterText(QString::number(m_currentRow + 1) + u" ("_s +
                                        QString::number(count) +
                                        (m_model->countKnown() ? QString() : u"+"_s) + u")"_s);
}

// An input cell of grid5 was changed: its field is written when it differs
// from the value shown for the record, then the list is read again with the
// record kept current, and the rates recalculated (not after a cost name:
// column 3 repeats the names at the next recalculation).
void C301_Maschinenkosten::onCalculationEdited(int row, int column)
{
    // This call was queued, so things may have changed since the cell did: the record can be gone,
    // or the window closed and m_db released.
    if (m_loading || !m_sheet.hasRecord || m_closed)
        return;
    // The MachineCostRecords helpers take the column first, unlike the grid's own calls. Code 0
    // stands for a cell that writes no field.
    const int code = MachineCostRecords::editCodeOfCell(column, row);
    if (code == 0)
        return;
    const GridModel &model = *m_calculation->gridModel();
    const QString field = MachineCostRecords::fieldOfEditCode(code);
    QString text;
    bool changed = false;
    if (MachineCostRecords::isTextEditCode(code)) {
        text = model.value(row, column).toString();
        // The text is compared with the names as the calculation shows them, not with the raw
        // fields. An empty name is shown as "-", so a dash left as it was is no change and is not
        // written to the record.
        const MachineCostInputs shown = machineCostInputs(m_record);
        // The keys must match what fieldOfEditCode returns for the text cells. A name absent here
        // would be compared with an empty text and so count as changed whenever the cell holds
        // something.
        const QHash<QString, QString> before{
            {u"Masch_Nr"_s, shown.Masch_Nr},
            {u"Bezeichnung"_s, shown.Bezeichnung},
            {u"Zusatz_01_Bez"_s, shown.Zusatz_Bez[0]},
            {u"Zusatz_02_Bez"_s, shown.Zusatz_Bez[1]},
            {u"Zusatz_03_Bez"_s, shown.Zusatz_Bez[2]},
            {u"Zusatz_04_Bez"_s, shown.Zusatz_Bez[3]},
            {u"Fix_Zusatzbezeichnung1"_s, shown.Fix_Zusatzbezeichnung1},
            {u"Fix_Zusatzbezeichnung2"_s, shown.Fix_Zusatzbezeichnung2},
            {u"Var_Zusatzbezeichnung1"_s, shown.Var_Zusatzbezeichnung1},
            {u"Var_Zusatzbezeichnung2"_s, shown.Var_Zusatzbezeichnung2},
        };
        changed = text != before.value(field);
    } else {
        const std::optional<double> value = model.number(row, column);
        // Compared as float because the field is single precision: 3.4 as a double differs from
        // 3.4 as a float and would look like a change each time. Nine digits bring a float back
        // exactly, so 3.4 is written as 3.4000001. An empty cell compares as 0 but is written as
        // an empty text; over a field that reads as 0 it writes nothing.
        const float now = value ? float(*value) : 0.0f;
        changed = now != m_record.single(field);
        // The field takes the number as single precision, written in the
        // decimal separator the record reads.
        text = value ? QString::number(double(now), 'g', 9).replace(u'.', m_view->decimal())
                     : QString();
    }
    // The row id identifies the record across the reloads below, where its row number may change,
    // for example after a new machine number.
    const qint64 rowId = m_record.rowId().value_or(0);
    if (changed) {
        // Written only over what this window showed: another workstation's
        // value is reported and shown, not overwritten. The write is
        // journalled and joins the list's edit stack, so that Ctrl+Z takes
        // it back like an edit in the list.
        SessionEdit edit;
        const DbError e = MachineCostRecords::DatensatzSchreiben(
            *m_db, m_sheet.in.ID, code, text, m_view->decimal(), &m_record, &edit);
        // In both cases the typed value was not stored. After the message the method ends here, so
        // nothing reaches the edit stack.
        if (e.code == DbError::Code::Changed || e.code == DbError::Code::MissingRecord) {
            m_context.messages.tell(
                MessageTexts::text(m_context.texts, e.code == DbError::Code::Changed
                                                        ? MessageTexts::ValueChangedElsewhere
                                                        : MessageTexts::RecordDeletedElsewhere),
                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
            // Shows what the database holds now instead of what was typed.
            reloadListKeeping(rowId);
            loadCurrent();
            return;
        }
        // Other failures are told and the code runs on to the reload below, which brings the
        // stored value back into the list. After success the edit goes on the stack only if
        // DatensatzSchreiben filled it in, recognised by its table pointer.
        if (!e.ok())
            m_context.messages.tell(
                MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) + u"\n"_s +
                    e.message,
                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
        else if (edit.table)
            m_model->pushEdit(edit);
    }
    if (!MachineCostRecords::recalculatesAfterCell(column, row)) {
        // A cost name: the list shows it, the calculation keeps its labels.
        if (changed)
            reloadListKeeping(rowId);
        // The labels stay, but m_record has to follow the database. Otherwise the next edit of
        // this name would be compared with the old text, and the write would be checked against a
        // value the record no longer holds.
        const std::optional<TableRecord> record = m_model->recordAt(m_currentRow);
        if (record)
            m_record = *record;
        return;
    }
    // Without a change the list need not be read again. The calculation is loaded either way, so
    // the cell shows the record's value in its own format once more.
    if (changed)
        reloadListKeeping(rowId);
    loadCurrent();
}

// Leaving a cell that recalculates shows the calculation anew, also when
// nothing was written.
void C301_Maschinenkosten::onCalculationLeft(int row, int column)
{
    if (m_loading || !m_sheet.hasRecord)
        return;
    // Meant for cells that recalculate but have no field of their own. Input cells with a field
    // get their recalculation from onCalculationEdited.
    if (MachineCostRecords::editCodeOfCell(column, row) == 0 &&
        MachineCostRecords::recalculatesAfterCell(column, row)) {
        // Works on the values already in the sheet; the record is not read again.
        m_sheet.recalculate();
        showSheet();
    }
}

// The list read again; the record of that row id stays current at its new
// place (a new machine number sorts it elsewhere).
void C301_Maschinenkosten::reloadListKeeping(qint64 rowId)
{
    // Resetting the model moves the selection, and those signals must not load a record halfway
    // through. The calculation is not loaded here either: the callers do that, since after a cost
    // name it has to keep its labels.
    const bool loading = m_loading;
    m_loading = true;
    m_model->reload();
    const int row = m_model->rowOf(rowId);
    m_loading = loading;
    const int column = qMax(0, m_list->currentIndex().column());
    // A record that is gone leaves the cursor at its place or on the last row: with index 9
    // current and 9 rows left, qMin(9, 8) gives 8. An empty list gives -1, and nothing is
    // selected.
    m_currentRow = row >= 0 ? row : qMin(m_currentRow, m_model->rowCount() - 1);
    m_loading = true;
    if (m_currentRow >= 0) {
        m_list->setCurrentIndex(m_model->index(m_currentRow, column));
        m_list->scrollTo(m_list->currentIndex());
    }
    m_loading = loading;
    updateCounter();
}

void C301_Maschinenkosten::recordNew()
{
    if (!m_db || !m_db->isOpen())
        return;
    // Taking the focus back ends an open cell edit, so the typed value is taken before the new
    // record changes the rows.
    if (m_list->isEditing())
        m_list->setFocus();
    QString id;
    if (const DbError e = MachineCostRecords::RecordNew(*m_db, &id); !e.ok()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n"_s + e.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
        return;
    }
    // The new record joins the list's edit stack with the values it was
    // added with, so that Ctrl+Z takes it back while it still holds them.
    SessionEdit added;
    added.kind = SessionEdit::Kind::NewRecord;
    added.table = &MachineCostRecords::table();
    // The ID returned as text is used as a number, both as the record id of the edit and as the
    // row id for the reload below.
    added.recordId = id.toLongLong();
    // Undo compares the record with these values. If they cannot be read, the record stays in the
    // table but does not join the edit stack.
    if (JournalRecords::read(*m_db, *added.table, added.recordId, added.values).ok())
        m_model->pushEdit(added);
    // Painting is held back until the rows are read again and the columns sized, so the steps in
    // between do not show.
    m_list->setRedraw(false);
    reloadListKeeping(id.toLongLong());
    m_view->sizeColumns();
    m_list->setRedraw(true);
    // The reload has made the new record current without loading it; this brings it into the
    // calculation.
    loadCurrent();
}

void C301_Maschinenkosten::recordDel()
{
    if (!m_db || !m_db->isOpen() || !m_sheet.hasRecord)
        return;
    // Kept from before the deletion, because the place to go to afterwards is worked out from it.
    const int row = m_currentRow;
    // RecordDel's question, No by default; the record then goes through the
    // list's model, journalled with all its values and on the edit stack.
    const DialogTexts &t = m_context.texts;
    if (m_context.messages.ask(t.text(u"C301"_s, 54), u"VARENO-"_s + t.text(u"C301"_s, 52),
                               MessagePort::Icon::Question,
                               MessagePort::Answer::No) != MessagePort::Answer::Yes)
        return;
    // Looked up by the row id of the record the calculation shows, so exactly that one is deleted.
    // If the list no longer has it, the result is MissingRecord, as if another workstation had
    // deleted it.
    const int listRow = m_model->rowOf(m_record.rowId().value_or(0));
    // Removing the row moves the selection; with m_loading set, the neighbouring record is not
    // loaded before the list has been read again.
    m_loading = true;
    const DbError e = listRow >= 0 ? m_model->removeRow(listRow)
                                   : DbError::make(DbError::Code::MissingRecord, QString());
    m_loading = false;
    // There is no return after the message: the list is read again after a failure too, and so
    // shows what the table holds.
    if (!e.ok()) {
        m_context.messages.tell(
            e.code == DbError::Code::MissingRecord
                ? MessageTexts::text(m_context.texts, MessageTexts::RecordDeletedElsewhere)
                : MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) + u"\n"_s +
                      e.message,
            u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    }
    m_view->storeColumnWidths(TableLayoutSettings::MachineCostSlot);
    m_list->setRedraw(false);
    m_loading = true;
    m_model->reload();
    m_loading = false;
    m_list->setRedraw(true);
    // Matters when the list is now empty: makeCurrent then returns early, loadCurrent finds no
    // record at -1 and clears the sheet, and the counter starts with 0.
    m_currentRow = -1;
    // The record above the deleted one becomes current: after index 5 that is index 4, and after
    // index 0 it is index 0 again.
    makeCurrent(qMax(0, qMin(row - 1, m_model->rowCount() - 1)));
    if (m_model->rowCount() == 0)
        loadCurrent();
    updateCounter();
}

void C301_Maschinenkosten::undoEdit()
{
    stepEdits(true);
}

void C301_Maschinenkosten::redoEdit()
{
    stepEdits(false);
}

// An undo or redo: open cell edits are written first (and are the ones
// taken back), then the list and the calculation show what the record holds.
void C301_Maschinenkosten::stepEdits(bool undo)
{
    for (GridView *grid : {m_list, m_calculation})
        if (grid->isEditing())
            grid->setFocus();
    // Ending the edit in the calculation has merely queued onCalculationEdited. Delivering it now
    // puts that edit on the stack before undo looks for the latest one.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // Read after the pending edit was written, since that may have replaced m_record.
    const qint64 kept = m_record.rowId().value_or(0);
    const UndoOutcome outcome = undo ? m_model->undo() : m_model->redo();
    if (outcome.status == UndoOutcome::Status::Nothing)
        return;
    // The record the step touched becomes current if the list has it. Undoing an addition leaves
    // no such row, so the record shown before is kept.
    reloadListKeeping(
        outcome.recordId != 0 && m_model->rowOf(outcome.recordId) >= 0 ? outcome.recordId : kept);
    loadCurrent();
    m_view->showUndoOutcome(outcome, !undo);
}

// Sends the hour rates to the injection machines and the production machines, either for the
// current record or for the whole table. The maintenance mode is the one the sheet was calculated
// with.
void C301_Maschinenkosten::transfer(bool all)
{
    using namespace MachineRateTransfer;
    if (!m_db || !m_db->isOpen())
        return;
    const int mode = m_sheet.maintenanceMode;
    const DialogTexts &texts = m_context.texts;
    MessagePort &port = m_context.messages;
    CancellableProgress progress(this, u"VARENO-"_s + texts.text(u"C301"_s, 49), u"Abbruch"_s);
    progress.showStepText(true);
    if (!all) {
        if (!m_sheet.hasRecord)
            return;
        // The current record goes as a list of one, at index 0, to both targets in turn.
        const QList<TableRecord> records{m_record};
        transfer_SPR(*m_db, Mode::Single, records, 0, mode, texts, port, progress);
        transfer_maschine(*m_db, Mode::Single, records, 0, mode, texts, port, progress);
        return;
    }
    // Each target reports its own result, a cancelled one included. An error or a cancel during
    // the first target ends the loop, so the second is not started.
    for (const Target target : {Target::InjectionMachines, Target::ProductionMachines}) {
        const Result r = transferAll(*m_db, target, mode, progress);
        if (!r.error.ok()) {
            port.tell(r.error.message, u"VARENO-Error"_s, MessagePort::Icon::Critical);
            return;
        }
        port.tell(closingText(r, target, texts), u"VARENO-"_s + texts.text(u"C301"_s, 49),
                  MessagePort::Icon::None);
        if (r.cancelled)
            return;
    }
}

void C301_Maschinenkosten::applyBulkUpdate()
{
    if (!m_db || !m_db->isOpen())
        return;
    CancellableProgress progress(this, u"VARENO-"_s + m_context.texts.text(u"C301"_s, 26),
                                 u"Abbruch"_s);
    progress.showStepText(true);
    const qint64 rowId = m_record.rowId().value_or(0);
    m_list->setRedraw(false);
    // Runs after the panel has hidden itself; its ticks and values are still there to be read. The
    // writing goes through m_db and not through the list's model, so the list is read again
    // afterwards whatever the outcome.
    MachineCostBulkUpdate::applyPanel(
        *m_db, m_bulk->marked(), m_bulk->values(), m_sheet.maintenanceMode, m_context.config.layout,
        m_context.paths.DataPath, m_context.texts, m_context.messages, progress);
    reloadListKeeping(rowId);
    m_list->setRedraw(true);
    loadCurrent();
}

void C301_Maschinenkosten::switchMaintenanceMode()
{
    QAction *key = m_view->toolbar()->button(ToolbarKey::SwitchMaintenanceMode);
    const DialogTexts &t = m_context.texts;
    const auto answer =
        m_context.messages.ask(t.text(u"C301"_s, 70) + u"\n"_s + t.text(u"C301"_s, 71),
                               u"VARENO-"_s + t.text(u"C301"_s, 49), MessagePort::Icon::Question,
                               MessagePort::Answer::Yes);
    if (answer != MessagePort::Answer::Yes) {
        // The key shows the mode, which stays.
        key->setChecked(m_sheet.maintenanceMode == 1);
        return;
    }
    // The new mode is the opposite of the one the sheet shows. It has to stand in the
    // configuration before buildCalculation, which takes it from there into m_sheet and lays out
    // the grid; loadCurrent then fills the new layout from the record.
    m_context.config.calc.Wartungskosten = qint16(m_sheet.maintenanceMode == 1 ? 0 : 1);
    key->setChecked(m_context.config.calc.Wartungskosten == 1);
    buildCalculation();
    loadCurrent();
    WriteEditorStores(m_context, EditorStore::CalcConfig);
}

void C301_Maschinenkosten::switchColumnSizing()
{
    m_view->switchColumnSizing();
}

void C301_Maschinenkosten::exportList(GridSpreadsheetExport::Format format)
{
    // Ends an open cell edit, so that the value being typed is in the model when it is exported.
    if (m_list->isEditing())
        m_list->setFocus();
    const auto target = GridSpreadsheetExport::target(
        m_context.paths.FirmFolder, u"Stammdaten_"_s + MachineCostRecords::table().name, format);
    GridSpreadsheetExport::run(*m_model, target, m_context.texts, m_context.messages,
                               MasterTableView::columnWidthsInCharacters(*m_list));
}

void C301_Maschinenkosten::exportCalculation(GridSpreadsheetExport::Format format)
{
    const auto target = GridSpreadsheetExport::target(
        m_context.paths.FirmFolder, u"Stammdaten "_s + m_context.texts.text(u"C301"_s, 1), format);
    GridSpreadsheetExport::run(*m_calculation->gridModel(), target, m_context.texts,
                               m_context.messages,
                               MasterTableView::columnWidthsInCharacters(*m_calculation));
}

PrintSource C301_Maschinenkosten::listPrintSource() const
{
    const QString table = MachineCostRecords::table().name;
    // The returned source points to these settings, so they live in a member and not on the stack.
    // The next call overwrites them, which makes an earlier source show the newer settings.
    m_listPrintSettings = EditorPrint::settingsFor(
        MachineCostSheet::ListPrint, u"Setup: "_s + table, m_context.config, m_context.look, table);
    m_listPrintSettings.columnWidthsTwips.append(m_view->columnWidthsTwips());
    return PrintSource{MachineCostSheet::ListPrint.key, m_model, &m_listPrintSettings};
}

QImage C301_Maschinenkosten::chartPicture() const
{
    // The chart as wide as the grid on the page and a third as high, drawn
    // at twice that size so that it prints sharp: a chart of its own, since
    // the window's stands narrow and tall beside the grid.
    MachineRateChart chart(m_context.texts);
    chart.setFont(m_chart->font());
    chart.showRates(m_sheet.rates, m_sheet.hasRecord);
    const QSize size(720, 260);
    chart.resize(size);
    QImage image(size * 2, QImage::Format_ARGB32);
    // With a ratio of 2 the chart of 720 by 260 is drawn across the full 1440 by 520 pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    // DrawChildren without the window background leaves the white fill visible behind the chart.
    chart.render(&image, {}, {}, QWidget::DrawChildren);
    // Set back to 1, so that whoever places the picture sees its full size in pixels.
    image.setDevicePixelRatio(1);
    return image;
}

PrintSource C301_Maschinenkosten::calculationPrintSource() const
{
    // The margins are those of the grid; landscape as the print key gives it.
    m_calculationPrintSettings = EditorPrint::settingsFor(
        MachineCostSheet::DetailPrint, MachineCostSheet::printTitle(m_context.texts),
        m_context.config, m_context.look, MachineCostSheet::printJobSuffix(m_context.texts));
    m_calculationPrintSettings.margins = PrintMargins{};
    m_calculationPrintSettings.columnHeaders = false;
    // The view counts its columns from 0, while the cells of the model count from 1.
    for (int c = 0; c < MachineCostSheet::ColumnCount; ++c)
        m_calculationPrintSettings.columnWidthsTwips.append(
            Twips::fromPixels(m_calculation->columnWidth(c)));
    // The chart of the rates is printed with the grid, below it.
    m_calculationPrintSettings.picture = chartPicture();
    return PrintSource{MachineCostSheet::DetailPrint.key, m_calculation->gridModel(),
                       &m_calculationPrintSettings};
}

bool C301_Maschinenkosten::handleKey(const QString &key)
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    // The window chain is asked first; a key it answers leaves this window and does not reach the
    // branches below.
    if (const auto target = m_context.chain.forKey(key, QString::fromUtf16(Code), fallback)) {
        leaveWindow(*this, m_context.host, *target);
    } else if (key == ToolbarKey::UndoEdit) {
        undoEdit();
    } else if (key == ToolbarKey::RedoEdit) {
        redoEdit();
    } else if (key == ToolbarKey::RecordHistory) {
        m_view->openRecordHistory(m_currentRow, MachineCostRecords::table().name);
    } else if (key == ToolbarKey::NewRecord) {
        recordNew();
    } else if (key == ToolbarKey::DeleteRecord) {
        recordDel();
    } else if (key == ToolbarKey::PrintTable) {
        if (m_context.host.canPrint())
            m_context.host.print(listPrintSource());
    } else if (key == ToolbarKey::PrintCalculation) {
        if (m_context.host.canPrint())
            m_context.host.print(calculationPrintSource());
    } else if (key == ToolbarKey::ExportTable) {
        exportList(GridSpreadsheetExport::Format::Xls);
    } else if (key == ToolbarKey::ExportTableXlsx) {
        exportList(GridSpreadsheetExport::Format::Xlsx);
    } else if (key == ToolbarKey::ExportCalculation) {
        exportCalculation(GridSpreadsheetExport::Format::Xls);
    } else if (key == ToolbarKey::ExportCalculationXlsx) {
        exportCalculation(GridSpreadsheetExport::Format::Xlsx);
    } else if (key == ToolbarKey::BulkUpdate) {
        // Both panels stand at the same place, so opening one hides the other.
        m_transfer->hide();
        m_bulk->open(MachineCostBulkUpdate::rememberedValues(m_context.config.layout),
                     m_sheet.maintenanceMode, m_context.config.calc,
                     m_context.config.layout.Schriftgroesse);
        // Placed after opening, because open can widen the panel and centring needs the final
        // width.
        placePanels();
    } else if (key == ToolbarKey::TransferRates) {
        m_bulk->hide();
        m_transfer->open();
        placePanels();
    } else if (key == ToolbarKey::SwitchMaintenanceMode) {
        switchMaintenanceMode();
    } else if (key == ToolbarKey::SwitchColumnWidths) {
        switchColumnSizing();
    } else if (key == ToolbarKey::Help) {
        m_context.host.showHelp(m_context.paths.HelpBaseAddress + u"C301_Maschinenkosten.html"_s);
    } else {
        // Tells the caller that the key belongs neither to the chain nor to this window.
        return false;
    }
    return true;
}

void C301_Maschinenkosten::closeEvent(QCloseEvent *event)
{
    // The release below runs once, even if a second close event arrives.
    if (!m_closed) {
        // An open cell editor's text is written before the window goes.
        for (GridView *grid : {m_list, m_calculation})
            if (grid->isEditing())
                grid->setFocus();
        // Must come before m_closed is set and m_db released: onCalculationEdited returns at once
        // on a closed window, and the last typed value would be lost.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        m_closed = true;
        m_model->close();
        m_db.reset();
        m_context.host.lockMenus(false);
    }
    event->accept();
}
