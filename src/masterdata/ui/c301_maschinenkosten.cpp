/*
 * Shows the machine cost records in a list and, below it, the calculation of the current record,
 * and writes edits from either grid to the database. The list model announces row changes and
 * edits; these lead to loadCurrent(), which copies the record into the sheet, and showSheet() then
 * fills the lower grid and the chart. An edit below takes the opposite path: it is written to the
 * record, the list is read again and the sheet is loaded from it. The loading flag keeps selection
 * changes made by the code from starting this cycle again. openIn() has to run before the database
 * actions do anything, and closeEvent() ends the work in a fixed order.
 */
#include "masterdata/ui/c301_maschinenkosten.h"

#include "calcconfig/config_state.h"
#include "editors/framework/editor_chain.h"
#include "editors/framework/editor_grid_fill.h"
#include "editors/framework/editor_stores.h"
#include "editors/framework/grid_conventions.h"
#include "editors/framework/grid_model.h"
#include "editors/framework/ui/cancellable_progress.h"
#include "editors/framework/ui/cell_delegate.h"
#include "editors/framework/ui/editor_toolbar.h"
#include "editors/framework/ui/grid_view.h"
#include "editors/framework/ui/leave_window.h"
#include "editors/framework/window_context.h"
#include "editors/framework/window_host.h"
#include "masterdata/database_connection.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_rate_transfer.h"
#include "masterdata/master_table_model.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "masterdata/ui/bulk_update_panel.h"
#include "masterdata/ui/machine_rate_chart.h"
#include "masterdata/ui/master_data_pictures.h"
#include "masterdata/ui/record_navigator.h"
#include "masterdata/ui/transfer_panel.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"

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

// A UTF-16 literal, so it is turned into a QString with fromUtf16() before the editor chain is
// asked for the neighbours of this window.
constexpr auto Code = u"C301";
// The layout slot of the list in the table layout settings, and the columns
// whose widths it keeps.
constexpr int LayoutSlot = 16;
// Counted from 1 in storeColumnWidths(); columns of the list beyond this number do not get their
// width stored.
constexpr int StoredWidthColumns = 29;

// Chooses the cell editor that fits the kind of a table column. The switch has no default branch,
// so a compiler can warn when a new kind is added; a value outside the listed kinds ends as plain
// text without a length limit.
CellType cellTypeOf(const MasterColumn &c, QChar decimal)
{
    switch (c.kind) {
    case MasterColumn::Kind::Text:
        return CellType::text(c.maxLength);
    case MasterColumn::Kind::MultiLineText:
        return CellType::multiLineText(c.maxLength);
    case MasterColumn::Kind::Number:
        return CellType::number(c.decimals, false, decimal);
    case MasterColumn::Kind::Integer:
        return CellType::integer();
    case MasterColumn::Kind::YesNo:
        return CellType::checkBox();
    case MasterColumn::Kind::Date:
        return CellType::text(19);
    case MasterColumn::Kind::ReadOnly:
        return CellType::staticText();
    }
    return CellType::text();
}

} // namespace

