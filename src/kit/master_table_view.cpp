/*
 * Builds the shared working area of the master data windows: keys, an optional search line, and a
 * grid bound to one table model. The constructor creates and wires the parts; the window then
 * places them with addTo, adds its keys and lets the model open its table. Only after that can
 * layoutColumns run, because cell types and widths are derived from the model's columns.
 * Separators, font size and sizing mode are read from the shared configuration, and the methods
 * that change stored settings write them back at once. Methods that enable keys look them up by
 * name and pass over those the window did not add.
 */
#include "kit/master_table_view.h"

#include "calcconfig/config_state.h"
#include "grid/cell_type.h"
#include "grid/grid_conventions.h"
#include "grid/refused_value.h"
#include "kit/cell_delegate.h"
#include "kit/editor_stores.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/master_data_pictures.h"
#include "kit/record_history_request.h"
#include "kit/table_search_bar.h"
#include "kit/toolbar_keys.h"
#include "kit/window_chain.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "masterdata/journal_shown.h"
#include "masterdata/master_table_model.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/table_layout_settings.h"
#include "store/twips.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

// The parts and this object itself have the window as parent, so Qt deletes them with it and the
// plain pointers need no cleanup here. The context is kept by reference and has to outlive the
// view.
MasterTableView::MasterTableView(WindowContext &context, QWidget &window, const Options &options)
    : QObject(&window)
    , m_context(context)
    , m_toolbar(new EditorToolbar(&window))
    , m_navigator(new RecordNavigator(&window))
    , m_grid(new GridView(&window))
    , m_model(new MasterTableModel(&window))
{
    const auto text = [&context](MessageTexts::Entry e) {
        return MessageTexts::text(context.texts, e);
    };
    MasterTableTexts texts;
    texts.writeFailed = text(MessageTexts::CellNotSaved);
    texts.recordGone = text(MessageTexts::RecordDeletedElsewhere);
    texts.valueChanged = text(MessageTexts::ValueChangedElsewhere);
    texts.emptyKey = text(MessageTexts::KeyEmpty);
    texts.duplicateKey = text(MessageTexts::KeyDuplicate);
    texts.databaseGone = text(MessageTexts::DatabaseGone);
    texts.databaseReadOnly = text(MessageTexts::DatabaseReadOnly);
    texts.journalFailed = text(MessageTexts::JournalWriteFailed);
    // The port and texts are set before the window can reach the model through model(), so they
    // are in place when the first table is opened and edited.
    m_model->setMessagePort(&context.messages, texts);

    if (options.searchLine) {
        m_search = new TableSearchBar(text(MessageTexts::SearchLabel),
                                      text(MessageTexts::SearchAllColumns),
                                      text(MessageTexts::SearchTooltip), &window);
    }

    m_toolbar->setLargePictures(context.config.user.Toolbarsize30 == 1);
    // Multiplying before dividing matters in whole numbers: a 30 pixel picture gives 30 * 2 / 3 =
    // 20, while 2 / 3 taken first would be 0. The size is set before sizeHint() is read for the
    // width below.
    m_navigator->setPictureSize(EditorToolbar::pictureSize(m_toolbar->largePictures()) * 2 / 3);
    // The place of the record control is 2500 twips wide, or what its keys
    // and the counter need.
    m_navigator->setFixedWidth(qMax(Twips::toPixels(2500), m_navigator->sizeHint().width()));
    connect(m_navigator, &RecordNavigator::moveRequested, this, &MasterTableView::moveRequested);
    m_navigator->setTexts({text(MessageTexts::RecordNavigatorName), text(MessageTexts::FirstRecord),
                           text(MessageTexts::PreviousRecord), text(MessageTexts::NextRecord),
                           text(MessageTexts::LastRecord)});

    m_grid->setObjectName(options.gridName);
    m_grid->setAccessibleName(options.gridName);
    m_grid->setModel(m_model);
    // The refused text of a number cell is told as the settings grids tell it.
    connect(m_grid, &GridView::valueRefused, this,
            [this](int row, int column, const QString &typed) {
                // The cell type is asked for at the moment of refusal, since layoutColumns sets
                // the column types long after this connection is made.
                tellRefusedValue(m_context.messages, &m_context.texts,
                                 m_grid->cellType(row, column), typed);
            });
}

