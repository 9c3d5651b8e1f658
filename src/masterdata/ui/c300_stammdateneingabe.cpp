/*
 * Shows one master table at a time in a grid, with a toolbar, a record navigator and a search
 * line, and lets the user edit, add, delete, export and print. The constructor only builds and
 * connects the parts; openIn() places the window and loads the first table through showTable(),
 * which also serves each later change of table. Toolbar clicks arrive in handleKey(), and some
 * keyboard shortcuts trigger the same toolbar actions. Records live in MasterTableModel, which the
 * grid, counter and navigator all follow. Its row count can be provisional until recordCount() has
 * been called. Column widths, the sizing mode and the table shown are held in m_slot and the
 * shared configuration, and closeEvent() undoes the menu lock taken by openIn().
 */
#include "masterdata/ui/c300_stammdateneingabe.h"

#include "calcconfig/config_state.h"
#include "editors/framework/cell_type.h"
#include "editors/framework/editor_chain.h"
#include "editors/framework/editor_stores.h"
#include "editors/framework/grid_conventions.h"
#include "editors/framework/ui/cell_delegate.h"
#include "editors/framework/ui/editor_toolbar.h"
#include "editors/framework/ui/grid_view.h"
#include "editors/framework/ui/leave_window.h"
#include "editors/framework/window_context.h"
#include "editors/framework/window_host.h"
#include "masterdata/folder_databases.h"
#include "masterdata/master_table_model.h"
#include "masterdata/master_window_argument.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "masterdata/ui/master_data_pictures.h"
#include "masterdata/ui/record_navigator.h"
#include "masterdata/ui/table_search_bar.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"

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

// One toolbar key that loads a table: the name handleKey() receives, the picture, the tooltip, and
// the slot passed to showTable(). A null key marks a separator, so loops over the list test key
// first.
struct TableKey
{
    const char16_t *key;
    const char16_t *image;
    const char16_t *tooltip;
    int slot;
};

// The table keys of the full toolbar, in groups; 0 stands for a separator.
constexpr TableKey kTableKeys[] = {
    {u"sprg1", u"sprg1", u"lädt Tabelle 'Spritzgießmaschinen'", 1},
    {u"sprg2", u"sprg2", u"lädt Tabelle 'Spritzgießmaschinen2'", 2},
    {u"sprg3", u"sprg3", u"lädt Tabelle 'Spritzgießmaschinen3'", 3},
    {u"but4", u"peripherie", u"lädt Tabelle 'Peripherie'", 4},
    {u"but5", u"zuordnung", u"lädt Tabelle 'Zuordnung Peripherie-Maschine'", 5},
    {nullptr, nullptr, nullptr, 0},
    {u"but6", u"kunst1", u"lädt Tabelle 'Kunststoffe'", 6},
    {u"but7", u"mb", u"lädt Tabelle 'Masterbatch'", 7},
    {u"but8", u"zusatz", u"lädt Tabelle 'Zusatzteile'", 8},
    {u"but9", u"verpackung", u"lädt Tabelle 'Verpackungskosten'", 9},
    {nullptr, nullptr, nullptr, 0},
    {u"but10", u"fertigung", u"lädt Tabelle 'Fertigungskosten'", 10},
    {u"but12", u"fertigung_m", u"lädt Tabelle 'Fertigung: Zusatzmaschinen'", 12},
    {u"but13", u"fertigung_p", u"lädt Tabelle 'Fertigung: Personal'", 13},
};

// Stored widths use the indices 1 to 29, for grid columns 0 to 28.
constexpr int StoredWidthColumns = 29;
// This window's place in the editor chain: the targets of back and next are looked up with it.
constexpr auto Code = u"C300";

// Only number cells need the decimal separator. Dates are edited as plain text of at most 19
// characters.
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
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can point out a kind that was added and not handled.
    return CellType::text();
}

} // namespace