// Builds the widgets and their connections, but opens no database: m_db stays empty and the model
// unopened until openIn(). That is why the record actions test m_db before they use it.
C301_Maschinenkosten::C301_Maschinenkosten(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_toolbar(new EditorToolbar(this))
    , m_navigator(new RecordNavigator(this))
    , m_list(new GridView(this))
    , m_model(new MasterTableModel(this))
    , m_frame(new QGroupBox(this))
    , m_calculation(new GridView(m_frame))
    , m_chart(new MachineRateChart(context.texts, m_frame))
    , m_transfer(new TransferPanel(context.texts, this))
    , m_bulk(new BulkUpdatePanel(context.texts, this))
{
    setObjectName(u"C301_Maschinenkosten"_s);
    setWindowTitle(u"C301 "_s + context.texts.text(u"C301"_s, 1));

    const auto text = [&context](MessageTexts::Entry e) {
        return MessageTexts::text(context.texts, e);
    };
    // The model gets these texts together with the message port, so it can report a failed edit in
    // the list by itself; edits in the calculation are reported by this class.
    MasterTableTexts texts;
    texts.writeFailed = text(MessageTexts::CellNotSaved);
    texts.recordGone = text(MessageTexts::RecordDeletedElsewhere);
    texts.emptyKey = text(MessageTexts::KeyEmpty);
    texts.duplicateKey = text(MessageTexts::KeyDuplicate);
    texts.databaseGone = text(MessageTexts::DatabaseGone);
    texts.databaseReadOnly = text(MessageTexts::DatabaseReadOnly);
    m_model->setMessagePort(&context.messages, texts);

    m_toolbar->setLargePictures(context.config.user.Toolbarsize30 == 1);
    m_navigator->setPictureSize(EditorToolbar::pictureSize(m_toolbar->largePictures()) * 2 / 3);
    // The navigator gets a fixed width, so the keys to its right do not shift when the counter
    // text grows. The minimum is 2500 twips, about 167 pixels at 96 dpi, or more when its size
    // hint asks for it.
    m_navigator->setFixedWidth(qMax(Twips::toPixels(2500), m_navigator->sizeHint().width()));
    // The record counter on light yellow.
    if (auto *counter = m_navigator->findChild<QLabel *>(u"counter"_s))
        counter->setStyleSheet(u"QLabel { background-color: rgb(255, 255, 128); }"_s);
    connect(m_toolbar, &EditorToolbar::buttonClicked, this,
            [this](const QString &key) { handleKey(key); });
    // The moves end in makeCurrent(), which ignores rows outside the list. Previous and Next test
    // the bounds first, so at either end the record is not loaded a second time.
    connect(m_navigator, &RecordNavigator::moveRequested, this, [this](RecordNavigator::Move m) {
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
            // The result is dropped on purpose: the call is made for its effect on the model, and
            // rowCount() is read only after it to find the last row.
            m_model->recordCount();
            makeCurrent(m_model->rowCount() - 1);
            break;
        }
    });

    m_list->setObjectName(u"grid3"_s);
    m_list->setAccessibleName(u"grid3"_s);
    m_list->setModel(m_model);
    // Moving in the list makes the row the current record.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Stops three cases: selections set by the code while m_loading is on, the invalid
                // index of an emptied list, and a move to another column of the same row, which
                // needs no new load.
                if (m_loading || !current.isValid() || current.row() == m_currentRow)
                    return;
                m_currentRow = current.row();
                loadCurrent();
            });
    // An edit in the list of the current record shows in the calculation.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // The changed range is inclusive at both ends: with rows 3 to 5 changed, the
                // calculation loads again for current row 3, 4 or 5, and stays as it is for row 6.
                if (!m_loading && m_currentRow >= from.row() && m_currentRow <= to.row())
                    loadCurrent();
            });
    // When the model reports a record at a new row, the current row follows it, so the calculation
    // goes on showing the record that was edited.
    connect(m_model, &MasterTableModel::recordMoved, this,
            [this](qint64, int row) { makeCurrent(row); });
    connect(m_model, &MasterTableModel::recordCountChanged, this, [this] { updateCounter(); });
    connect(m_list, &GridView::valueRefused, this, [this](int, int, const QString &typed) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n\""_s + typed + u"\""_s,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    });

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
        // The queued call belongs to this window, so Qt drops it if the window is destroyed first.
        // closeEvent() therefore delivers pending calls itself before it gives up the database.
        QMetaObject::invokeMethod(
            this, [this, row, column] { onCalculationEdited(row, column); }, Qt::QueuedConnection);
    });
    // Unlike the edit above, this runs directly: it writes nothing, it only recalculates the
    // sheet.
    connect(m_calculation, &GridView::cellLeft, this,
            [this](int row, int column, int, int) { onCalculationLeft(row, column); });
    connect(m_calculation, &GridView::valueRefused, this, [this](int, int, const QString &typed) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n\""_s + typed + u"\""_s,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    });
    auto *frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_calculation, 3);
    // The rates of the five shift models as a chart beside the grid.
    frameLayout->addWidget(m_chart, 1);

    connect(m_transfer, &TransferPanel::transferRequested, this,
            [this](bool all) { transfer(all); });
    connect(m_bulk, &BulkUpdatePanel::applyRequested, this, [this] { applyBulkUpdate(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    // The calculation frame takes 0.78 of the room below the toolbar.
    layout->addWidget(m_list, 22);
    layout->addWidget(m_frame, 78);

    // The toolbar has to exist before the shortcuts, because addShortcuts() looks up its buttons
    // by key and skips those it does not find.
    buildToolbar();
    addShortcuts();
}

C301_Maschinenkosten::~C301_Maschinenkosten() = default;

// Adds a toolbar button and then replaces its picture if MasterDataPictures can draw one of that
// name; a null icon leaves the picture the toolbar chose.
void C301_Maschinenkosten::addKey(const QString &key, const QString &image, const QString &tooltip)
{
    m_toolbar->addButton(key, image, tooltip);
    QAction *action = m_toolbar->button(key);
    if (const QIcon own = MasterDataPictures::drawn(image); !own.isNull())
        action->setIcon(own);
}

void C301_Maschinenkosten::buildToolbar()
{
    const DialogTexts &t = m_context.texts;
    const auto c301 = [&t](int entry) { return t.text(u"C301"_s, entry); };
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    const QString code = QString::fromUtf16(Code);
    addKey(u"back"_s, u"back"_s, c301(38) + u" "_s + t.text(u"FTConfig"_s, 10));
    addKey(u"up"_s, u"main"_s, c301(39));
    addKey(u"next"_s, u"next"_s, c301(40) + u" "_s + t.text(u"FTConfig"_s, 50));
    // The targets come from the same chain and fallback setting that handleKey() uses, so a key is
    // enabled for the window it will really open. It is greyed when the host cannot open that
    // window; without a valid target its state is left alone.
    for (const auto &[key, target] : {std::pair{u"back"_s, EditorChain::back(code, fallback)},
                                      std::pair{u"next"_s, EditorChain::next(code, fallback)},
                                      std::pair{u"up"_s, EditorChain::up()}}) {
        if (target.isValid())
            m_toolbar->button(key)->setEnabled(m_context.host.canOpen(target.code));
    }
    m_toolbar->addSeparatorButton();
    m_toolbar->addWidget(m_navigator)->setObjectName(u"Text3"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"DSNew"_s, u"ds_add"_s, c301(44));
    addKey(u"DSDel"_s, u"ds_del"_s, c301(45));
    m_toolbar->addSeparatorButton();
    addKey(u"Print_Preview"_s, u"preview"_s, c301(47) + u": DB"_s);
    addKey(u"EXCEL"_s, u"excel"_s, c301(48));
    m_toolbar->addSeparatorButton();
    addKey(u"MAuto"_s, u"auto"_s, c301(42));
    m_toolbar->addSeparatorButton();
    addKey(u"MTransfer"_s, u"sprg1"_s, c301(2));
    addKey(u"WProzentEin"_s, u"prozenteingabe"_s, c301(67));
    // The key stays pressed while the maintenance mode is 1. switchMaintenanceMode() has to keep
    // the pressed state and the mode in step after a click.
    QAction *maintenance = m_toolbar->button(u"WProzentEin"_s);
    maintenance->setCheckable(true);
    maintenance->setChecked(m_context.config.calc.Wartungskosten == 1);
    m_toolbar->addSeparatorButton();
    addKey(u"Print_Preview_Grid5"_s, u"preview"_s, c301(47) + u": unten"_s);
    addKey(u"EXCEL_Grid5"_s, u"excel"_s, c301(48));
    m_toolbar->addSeparatorButton();
    addKey(u"TabMaxBest"_s, u"tab_max_best"_s, u"Spaltenbreite umschalten 'max' <-> 'best'"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"help"_s, u"help"_s, u"PDF-Help-File"_s);
    // Both print keys disappear when the host cannot print; handleKey() asks the host again before
    // it builds a print source.
    if (!m_context.host.canPrint()) {
        m_toolbar->hideButton(u"Print_Preview"_s);
        m_toolbar->hideButton(u"Print_Preview_Grid5"_s);
    }
}

// The keys reached from the keyboard anywhere in the window.
void C301_Maschinenkosten::addShortcuts()
{
    const std::pair<const char16_t *, QKeySequence> keys[] = {
        {u"back", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {u"next", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {u"up", QKeySequence(Qt::ALT | Qt::Key_Home)},
        {u"DSNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {u"DSDel", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {u"Print_Preview", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {u"EXCEL", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {u"MAuto", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {u"MTransfer", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {u"help", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &[key, sequence] : keys) {
        QAction *action = m_toolbar->button(QString::fromUtf16(key));
        if (!action)
            continue;
        // The shortcut sits on the button's own action, so key press and click take the same way.
        // Adding the action to this window as well widens its reach: the context covers the widget
        // that holds the action and its children, which would otherwise be the toolbar alone.
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // For moves that have no toolbar action of their own. They repeat the four moves of the
    // navigator, with the same tests at the first and last row.
    const auto shortcut = [this](QKeySequence sequence, auto slot) {
        auto *s = new QShortcut(sequence, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { makeCurrent(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] {
        // As for the navigator's last key, the count is asked for before the row count is read.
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
}

// The separator for typing, showing and writing numbers in this window: the first character of the
// setting, or a comma when the setting is empty.
QChar C301_Maschinenkosten::decimal() const
{
    const QString &decimals = m_context.config.calc.Dezimaltrennung;
    return decimals.isEmpty() ? QChar(u',') : decimals.at(0);
}

QMdiSubWindow *C301_Maschinenkosten::openIn(QMdiArea *area)
{
    // Stays on until the list and the calculation are laid out, so that selection changes during
    // the opening do not load a record into a grid that is not built yet.
    m_loading = true;
    // The counterpart is in closeEvent(), which releases the menus again.
    m_context.host.lockMenus(true);
    QMdiSubWindow *window = area->addSubWindow(this);
    // Closing the sub-window deletes it, and with it this widget, which it holds as its child.
    // Pointers to the window are not valid after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(windowTitle());
    window->showMaximized();

    const TableSchema &table = MachineCostRecords::table();
    // This connection serves the record actions and the writes from the calculation. The model is
    // not given it but opens from the program data, so after a write here the list has to be read
    // again to show it.
    m_db = std::make_unique<DatabaseConnection>(m_context.program, DatabaseKind::Master,
                                                DatabaseConnection::Access::ReadWrite);
    // The steps share one error: each runs only when those before it succeeded, so the message
    // names the first failure. The window stays open even then, and the record actions do nothing
    // while the connection is not open.
    DbError e = m_db->isOpen() ? DbError{} : m_db->error();
    // An empty table gets the record "09999".
    if (e.ok())
        e = MachineCostRecords::ensureNotEmpty(*m_db);
    const QStringList labels = MasterTableModel::labelsFor(m_context.config.calc, table.labelTable);
    if (e.ok())
        e = m_model->open(m_context.program, table, labels, decimal());
    if (!e.ok())
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::TableNotOpened).arg(table.name) +
                u"\n"_s + e.message,
            u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    layoutList();
    buildCalculation();
    // Must be cleared before makeCurrent(), which selects the row but does not load the record
    // while the flag is on.
    m_loading = false;
    makeCurrent(0);
    updateCounter();
    m_calculation->setFocus();
    m_calculation->focusFirstEditableCell();
    return window;
}

void C301_Maschinenkosten::layoutList()
{
    // The types follow the column order of the open model, so this has to run after the model was
    // opened. The font is set before the sizing, because the widths are measured with the font of
    // the list.
    CellDelegate *delegate = m_list->cellDelegate();
    for (int c = 0; c < m_model->columnCount(); ++c)
        delegate->setColumnType(c, cellTypeOf(m_model->columns().at(c), decimal()));
    m_list->setFont(GridConventions::font(m_context.config.layout.Schriftgroesse));
    m_list->fitRowHeight();
    sizeListColumns();
}

// "max" fits each column to its widest entry of the rows shown first, "best"
// to the heading and the entries up to a common limit.
void C301_Maschinenkosten::sizeListColumns()
{
    // With an average character width of 7 pixels the limit is 168 for "best" and 420 for "max". A
    // heading of 200 pixels asks for 216 with its margin: "best" cuts that to 168, "max" keeps 216
    // unless an entry is wider.
    const bool best = m_context.config.user.DBLayout[0] != 0;
    const QFontMetrics metrics(m_list->font());
    const int limit = metrics.averageCharWidth() * (best ? 24 : 60);
    // Measures at most the first 60 rows, which bounds the time for a long table; a longer entry
    // further down does not widen its column.
    const int rows = qMin(m_model->rowCount(), 60);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = metrics.horizontalAdvance(m_model->columns().at(c).heading) + 16;
        if (best)
            width = qMin(width, limit);
        for (int r = 0; r < rows; ++r) {
            const QString text = m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
            width = qMax(width, metrics.horizontalAdvance(text) + 12);
        }
        // The last word on the width: at least four average characters, so an empty column can
        // still be seen, and at most the limit, which also holds for long entries.
        m_list->setColumnWidth(c, qBound(metrics.averageCharWidth() * 4, width, limit));
    }
}

// Grid5_Init: the layout of the maintenance mode, bound to the sheet.
void C301_Maschinenkosten::buildCalculation()
{
    // Any setting other than 1 counts as mode 0. The sheet takes the mode before the grid is
    // declared, because the declaration is made from the sheet.
    m_sheet.maintenanceMode = m_context.config.calc.Wartungskosten == 1 ? 1 : 0;
    // Kept as a member: showSheet() refreshes the cells through it and resizeEvent() takes the
    // column shares from it. After a rebuild the caller has to load the record again to fill in
    // its values.
    m_declaration = MachineCostSheet::grid(m_sheet, m_context.config.calc, m_context.texts);
    m_calculation->setRedraw(false);
    EditorGridFill::fill(*m_calculation->gridModel(), m_declaration,
                         {m_context.config.layout.Schriftgroesse, m_context.program.BaseColor});
    m_calculation->fitRowHeight();
    m_calculation->setColumnShares(m_declaration.shareMarginTwips, m_declaration.columnShares);
    m_calculation->setRedraw(true);
}

void C301_Maschinenkosten::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The columns are shares of the width and have to be set again for each new size. This can
    // also run before buildCalculation(), since openIn() maximises the window first.
    m_calculation->setColumnShares(m_declaration.shareMarginTwips, m_declaration.columnShares);
    placePanels();
}

// The panels stand at the top of the window, centred.
void C301_Maschinenkosten::placePanels()
{
    const int top = m_toolbar->height();
    // The casts give the list one common type. A panel of 600 pixels in a window of 1000 goes to x
    // = 200; one wider than the window starts at 0, so its left edge stays visible.
    for (QWidget *panel : {static_cast<QWidget *>(m_transfer), static_cast<QWidget *>(m_bulk)}) {
        const int w = qMin(width(), panel->width());
        panel->move(qMax(0, (width() - w) / 2), top);
    }
}

void C301_Maschinenkosten::makeCurrent(int row)
{
    // Also covers the empty table, where the last row works out as -1: nothing is selected and the
    // current row stays unchanged.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The user's column is kept when the row changes; without a current cell the column is -1 and
    // becomes 0.
    const int column = qMax(0, m_list->currentIndex().column());
    m_currentRow = row;
    // The earlier state is put back instead of plain false, so a caller that is itself loading
    // keeps its flag and does the loading later.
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
    // A row without a record clears both the sheet and m_record. The two must change together:
    // edits are compared with m_record, while the record number for the write comes from the
    // sheet.
    const std::optional<TableRecord> record = m_model->recordAt(m_currentRow);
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
    // Rows and columns of the sheet count from 1 here, whereas the column widths of the view count
    // from 0. The caption and the chart are refreshed along with the cells, as they depend on the
    // same sheet.
    GridModel &model = *m_calculation->gridModel();
    for (int r = 1; r <= MachineCostSheet::RowCount; ++r)
        for (int c = 1; c <= MachineCostSheet::ColumnCount; ++c)
            EditorGridFill::refreshCell(model, m_declaration, r, c);
    m_frame->setTitle(MachineCostSheet::frameCaption(m_sheet, m_context.texts));
    m_chart->showRates(m_sheet.rates, m_sheet.hasRecord);
}

void C301_Maschinenkosten::updateCounter()
{
    // Does not force a count: while the total is unknown, the rows present are shown with a plus
    // sign. Row index 2 reads "3 (60+)" with 60 rows present and "3 (240)" once the total of 240
    // is known; an emptied table reads "0 (0)".
    const qint64 count = m_model->countKnown() ? m_model->recordCount() : m_model->rowCount();
    m_navigator->setCounterText(QString::number(m_currentRow + 1) + u" ("_s +
                                QString::number(count) +
                                (m_model->countKnown() ? QString() : u"+"_s) + u")"_s);
}

// An input cell of grid5 was changed: its field is written when it differs
// from the value shown for the record, then the list is read again with the
// record kept current, and the rates recalculated (not after a cost name:
// column 3 repeats the names at the next recalculation).
void C301_Maschinenkosten::onCalculationEdited(int row, int column)
{
    // The call arrives queued, so the state may have changed since the edit: without a record
    // there is nothing to write to, and after closing the connection is gone.
    if (m_loading || !m_sheet.hasRecord || m_closed)
        return;
    // The lookup takes the column first and then the row, the reverse of this method's parameters.
    // Code 0 means that no field belongs to the cell.
    const int code = MachineCostRecords::editCodeOfCell(column, row);
    if (code == 0)
        return;
    const GridModel &model = *m_calculation->gridModel();
    const QString field = MachineCostRecords::fieldOfEditCode(code);
    QString text;
    bool changed = false;
    if (MachineCostRecords::isTextEditCode(code)) {
        text = model.value(row, column).toString();
        // The comparison uses the names as the calculation receives them from the record, not the
        // raw field, so that leaving a shown name as it is does not count as a change.
        const MachineCostInputs shown = machineCostInputs(m_record);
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
        // An empty cell compares as 0, so clearing a field that holds 0 writes nothing, while
        // clearing one that holds 5 writes an empty text.
        const std::optional<double> value = model.number(row, column);
        const float now = value ? float(*value) : 0.0f;
        // Both sides are single precision: a typed 0.1 equals a stored single 0.1, which it would
        // not as a double. Nine significant digits are enough to restore a single exactly, so with
        // a comma as separator 0.1 is written as "0,100000001".
        changed = now != m_record.single(field);
        // The field takes the number as single precision, written in the
        // decimal separator the record reads.
        text = value ? QString::number(double(now), 'g', 9).replace(u'.', decimal()) : QString();
    }
    // Remembered before the write, because the row number is no use afterwards: a new machine
    // number can move the record to another place in the list.
    const qint64 rowId = m_record.rowId().value_or(0);
    if (changed) {
        // Written only over what this window showed: another workstation's
        // value is reported and shown, not overwritten.
        const DbError e = MachineCostRecords::DatensatzSchreiben(*m_db, m_sheet.in.ID, code, text,
                                                                 decimal(), &m_record);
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
        // Other failures do not return here: the code below still reads the list again, since the
        // value counted as changed.
        if (!e.ok())
            m_context.messages.tell(
                MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) + u"\n"_s +
                    e.message,
                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    }
    if (!MachineCostRecords::recalculatesAfterCell(column, row)) {
        // A cost name: the list shows it, the calculation keeps its labels.
        if (changed)
            reloadListKeeping(rowId);
        // m_record is renewed although the sheet is not loaded; otherwise the next edit would be
        // compared with the name from before this one.
        const std::optional<TableRecord> record = m_model->recordAt(m_currentRow);
        if (record)
            m_record = *record;
        return;
    }
    if (changed)
        reloadListKeeping(rowId);
    // Runs for an unchanged value too, so the cell shows the value in the form of the sheet and
    // not as it was typed.
    loadCurrent();
}

// Leaving a cell that recalculates shows the calculation anew, also when
// nothing was written.
void C301_Maschinenkosten::onCalculationLeft(int row, int column)
{
    if (m_loading || !m_sheet.hasRecord)
        return;
    // Input cells are left out, because a change in them reaches onCalculationEdited(), which
    // loads and recalculates by itself. Here the inputs already in the sheet are used again,
    // without reading the record.
    if (MachineCostRecords::editCodeOfCell(column, row) == 0 &&
        MachineCostRecords::recalculatesAfterCell(column, row)) {
        m_sheet.recalculate();
        showSheet();
    }
}

// The list read again; the record of that row id stays current at its new
// place (a new machine number sorts it elsewhere).
void C301_Maschinenkosten::reloadListKeeping(qint64 rowId)
{
    // Reads and selects with loading switched off, so the calculation below is not touched;
    // callers that want it renewed call loadCurrent() afterwards.
    const bool loading = m_loading;
    m_loading = true;
    m_model->reload();
    const int row = m_model->rowOf(rowId);
    m_loading = loading;
    const int column = qMax(0, m_list->currentIndex().column());
    // When the record is gone, the row number is kept as far as the list reaches: current row 7
    // with 7 rows left becomes 6, the last one. An empty list gives -1, and then no selection is
    // made.
    m_currentRow = row >= 0 ? row : qMin(m_currentRow, m_model->rowCount() - 1);
    m_loading = true;
    if (m_currentRow >= 0) {
        m_list->setCurrentIndex(m_model->index(m_currentRow, column));
        m_list->scrollTo(m_list->currentIndex());
    }
    m_loading = loading;
    updateCounter();
}

void C301_Maschinenkosten::storeColumnWidths()
{
    // The stored widths count from 1 and the list columns from 0, so entry 1 holds column 0.
    // Entries past the last column are set to 0, which clears widths left from a longer table.
    auto &widths = m_context.config.layout.TabellenLayoutBreite[LayoutSlot];
    for (int c = 1; c <= StoredWidthColumns; ++c)
        widths[c] = c <= m_model->columnCount() ? Twips::fromPixels(m_list->columnWidth(c - 1)) : 0;
    WriteEditorStores(m_context, EditorStore::TableLayout);
}

void C301_Maschinenkosten::recordNew()
{
    if (!m_db || !m_db->isOpen())
        return;
    // Moving the focus to the grid closes an open cell editor, so its text is taken over before
    // the list is read again.
    if (m_list->isEditing())
        m_list->setFocus();
    QString id;
    if (const DbError e = MachineCostRecords::RecordNew(*m_db, &id); !e.ok()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n"_s + e.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
        return;
    }
    m_list->setRedraw(false);
    // The id of the new record serves as its row id, which makes it the current record wherever
    // the order of the list places it.
    reloadListKeeping(id.toLongLong());
    sizeListColumns();
    m_list->setRedraw(true);
    // Needed because reloadListKeeping() only selects the row; without it the calculation would
    // still show the record that was current before.
    loadCurrent();
}

void C301_Maschinenkosten::recordDel()
{
    if (!m_db || !m_db->isOpen() || !m_sheet.hasRecord)
        return;
    // Remembered now, as the current row is reset before the neighbour is chosen.
    const int row = m_currentRow;
    bool deleted = false;
    const DbError e = MachineCostRecords::RecordDel(*m_db, m_sheet.in.ID, m_context.texts,
                                                    m_context.messages, &deleted);
    if (!e.ok()) {
        m_context.messages.tell(
            e.code == DbError::Code::MissingRecord
                ? MessageTexts::text(m_context.texts, MessageTexts::RecordDeletedElsewhere)
                : MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) + u"\n"_s +
                      e.message,
            u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    }
    // No error and nothing deleted leaves the list as it is. After an error the list is read again
    // all the same, so a record that someone else deleted disappears here too.
    if (!deleted && e.ok())
        return;
    storeColumnWidths();
    m_list->setRedraw(false);
    m_loading = true;
    m_model->reload();
    m_loading = false;
    m_list->setRedraw(true);
    m_currentRow = -1;
    // Goes to the record above: deleting row 5 selects row 4, deleting row 0 selects the new row
    // 0. In an empty table makeCurrent(0) refuses, so loadCurrent() is called directly to clear
    // the calculation.
    makeCurrent(qMax(0, qMin(row - 1, m_model->rowCount() - 1)));
    if (m_model->rowCount() == 0)
        loadCurrent();
    updateCounter();
}

void C301_Maschinenkosten::transfer(bool all)
{
    using namespace MachineRateTransfer;
    if (!m_db || !m_db->isOpen())
        return;
    // The mode of the calculation on screen, so the transferred rates follow the same mode as
    // those the user sees.
    const int mode = m_sheet.maintenanceMode;
    const DialogTexts &texts = m_context.texts;
    MessagePort &port = m_context.messages;
    CancellableProgress progress(this, u"VARENO-"_s + texts.text(u"C301"_s, 49), u"Abbruch"_s);
    progress.showStepText(true);
    if (!all) {
        if (!m_sheet.hasRecord)
            return;
        // The single transfer hands over the record as this window last read it, as a list of one
        // with index 0, first to transfer_SPR() and then to transfer_maschine().
        const QList<TableRecord> records{m_record};
        transfer_SPR(*m_db, Mode::Single, records, 0, mode, texts, port, progress);
        transfer_maschine(*m_db, Mode::Single, records, 0, mode, texts, port, progress);
        return;
    }
    // The targets run one after the other, each with its own closing message. An error or a cancel
    // in the first ends the method before the second is started.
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
    // The update can change many records, so the whole list is read again afterwards, and the row
    // id brings the user back to the same record. This happens whatever the outcome, so a run that
    // was cancelled halfway is shown as it stands.
    const qint64 rowId = m_record.rowId().value_or(0);
    m_list->setRedraw(false);
    MachineCostBulkUpdate::applyPanel(
        *m_db, m_bulk->marked(), m_bulk->values(), m_sheet.maintenanceMode, m_context.config.layout,
        m_context.program.DataPath, m_context.texts, m_context.messages, progress);
    reloadListKeeping(rowId);
    m_list->setRedraw(true);
    loadCurrent();
}

void C301_Maschinenkosten::switchMaintenanceMode()
{
    QAction *key = m_toolbar->button(u"WProzentEin"_s);
    const DialogTexts &t = m_context.texts;
    const auto answer =
        m_context.messages.ask(t.text(u"C301"_s, 70) + u"\n"_s + t.text(u"C301"_s, 71),
                               u"VARENO-"_s + t.text(u"C301"_s, 49), MessagePort::Icon::Question);
    // The click has already toggled the checkable key, so any answer but yes has to set it back to
    // the mode in use.
    if (answer != MessagePort::Answer::Yes) {
        // The key shows the mode, which stays.
        key->setChecked(m_sheet.maintenanceMode == 1);
        return;
    }
    // The setting comes first, because buildCalculation() takes the mode from it. Only then is the
    // record loaded, so that it is calculated in the new mode and fills the new layout.
    m_context.config.calc.Wartungskosten = qint16(m_sheet.maintenanceMode == 1 ? 0 : 1);
    key->setChecked(m_context.config.calc.Wartungskosten == 1);
    buildCalculation();
    loadCurrent();
    WriteEditorStores(m_context, EditorStore::CalcConfig);
}

void C301_Maschinenkosten::switchColumnSizing()
{
    // Any value other than 0 counts as "best" and switches to 0; 0 switches to 1. It has to change
    // before sizeListColumns(), which reads it.
    auto &mode = m_context.config.user.DBLayout[0];
    mode = mode != 0 ? 0 : 1;
    WriteEditorStores(m_context, EditorStore::UserSettings);
    m_list->setEnabled(false);
    m_list->setRedraw(false);
    sizeListColumns();
    m_list->setRedraw(true);
    m_list->setEnabled(true);
}

QList<double> C301_Maschinenkosten::columnWidthsInCharacters(const GridView *view) const
{
    QList<double> widths;
    // At least 1, so the division below holds even for a font that reports no width. A column of
    // 105 pixels at 7 pixels per character gives 15; fractions are kept.
    const double character = qMax(1, QFontMetrics(view->font()).averageCharWidth());
    for (int c = 0; c < view->model()->columnCount(); ++c)
        widths.append(view->columnWidth(c) / character);
    return widths;
}

void C301_Maschinenkosten::exportList()
{
    // Closes an open cell editor first, so the export reads the model with the text just typed.
    if (m_list->isEditing())
        m_list->setFocus();
    const auto target = GridSpreadsheetExport::target(
        m_context.program.FirmFolder, u"Stammdaten_"_s + MachineCostRecords::table().name);
    GridSpreadsheetExport::run(*m_model, target, m_context.texts, m_context.messages,
                               columnWidthsInCharacters(m_list));
}

void C301_Maschinenkosten::exportCalculation()
{
    const auto target = GridSpreadsheetExport::target(
        m_context.program.FirmFolder, u"Stammdaten "_s + m_context.texts.text(u"C301"_s, 1));
    // Exports the cells of the calculation grid as they are shown, results included, while
    // exportList() takes the records from the table model.
    GridSpreadsheetExport::run(*m_calculation->gridModel(), target, m_context.texts,
                               m_context.messages, columnWidthsInCharacters(m_calculation));
}

PrintSource C301_Maschinenkosten::listPrintSource() const
{
    const QString table = MachineCostRecords::table().name;
    // The settings live in the window because the returned source only points to them: they have
    // to outlast this call, and the next call overwrites them. Assigning them anew also keeps the
    // widths appended below from piling up from one print to the next.
    m_listPrintSettings = EditorPrint::settingsFor(u"Stammdaten_Maschinen"_s, u"Setup: "_s + table,
                                                   m_context.config, m_context.program, table);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_listPrintSettings.columnWidthsTwips.append(Twips::fromPixels(m_list->columnWidth(c)));
    return PrintSource{u"Stammdaten_Maschinen"_s, m_model, &m_listPrintSettings};
}

PrintSource C301_Maschinenkosten::calculationPrintSource() const
{
    // The margins are those of the grid; landscape as the print key gives it.
    m_calculationPrintSettings = EditorPrint::settingsFor(
        u"Stammdaten_Maschinen_Detail"_s, MachineCostSheet::printTitle(m_context.texts),
        m_context.config, m_context.program, MachineCostSheet::printJobSuffix(m_context.texts));
    // Replaces the margins that settingsFor() supplied, so this has to come after it. The headings
    // are off because the grid on screen hides them too.
    m_calculationPrintSettings.margins = PrintMargins{};
    m_calculationPrintSettings.columnHeaders = false;
    for (int c = 0; c < MachineCostSheet::ColumnCount; ++c)
        m_calculationPrintSettings.columnWidthsTwips.append(
            Twips::fromPixels(m_calculation->columnWidth(c)));
    return PrintSource{u"Stammdaten_Maschinen_Detail"_s, m_calculation->gridModel(),
                       &m_calculationPrintSettings};
}

bool C301_Maschinenkosten::handleKey(const QString &key)
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    // The chain is asked first, so back, next and up do not need branches of their own. An unknown
    // key falls through to false, which tells the caller that nothing was done.
    if (const auto target = EditorChain::forKey(key, QString::fromUtf16(Code), fallback)) {
        leaveWindow(*this, m_context.host, *target);
    } else if (key == u"DSNew") {
        recordNew();
    } else if (key == u"DSDel") {
        recordDel();
    } else if (key == u"Print_Preview") {
        if (m_context.host.canPrint())
            m_context.host.print(listPrintSource());
    } else if (key == u"Print_Preview_Grid5") {
        if (m_context.host.canPrint())
            m_context.host.print(calculationPrintSource());
    } else if (key == u"EXCEL") {
        exportList();
    } else if (key == u"EXCEL_Grid5") {
        exportCalculation();
    } else if (key == u"MAuto") {
        // The two panels share one place below the toolbar, so opening one hides the other. It is
        // placed after opening, as the position depends on its width at that moment.
        m_transfer->hide();
        m_bulk->open(MachineCostBulkUpdate::rememberedValues(m_context.config.layout),
                     m_sheet.maintenanceMode, m_context.config.calc);
        placePanels();
    } else if (key == u"MTransfer") {
        m_bulk->hide();
        m_transfer->open();
        placePanels();
    } else if (key == u"WProzentEin") {
        switchMaintenanceMode();
    } else if (key == u"TabMaxBest") {
        switchColumnSizing();
    } else if (key == u"help") {
        OpenOrRun(m_context.program.HelpBaseAddress + u"C301_Maschinenkosten.html"_s);
    } else {
        return false;
    }
    return true;
}

void C301_Maschinenkosten::closeEvent(QCloseEvent *event)
{
    // Guards against a second close event, for which the connection is already given up and the
    // menus are already released.
    if (!m_closed) {
        // An open cell editor's text is written before the window goes.
        for (GridView *grid : {m_list, m_calculation})
            if (grid->isEditing())
                grid->setFocus();
        // Closing the editor of the calculation only queues its write. Delivering the queued calls
        // here lets it run while m_closed is still false and the connection exists; later it would
        // be dropped by the test in onCalculationEdited().
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        m_closed = true;
        m_model->close();
        m_db.reset();
        m_context.host.lockMenus(false);
    }
    // The close is accepted in every case: a failed write has been reported by then but does not
    // keep the window open.
    event->accept();
}