void MasterTableView::addTo(QVBoxLayout &layout, int gridStretch)
{
    layout.addWidget(m_toolbar);
    if (m_search) {
        // The search line has a row of its own below the keys, so that a
        // narrow window never hides it behind the toolbar's overflow.
        auto *searchRow = new QHBoxLayout;
        searchRow->setContentsMargins(0, 2, 0, 2);
        searchRow->addWidget(m_search);
        // The stretch takes up the spare width of the row, so the search line stays at the left
        // instead of being spread over the window.
        searchRow->addStretch(1);
        layout.addLayout(searchRow);
    }
    layout.addWidget(m_grid, gridStretch);
}

void MasterTableView::addKey(const QString &key, const QString &image, const QString &tooltip)
{
    m_toolbar->addButton(key, image, tooltip);
    QAction *action = m_toolbar->button(key);
    // The button already exists with what addButton made of the image name. Its icon is replaced
    // only when the drawn set knows that name; a null icon would otherwise wipe out the shared
    // picture.
    if (const QIcon own = MasterDataPictures::drawn(image); !own.isNull())
        action->setIcon(own);
}

void MasterTableView::addJournalKeys()
{
    const auto text = [this](MessageTexts::Entry e) {
        return MessageTexts::text(m_context.texts, e);
    };
    addKey(ToolbarKey::UndoEdit, u"undo"_s, text(MessageTexts::UndoEditKey));
    addKey(ToolbarKey::RedoEdit, u"redo"_s, text(MessageTexts::RedoEditKey));
    addKey(ToolbarKey::RecordHistory, u"history"_s, text(MessageTexts::RecordHistoryKey));
    // Only undo and redo start greyed; the history key does not depend on earlier edits and keeps
    // the state addButton gave it.
    setUndoRedoEnabled(false, false);
}

void MasterTableView::setUndoRedoEnabled(bool undo, bool redo)
{
    // The lookup gives null in a window that never called addJournalKeys, and the call then does
    // nothing.
    if (QAction *action = m_toolbar->button(ToolbarKey::UndoEdit))
        action->setEnabled(undo);
    if (QAction *action = m_toolbar->button(ToolbarKey::RedoEdit))
        action->setEnabled(redo);
}