// No table is loaded here. The argument carries both the table slot and whether the window is the
// half-size one, and the latter decides which toolbar is built.
C300_StammdatenEingabe::C300_StammdatenEingabe(WindowContext &context, int argument,
                                               QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_slot(MasterWindowArgument::slot(argument))
    , m_halfSize(MasterWindowArgument::halfSize(argument))
    , m_toolbar(new EditorToolbar(this))
    , m_navigator(new RecordNavigator(this))
    , m_search(new TableSearchBar(MessageTexts::text(context.texts, MessageTexts::SearchLabel),
                                  MessageTexts::text(context.texts, MessageTexts::SearchAllColumns),
                                  MessageTexts::text(context.texts, MessageTexts::SearchTooltip),
                                  this))
    , m_grid(new GridView(this))
    , m_model(new MasterTableModel(this))
{
    setObjectName(u"C300_StammdatenEingabe"_s);
    // A slot without a table falls back to 1, so that openIn() does not ask showTable() for an
    // unknown one.
    if (!DatabaseSchema::tableBySlot(m_slot))
        m_slot = 1;
    setWindowTitle(u"C300 "_s + context.texts.text(u"FTConfig"_s, 36));

    const auto text = [&context](MessageTexts::Entry e) {
        return MessageTexts::text(context.texts, e);
    };
    // The model reports failed cell writes itself through the message port, so it is given the
    // texts before any table is opened.
    MasterTableTexts texts;
    texts.writeFailed = text(MessageTexts::CellNotSaved);
    texts.recordGone = text(MessageTexts::RecordDeletedElsewhere);
    texts.valueChanged = text(MessageTexts::ValueChangedElsewhere);
    texts.emptyKey = text(MessageTexts::KeyEmpty);
    texts.duplicateKey = text(MessageTexts::KeyDuplicate);
    texts.databaseGone = text(MessageTexts::DatabaseGone);
    texts.databaseReadOnly = text(MessageTexts::DatabaseReadOnly);
    m_model->setMessagePort(&context.messages, texts);

    // Comes before the navigator's picture size, which is two thirds of the toolbar's; the
    // navigator's width below depends on that size in turn.
    m_toolbar->setLargePictures(context.config.user.Toolbarsize30 == 1);
    m_navigator->setPictureSize(EditorToolbar::pictureSize(m_toolbar->largePictures()) * 2 / 3);
    // The place of the record control is 2500 twips wide, or what its keys
    // and the counter need.
    m_navigator->setFixedWidth(qMax(Twips::toPixels(2500), m_navigator->sizeHint().width()));
    connect(m_toolbar, &EditorToolbar::buttonClicked, this,
            [this](const QString &key) { handleKey(key); });
    connect(m_navigator, &RecordNavigator::moveRequested, this, [this](RecordNavigator::Move m) {
        const int rows = m_model->rowCount();
        const int current = m_grid->currentIndex().row();
        switch (m) {
        case RecordNavigator::Move::First:
            moveTo(0);
            break;
        case RecordNavigator::Move::Previous:
            // Without a current cell current is -1, and the lower bound turns the step into a move
            // to row 0.
            moveTo(qMax(0, current - 1));
            break;
        case RecordNavigator::Move::Next:
            // Goes no further than the rows the model has now. In an empty table this gives -1,
            // which moveTo() ignores.
            moveTo(qMin(rows - 1, current + 1));
            break;
        case RecordNavigator::Move::Last:
            // Called for its effect, not its result: it settles a count still open, so that the
            // rowCount() read after it reaches the real last record.
            m_model->recordCount();
            moveTo(m_model->rowCount() - 1);
            break;
        }
    });

    m_grid->setObjectName(u"grid1"_s);
    m_grid->setAccessibleName(u"grid1"_s);
    m_grid->setModel(m_model);
    m_grid->setSortingEnabled(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    connect(m_model, &MasterTableModel::recordCountChanged, this, [this] { updateCounter(); });
    // Follows a record to its new row and stays in the same column, or takes the first column when
    // no cell is current.
    connect(m_model, &MasterTableModel::recordMoved, this, [this](qint64, int row) {
        const int column = qMax(0, m_grid->currentIndex().column());
        m_grid->setCurrentIndex(m_model->index(row, column));
        m_grid->scrollTo(m_grid->currentIndex());
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateCounter(); });
    connect(m_search, &TableSearchBar::searchChanged, this, [this](const QString &t, int column) {
        m_model->setFilter(t, column);
        // A cell still current after filtering is kept; only when there is none does the first row
        // become current.
        if (m_model->rowCount() > 0 && !m_grid->currentIndex().isValid())
            m_grid->setCurrentIndex(m_model->index(0, 0));
    });
    // The refused text of a number cell is told as the settings grids tell it.
    connect(m_grid, &GridView::valueRefused, this, [this](int, int, const QString &typed) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n\""_s + typed + u"\""_s,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    });
    // The first and last record, as the record keys reach them.
    auto *first = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), m_grid);
    // Works only while the grid itself has the focus, so these keys keep their usual meaning
    // inside the search line and an open cell editor.
    first->setContext(Qt::WidgetShortcut);
    connect(first, &QShortcut::activated, this, [this] { moveTo(0); });
    auto *last = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), m_grid);
    last->setContext(Qt::WidgetShortcut);
    connect(last, &QShortcut::activated, this, [this] {
        // As for the navigator's last key, the count is settled before the last row is worked out.
        m_model->recordCount();
        moveTo(m_model->rowCount() - 1);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    // The search line has a row of its own below the keys, so that a narrow
    // window never hides it behind the toolbar's overflow.
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 2, 0, 2);
    searchRow->addWidget(m_search);
    searchRow->addStretch(1);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);

    if (m_halfSize)
        buildReducedToolbar();
    else
        buildFullToolbar();
    // Has to follow the toolbar, because the shortcuts are attached to the buttons that exist by
    // then.
    addShortcuts();
}

// The keys reached from the keyboard anywhere in the window: new and delete
// record, export, help, the search line, and the previous and next table.
void C300_StammdatenEingabe::addShortcuts()
{
    const std::pair<const char16_t *, QKeySequence> keys[] = {
        {u"DSNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {u"DSDel", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {u"EXCEL", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {u"help", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &[key, sequence] : keys) {
        // The reduced toolbar has help but none of the other three, so in the half-size window
        // only F1 gets its shortcut from this loop.
        QAction *action = m_toolbar->button(QString::fromUtf16(key));
        if (!action)
            continue;
        // The shortcut sits on the button's own action, so a disabled button does not react to its
        // key either. Adding the action to the window makes it work with the focus in any child.
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    auto *search = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(search, &QShortcut::activated, this, [this] {
        m_search->lineEdit()->setFocus(Qt::ShortcutFocusReason);
        m_search->lineEdit()->selectAll();
    });
    // The half-size window has no table keys, so it offers no stepping between tables either.
    if (m_halfSize)
        return;
    // Steps through the slots in toolbar order, leaving out separators, so 10 is followed by 12.
    const auto step = [this](int by) {
        QList<int> slots;
        for (const TableKey &k : kTableKeys)
            if (k.key)
                slots.append(k.slot);
        const qsizetype at = slots.indexOf(m_slot);
        // Adding the size keeps the sum from going negative. With 12 keys, a step back from
        // position 0 gives (0 - 1 + 12) % 12 = 11, slot 13; a step on from position 11 gives 0,
        // slot 1. A slot without a key counts as position 0.
        const qsizetype next = ((at < 0 ? 0 : at) + by + slots.size()) % slots.size();
        showTable(slots.at(next));
        m_grid->setFocus();
    };
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(previous, &QShortcut::activated, this, [step] { step(-1); });
    auto *following = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(following, &QShortcut::activated, this, [step] { step(1); });
}

C300_StammdatenEingabe::~C300_StammdatenEingabe() = default;

// A picture drawn by the program replaces the one named by image; where there is none, the button
// keeps what addButton() gave it.
void C300_StammdatenEingabe::addKey(const QString &key, const QString &image,
                                    const QString &tooltip)
{
    m_toolbar->addButton(key, image, tooltip);
    QAction *action = m_toolbar->button(key);
    if (const QIcon own = MasterDataPictures::drawn(image); !own.isNull())
        action->setIcon(own);
}

void C300_StammdatenEingabe::buildFullToolbar()
{
    // The flag is part of the lookup of the neighbours in the editor chain. handleKey() uses the
    // same one, so the keys enabled here lead where they say.
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    addKey(u"back"_s, u"back"_s, u"zurück: Öffnet "_s + m_context.config.calc.IndividualDialog[10]);
    addKey(u"up"_s, u"main"_s, u"Ende: Schließt Fenster"_s);
    addKey(u"next"_s, u"next"_s, u"weiter: Öffnet "_s);
    // Runs after the three keys were added, since button() must find them. A key is greyed out
    // when the host cannot open its target; one without a valid target is left as it is.
    for (const auto &[key, target] :
         {std::pair{u"back"_s, EditorChain::back(QString::fromUtf16(Code), fallback)},
          std::pair{u"next"_s, EditorChain::next(QString::fromUtf16(Code), fallback)},
          std::pair{u"up"_s, EditorChain::up()}}) {
        if (target.isValid())
            m_toolbar->button(key)->setEnabled(m_context.host.canOpen(target.code));
    }
    m_toolbar->addSeparatorButton();
    m_toolbar->addWidget(m_navigator)->setObjectName(u"data1"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"DSNew"_s, u"ds_add"_s, u"Neuer DS"_s);
    addKey(u"DSDel"_s, u"ds_del"_s, u"DS löschen"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"Print_Preview"_s, u"preview"_s, u"Druckvorschau"_s);
    addKey(u"EXCEL"_s, u"excel"_s, u"Export der Tabelle ins MS-EXCEL-97-Format"_s);
    m_toolbar->addSeparatorButton();
    for (const TableKey &k : kTableKeys) {
        if (!k.key)
            m_toolbar->addSeparatorButton();
        else
            addKey(QString::fromUtf16(k.key), QString::fromUtf16(k.image),
                   QString::fromUtf16(k.tooltip));
    }
    m_toolbar->addSeparatorButton();
    addKey(u"TabMaxBest"_s, u"tab_max_best"_s, u"Spaltenbreite umschalten 'max' <-> 'best'"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"help"_s, u"help"_s, u"Fenster-Online-Hilfe"_s);
    // The key is added and then hidden, which leaves the order of the others alone; handleKey()
    // asks canPrint() again before it prints.
    if (!m_context.host.canPrint())
        m_toolbar->hideButton(u"Print_Preview"_s);
}

// Offers moving between records, column sizing and help only. Keys for adding, deleting, exporting
// or changing the table are left out, and addShortcuts() copes with their absence.
void C300_StammdatenEingabe::buildReducedToolbar()
{
    m_toolbar->addSeparatorButton();
    m_toolbar->addWidget(m_navigator)->setObjectName(u"data1"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"TabMaxBest"_s, u"tab_max_best"_s, u"Spaltenbreite umschalten 'max' <-> 'best'"_s);
    m_toolbar->addSeparatorButton();
    addKey(u"help"_s, u"help"_s, u"Fenster-Online-Hilfe"_s);
}

QMdiSubWindow *C300_StammdatenEingabe::openIn(QMdiArea *area)
{
    // Paired with lockMenus(false) in closeEvent(), so the menus stay locked for as long as the
    // window is open.
    m_context.host.lockMenus(true);
    QMdiSubWindow *window = area->addSubWindow(this);
    // Closing deletes the subwindow, and this widget goes with it as its child.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(windowTitle());
    if (m_halfSize) {
        // The lower third of the main window; the machine selection editor
        // keeps the two thirds above.
        const int inner = area->viewport()->height();
        // With 900 pixels inside, the window starts at 600 and is 300 high. The lower bound of 1
        // keeps a very small area from giving a height of 0.
        window->setGeometry(0, inner * 2 / 3, Twips::toPixels(10500), qMax(1, inner / 3));
        window->show();
    } else {
        window->showMaximized();
    }
    // Loaded last, when the window already has its place and size.
    showTable(m_slot);
    m_grid->setFocus();
    return window;
}

// Replaces the table shown, including headings, cell types, column widths and counter. An unknown
// slot changes nothing.
void C300_StammdatenEingabe::showTable(int slot)
{
    const TableSchema *table = DatabaseSchema::tableBySlot(slot);
    if (!table)
        return;
    // Set before the table is opened, so it names the requested slot even if opening fails.
    m_slot = slot;
    // Painting is stopped and the grid hidden while the model changes its columns, so no
    // half-built state appears; both are undone near the end, on failures too.
    m_grid->setRedraw(false);
    m_grid->hide();
    // Keeps the search line from sending a filter to the model while the table is being opened.
    m_search->blockSignals(true);
    const QString &decimals = m_context.config.calc.Dezimaltrennung;
    // Only the first character of the setting counts; an empty setting means a comma.
    const QChar decimal = decimals.isEmpty() ? QChar(u',') : decimals.at(0);
    const QStringList labels =
        MasterTableModel::labelsFor(m_context.config.calc, table->labelTable);
    DbError e = m_model->open(m_context.program, slot, labels, decimal);
    bool added = false;
    // A writable table without records gets one, so there is a row to type into. A read-only one
    // is left empty.
    if (e.ok() && !m_model->isReadOnly())
        e = m_model->addRecordIfEmpty(&added);
    // A failure is told but does not end the method: the grid has to be shown again below. The
    // hint on a read-only table appears only when opening succeeded.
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
    // Differences between the table's fields and the expected ones are told on their own, besides
    // either message above.
    if (!m_model->notes().isEmpty())
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::TableFieldsDiffer).arg(table->name) +
                u"\n"_s + m_model->notes().join(u"\n"_s),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
    m_search->blockSignals(false);
    QStringList headings;
    for (const MasterColumn &c : m_model->columns())
        headings.append(c.heading);
    m_search->setColumns(headings);
    // Needs the new model columns and runs while the grid is still hidden.
    layoutGrid();
    // Marks the key column as the sorted one. Sorting is enabled on the grid, so a change of the
    // indicator also asks the model to sort.
    m_grid->horizontalHeader()->setSortIndicator(m_model->keyColumn(), Qt::AscendingOrder);
    m_grid->show();
    m_grid->setRedraw(true);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    updateCounter();
    // The count of a long table follows once the first rows are on screen.
    QTimer::singleShot(0, this, [this] { m_model->recordCount(); });
}

void C300_StammdatenEingabe::layoutGrid()
{
    CellDelegate *delegate = m_grid->cellDelegate();
    const QString &decimals = m_context.config.calc.Dezimaltrennung;
    const QChar decimal = decimals.isEmpty() ? QChar(u',') : decimals.at(0);
    // The delegate goes by column position, so its types must be set again for each table.
    for (int c = 0; c < m_model->columnCount(); ++c)
        delegate->setColumnType(c, cellTypeOf(m_model->columns().at(c), decimal));
    const QFont font = GridConventions::font(m_context.config.layout.Schriftgroesse);
    // The font comes first, because row height and column widths are both measured with it.
    m_grid->setFont(font);
    m_grid->fitRowHeight();
    sizeColumns();
}

// "max" fits each column to its widest entry of the rows shown first, "best"
// to the heading and the entries up to a common limit.
void C300_StammdatenEingabe::sizeColumns()
{
    // 0 stands for "max", anything else for "best".
    const bool best = m_context.config.user.DBLayout[0] != 0;
    const QFontMetrics metrics(m_grid->font());
    // With characters 7 pixels wide on average, the limit is 24 * 7 = 168 pixels for "best" and
    // 420 for "max".
    const int limit = metrics.averageCharWidth() * (best ? 24 : 60);
    // At most 60 rows are measured, so a long table takes no longer than one of 60 records.
    const int rows = qMin(m_model->rowCount(), 60);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = metrics.horizontalAdvance(m_model->columns().at(c).heading) + 16;
        if (best)
            width = qMin(width, limit);
        for (int r = 0; r < rows; ++r) {
            const QString text = m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
            // Only the first line of a multi-line text counts; the 12 pixels leave room beside it.
            width = qMax(width, metrics.horizontalAdvance(text.section(u'\n', 0, 0)) + 12);
        }
        // The lower bound of four characters keeps columns with short entries usable, and the
        // limit applies in both modes.
        m_grid->setColumnWidth(c, qBound(metrics.averageCharWidth() * 4, width, limit));
    }
}