bool MasterTableView::showUndoOutcome(const UndoOutcome &outcome, bool redo)
{
    const auto text = [this](MessageTexts::Entry e) {
        return MessageTexts::text(m_context.texts, e);
    };
    // The column is found by field name without regard to case. It stays -1 when the table shows
    // no such field; the message then names the raw field instead of a heading, and the values are
    // formatted by JournalShown instead of the model.
    int column = -1;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->columns().at(c).field.compare(outcome.field, Qt::CaseInsensitive) == 0)
            column = c;
    const auto shown = [this, column](const QVariant &value) {
        return column >= 0 ? m_model->displayText(column, value)
                           : JournalShown::value(value, decimal());
    };
    switch (outcome.status) {
    case UndoOutcome::Status::Nothing:
        return false;
    case UndoOutcome::Status::Done:
        if (const int row = m_model->rowOf(outcome.recordId); row >= 0) {
            // Without a matching column the cursor stays in its present column; qMax turns the -1
            // of a grid without a current cell into the first column.
            const int at = column >= 0 ? column : qMax(0, m_grid->currentIndex().column());
            m_grid->setCurrentIndex(m_model->index(row, at));
            m_grid->scrollTo(m_grid->currentIndex());
        }
        // True even if the record is not among the model's rows: the step has written, there is
        // just no row to move to.
        return true;
    case UndoOutcome::Status::ChangedElsewhere: {
        const QString heading = column >= 0 ? m_model->columns().at(column).heading : outcome.field;
        m_context.messages.tell(
            text(redo ? MessageTexts::RedoChangedElsewhere : MessageTexts::UndoChangedElsewhere)
                .arg(u'"' + heading + u'"', shown(outcome.expected), shown(outcome.found)),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
        // The grid shows what the record holds now.
        if (const int row = m_model->rowOf(outcome.recordId); row >= 0 && column >= 0)
            m_grid->setCurrentIndex(m_model->index(row, column));
        return false;
    }
    case UndoOutcome::Status::RecordGone:
        m_context.messages.tell(
            text(redo ? MessageTexts::RedoRecordGone : MessageTexts::UndoRecordGone)
                .arg(outcome.recordKey),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
        return false;
    case UndoOutcome::Status::Failed:
        m_context.messages.tell(text(MessageTexts::UndoFailed) + u"\n"_s + outcome.error.message,
                                u"VARENO-Error"_s, MessagePort::Icon::Exclamation);
        return false;
    }
    return false;
}

void MasterTableView::openRecordHistory(int row, const QString &tableShown)
{
    // The id is optional: a negative row or a row without a record id ends the method before any
    // window is touched.
    const std::optional<qint64> id = row >= 0 ? m_model->recordId(row) : std::nullopt;
    if (!id || !m_model->table())
        return;
    if (m_grid->isEditing())
        m_grid->setFocus(); // the open edit is written first, so that it is listed
    RecordHistoryRequest request;
    request.table = m_model->table()->name;
    request.tableShown = tableShown.isEmpty() ? request.table : tableShown;
    request.rowId = *id;
    // Read after the open edit has been closed by the focus change, so that the request carries
    // the key as it stands in the model then. A table without a key column leaves the key empty.
    if (m_model->keyColumn() >= 0)
        request.key = m_model->data(m_model->index(row, m_model->keyColumn())).toString();
    for (const MasterColumn &c : m_model->columns())
        request.fields.append({c.field, c.heading});
    // Closing comes first so that the window is opened anew with this request, even if it was
    // showing another record.
    m_context.host.closeWindow(RecordHistoryRequests::WindowCode);
    m_context.host.openWindow(RecordHistoryRequests::WindowCode,
                              RecordHistoryRequests::put(request));
}

void MasterTableView::bindShortcuts(QWidget &window)
{
    m_toolbar->bindShortcuts(window);
}

void MasterTableView::enableChainKeys(const QString &code)
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    for (const auto &[key, target] :
         {std::pair{ToolbarKey::Back, m_context.chain.back(code, fallback)},
          std::pair{ToolbarKey::Next, m_context.chain.next(code, fallback)},
          std::pair{ToolbarKey::Up, WindowChain::up()}}) {
        // A key whose target is not valid keeps the state it had; one with a valid target is
        // enabled or greyed by whether the host can open it.
        if (QAction *action = m_toolbar->button(key); action && target.isValid())
            action->setEnabled(m_context.host.canOpen(target.code));
    }
}

void MasterTableView::useSeparators(const NumberSeparators &separators)
{
    // The model receives only the thousands mark; the decimal mark is kept here for decimal(),
    // which the cell types and the undo messages use. Cell types already set do not change until
    // layoutColumns runs again.
    m_separators = separators;
    m_model->setThousandsSeparator(separators.thousands);
}

QChar MasterTableView::decimal() const
{
    if (!m_separators.decimal.isNull())
        return m_separators.decimal;
    const QString &decimals = m_context.config.calc.Dezimaltrennung;
    // Only the first character of the setting counts.
    return decimals.isEmpty() ? QChar(u',') : decimals.at(0);
}

CellType MasterTableView::cellTypeOf(const MasterColumn &c, QChar decimal, QChar thousands)
{
    // A number cell takes what its field keeps: a long integer's range, a
    // single's seven significant digits.
    const auto forField = [&c](CellType type) {
        // The limit follows the field type, not the column kind: a Number column on an Integer
        // field is also held to -2147483648 to 2147483647, so that no entry exceeds what the field
        // can store.
        if (c.type == FieldType::Integer)
            return type.forWholeField(std::numeric_limits<qint32>::min(),
                                      std::numeric_limits<qint32>::max());
        if (c.type == FieldType::Single)
            return type.forSingleField();
        return type;
    };
    switch (c.kind) {
    case MasterColumn::Kind::Text:
        return CellType::text(c.maxLength);
    case MasterColumn::Kind::MultiLineText:
        return CellType::multiLineText(c.maxLength);
    case MasterColumn::Kind::Number:
        // A null thousands character switches grouping off, which is the default of the parameter.
        return forField(CellType::number(c.decimals, !thousands.isNull(), decimal, thousands));
    case MasterColumn::Kind::Integer:
        return forField(CellType::integer());
    case MasterColumn::Kind::YesNo:
        return CellType::checkBox();
    case MasterColumn::Kind::Date:
        return CellType::text(19);
    case MasterColumn::Kind::ReadOnly:
        return CellType::staticText();
    }
    return CellType::text();
}