void C300_StammdatenEingabe::updateCounter()
{
    // recordCount() is used only when the count is known, so showing the counter never sets off
    // the counting. Until then the rows present are shown with a plus sign: 200 rows read as
    // "200+".
    const qint64 count = m_model->countKnown() ? m_model->recordCount() : m_model->rowCount();
    m_navigator->setCounterText(
        MessageTexts::text(m_context.texts, MessageTexts::RecordCounter).arg(count) +
        (m_model->countKnown() ? QString() : u"+"_s));
}

void C300_StammdatenEingabe::moveTo(int row)
{
    // Callers rely on this check: an empty table yields row -1 from the last and next keys.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_grid->currentIndex());
}

void C300_StammdatenEingabe::storeColumnWidths()
{
    auto &widths = m_context.config.layout.TabellenLayoutBreite[m_slot];
    // Entry c belongs to grid column c - 1. A table with 5 columns fills entries 1 to 5 and sets 6
    // to 29 to 0, which wipes widths left from before; columns past the 29th are not stored.
    for (int c = 1; c <= StoredWidthColumns; ++c)
        widths[c] = c <= m_model->columnCount() ? Twips::fromPixels(m_grid->columnWidth(c - 1)) : 0;
    WriteEditorStores(m_context, EditorStore::TableLayout);
}

void C300_StammdatenEingabe::recordNew()
{
    // Moving the focus to the grid ends the open editor, so its text is taken before the new
    // record arrives.
    if (m_grid->isEditing())
        m_grid->setFocus();
    storeColumnWidths();
    qint64 id = 0;
    if (const DbError e = m_model->addRecord(&id); !e.ok()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n"_s + e.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
        return;
    }
    // The row is looked up by the record's id, as sorting can place the new record anywhere in the
    // grid.
    moveTo(m_model->rowOf(id));
}

void C300_StammdatenEingabe::recordDel()
{
    const int row = m_grid->currentIndex().row();
    if (row < 0 || !m_model->recordId(row))
        return; // no active row: nothing to delete, nothing to ask
    if (m_context.messages.ask(u"Aktueller Datensatz wird gelöscht ?"_s, u"VARENO-Warnhinweis"_s,
                               MessagePort::Icon::Question) != MessagePort::Answer::Yes)
        return;
    storeColumnWidths();
    // Remembered before the row goes, since the removal may change the current cell.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setRedraw(false);
    const DbError e = m_model->removeRow(row);
    m_grid->setRedraw(true);
    // Already deleted elsewhere is what the user wanted, so it is told as a hint and not as an
    // error.
    if (e.code == DbError::Code::MissingRecord) {
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::RecordDeletedElsewhere),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
    } else if (!e.ok()) {
        m_context.messages.tell(MessageTexts::text(m_context.texts, MessageTexts::CellNotSaved) +
                                    u"\n"_s + e.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
    }
    // The same row number now holds the following record. After deleting row 9 of rows 0 to 9, the
    // bound gives 8, the new last row.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), column));
}