void MasterTableView::layoutColumns()
{
    CellDelegate *delegate = m_grid->cellDelegate();
    for (int c = 0; c < m_model->columnCount(); ++c)
        delegate->setColumnType(
            c, cellTypeOf(m_model->columns().at(c), decimal(), m_separators.thousands));
    // The font has to be set before the next two calls, since the row height and the column widths
    // are measured with it.
    m_grid->setFont(GridConventions::font(m_context.config.layout.Schriftgroesse));
    m_grid->fitRowHeight();
    sizeColumns();
}

void MasterTableView::sizeColumns()
{
    const bool best = m_context.config.user.DBLayout[0] != 0;
    const QFontMetrics metrics(m_grid->font());
    // With an average character of 7 pixels the limit is 168 pixels for "best" and 420 for "max".
    const int limit = metrics.averageCharWidth() * (best ? 24 : 60);
    // Only the first 60 rows are measured, which bounds the work on a long table; a wider entry
    // further down does not widen its column. In an empty table the headings alone decide.
    const int rows = qMin(m_model->rowCount(), 60);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = metrics.horizontalAdvance(m_model->columns().at(c).heading) + 16;
        if (best)
            width = qMin(width, limit);
        for (int r = 0; r < rows; ++r) {
            // A text of several lines is as wide as its first.
            const QString text = m_model->data(m_model->index(r, c), Qt::DisplayRole).toString();
            width = qMax(width, metrics.horizontalAdvance(text.section(u'\n', 0, 0)) + 12);
        }
        // At 7 pixels a character the width lies between 28 and the limit. An entry of 200 pixels
        // asks for 212 with its margin: "max" gives it 212, "best" cuts it to 168.
        m_grid->setColumnWidth(c, qBound(metrics.averageCharWidth() * 4, width, limit));
    }
}

void MasterTableView::switchColumnSizing()
{
    auto &mode = m_context.config.user.DBLayout[0];
    // Any value other than 0 counts as "best" and goes to 0. The mode must change before
    // sizeColumns runs, which reads the same entry.
    mode = mode != 0 ? 0 : 1;
    WriteEditorStores(m_context, EditorStore::UserSettings);
    m_grid->setEnabled(false);
    // Redrawing is held off while the widths change one after another, so that the grid appears
    // once in its new form.
    m_grid->setRedraw(false);
    sizeColumns();
    m_grid->setRedraw(true);
    m_grid->setEnabled(true);
}

void MasterTableView::storeColumnWidths(int layoutSlot)
{
    auto &widths = m_context.config.layout.TabellenLayoutBreite[layoutSlot];
    // Stored widths count from 1, grid columns from 0, and entry 0 is left alone. A table of three
    // columns fills entries 1 to 3 and sets the rest to 0, so no widths of an earlier, wider table
    // remain. Columns beyond StoredWidthColumns are not kept.
    for (int c = 1; c <= TableLayoutSettings::StoredWidthColumns; ++c)
        widths[c] = c <= m_model->columnCount() ? Twips::fromPixels(m_grid->columnWidth(c - 1)) : 0;
    WriteEditorStores(m_context, EditorStore::TableLayout);
}

QList<int> MasterTableView::columnWidthsTwips() const
{
    QList<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.append(Twips::fromPixels(m_grid->columnWidth(c)));
    return widths;
}

QList<double> MasterTableView::columnWidthsInCharacters(const GridView &grid)
{
    QList<double> widths;
    // At least 1, so that a font reporting no width cannot cause a division by zero. The value is
    // a double to keep fractions: 100 pixels at 7 a character give about 14.3.
    const double character = qMax(1, QFontMetrics(grid.font()).averageCharWidth());
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        widths.append(grid.columnWidth(c) / character);
    return widths;
}