void C300_StammdatenEingabe::switchColumnSizing()
{
    auto &mode = m_context.config.user.DBLayout[0];
    // Any value other than 0 goes back to 0, so the setting ends up as 0 or 1. It is stored before
    // the columns are sized, and sizeColumns() reads it from the configuration.
    mode = mode != 0 ? 0 : 1;
    WriteEditorStores(m_context, EditorStore::UserSettings);
    m_grid->setEnabled(false);
    m_grid->setRedraw(false);
    sizeColumns();
    m_grid->setRedraw(true);
    m_grid->setEnabled(true);
}

QList<double> C300_StammdatenEingabe::columnWidthsInCharacters() const
{
    QList<double> widths;
    // At least 1, so that a font without a usable average width cannot lead to a division by 0.
    const double character = qMax(1, QFontMetrics(m_grid->font()).averageCharWidth());
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.append(m_grid->columnWidth(c) / character);
    return widths;
}

void C300_StammdatenEingabe::exportTable()
{
    if (!m_model->table())
        return;
    // Ends an open edit first, so the exported table contains what was just typed.
    if (m_grid->isEditing())
        m_grid->setFocus();
    const auto target = GridSpreadsheetExport::target(m_context.program.FirmFolder,
                                                      u"Stammdaten_"_s + m_model->table()->name);
    GridSpreadsheetExport::run(*m_model, target, m_context.texts, m_context.messages,
                               columnWidthsInCharacters());
}

// The result points to the model and to m_printSettings, so it is usable only while this window
// lives, and the next call overwrites the settings behind it.
PrintSource C300_StammdatenEingabe::printSource() const
{
    if (!m_model->table())
        return {};
    // Job name and header name the table shown; the print key gives the
    // master tables their layout (margins of 288 twips, landscape).
    const QString table = m_model->table()->name;
    // The settings are assigned anew on each call, so the widths appended below do not pile up.
    m_printSettings = EditorPrint::settingsFor(u"Stammdaten"_s, u"Setup: "_s + table,
                                               m_context.config, m_context.program, table);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_printSettings.columnWidthsTwips.append(Twips::fromPixels(m_grid->columnWidth(c)));
    return PrintSource{u"Stammdaten"_s, m_model, &m_printSettings};
}

// Returns true for a key it knows, even when the action itself did nothing, and false for an
// unknown one.
bool C300_StammdatenEingabe::handleKey(const QString &key)
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    // Keys of the editor chain are tried first; for those the window is left towards the target.
    if (const auto target = EditorChain::forKey(key, QString::fromUtf16(Code), fallback)) {
        leaveWindow(*this, m_context.host, *target);
    } else if (key == u"DSNew") {
        recordNew();
    } else if (key == u"DSDel") {
        recordDel();
    } else if (key == u"Print_Preview") {
        // A host that can print is not enough: without an open table the source is empty and
        // nothing is sent.
        if (m_context.host.canPrint() && printSource().isValid())
            m_context.host.print(printSource());
    } else if (key == u"EXCEL") {
        exportTable();
    } else if (key == u"TabMaxBest") {
        switchColumnSizing();
    } else if (key == u"help") {
        OpenOrRun(m_context.program.HelpBaseAddress + u"C300_Stammdaten.html"_s);
    } else {
        // What remains can only be a table key; separators are passed over by their null key.
        for (const TableKey &k : kTableKeys) {
            if (k.key && key == QStringView(k.key)) {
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
    // A repeated close event must not write the stores or unlock the menus a second time.
    if (!m_closed) {
        m_closed = true;
        // An open cell editor's text is written before the window goes.
        if (m_grid->isEditing())
            m_grid->setFocus();
        // Follows the end of the edit above, as the typed text still needs the open model to be
        // written.
        m_model->close();
        WriteEditorStores(m_context, EditorStore::CalcConfig);
        m_context.host.lockMenus(false);
    }
    event->accept();
}
