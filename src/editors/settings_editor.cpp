/*
 * Runs a settings editor's window from opening to closing, with settings shown in grids and edits
 * written back through the cells' and columns' own functions. Grid views and their declarations
 * sit in two lists under the same index, and signal handlers, commits, refreshes and layout look
 * up both by it. An edit passes from the view's signal to onValueEdited or onCellLeft, then to
 * commitCell if its commit moment has come; save() takes the rest and writes the stores. openIn()
 * has to run the editor's setUp() before it adjusts toolbar keys, and closeEvent() undoes what
 * openIn() did to menus, help pane and companion window.
 */
#include "editors/settings_editor.h"

#include "calcconfig/config_state.h"
#include "editors/help_page.h"
#include "editors/help_pane.h"
#include "grid/cell_value.h"
#include "grid/editor_grid_fill.h"
#include "grid/grid_conventions.h"
#include "grid/grid_model.h"
#include "grid/refused_value.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_names.h"
#include "kit/grid_view.h"
#include "kit/leave_window.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "print/print_sources.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>

#include <array>
#include <climits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using EditorGridFill::cellTypeOf;
using EditorGridFill::isLocked;

// The tooltip a chain key had before enableChainKeys added a reason to it.
constexpr const char *kOwnTip = "ftOwnToolTip";

// An emptied number and a combo box without a choice keep the setting.
bool keepsSetting(const CellType &type, const QVariant &value)
{
    // The validity check comes first because an invalid value would read as 0, which is a real
    // combo choice. A combo at -1 keeps its setting, while a number cell holding 0 is written.
    return !value.isValid() || (type.kind == CellKind::ComboBox && value.toInt() < 0);
}

} // namespace

// The grids are not built here: setUp() is pure virtual and cannot be reached from the base
// constructor, so openIn() calls it later. The context is held by reference and must outlive the
// editor.
SettingsEditor::SettingsEditor(WindowContext &context, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_options(options)
    , m_toolbar(new EditorToolbar(this))
{
    m_toolbar->setLargePictures(context.config.user.Toolbarsize30 == 1);
    // handleKey is virtual, so a derived editor sees the key before the shared handling does.
    connect(m_toolbar, &EditorToolbar::buttonClicked, this,
            [this](const QString &key) { handleKey(key); });
}

SettingsEditor::~SettingsEditor() = default;

QMdiSubWindow *SettingsEditor::openIn(QMdiArea *area)
{
    // Paired with lockMenus(false) at the end of closeEvent.
    m_context.host.lockMenus(true);
    // The area wraps the editor in a sub-window that becomes its parent. mdiArea() and
    // showHelpPage() depend on that parent chain, so this comes before them.
    QMdiSubWindow *window = area->addSubWindow(this);
    // Closing the window deletes it together with the editor inside, so pointers to the editor end
    // there.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The next steps build on this one: the chain keys are looked up among the toolbar's buttons,
    // and printSource() is invalid as long as there are no grids, which would hide the print key.
    setUp();
    enableChainKeys();
    hideUnusablePrintKey();
    bindKeyboardShortcuts();
    // setUp() gives the caption to the editor widget; the sub-window gets it from there.
    window->setWindowTitle(windowTitle());
    if (m_options.widthTwips > 0) {
        // With a viewport 800 pixels high and a share of 0.5 the window becomes 400 high. A
        // viewport without height gives 0, and the size hint is used instead.
        const int height = int(area->viewport()->height() * m_options.heightShare);
        window->setGeometry(0, 0, Twips::toPixels(m_options.widthTwips),
                            height > 0 ? height : window->sizeHint().height());
        window->show();
    } else {
        window->showMaximized();
    }
    if (m_options.companion.isValid()) {
        m_context.host.openWindow(m_options.companion.code, m_options.companion.argument);
        // The keyboard stays in the editor above.
        area->setActiveSubWindow(window);
    }
    if (!m_options.helpPage.isEmpty())
        showHelpPage(m_options.helpPage);
    // Comes last, because the companion and the help pane may have taken the keyboard while
    // opening.
    focusFirstEditableCell();
    return window;
}

GridView *SettingsEditor::grid(int index) const
{
    return index >= 0 && index < m_grids.size() ? m_grids.at(index) : nullptr;
}

GridView *SettingsEditor::grid(const QString &name) const
{
    for (GridView *view : m_grids) {
        if (view->objectName() == name)
            return view;
    }
    return nullptr;
}

// Deletes the previous views at once, so pointers obtained from grid() before this call are no
// longer valid. The caption should be set beforehand, as the default print title is read from it
// here.
void SettingsEditor::setGrids(const QList<EditorGrid> &grids)
{
    qDeleteAll(m_grids);
    m_grids.clear();
    // Stored before the loop, since makeGridView and buildGrid read the declaration by index.
    m_declarations = grids;
    for (int i = 0; i < grids.size(); ++i) {
        m_grids.append(makeGridView(i));
        buildGrid(i);
        m_grids.at(i)->show();
    }
    // The header's date and time are those of the grid's set-up.
    if (m_options.print) {
        m_printSettings = EditorPrint::settingsFor(*m_options.print, printTitle(), m_context.config,
                                                   m_context.look);
    }
    placeGrids();
}

// Keeps the existing view and refills it, so pointers to it and its signal connections stay valid,
// unlike in setGrids. An index outside the grids is ignored.
void SettingsEditor::setGrid(int index, const EditorGrid &grid)
{
    if (index < 0 || index >= m_grids.size())
        return;
    m_declarations[index] = grid;
    GridView *view = m_grids.at(index);
    // A cell editor still open belongs to the cells before: its text is entered.
    if (view->isEditing())
        view->setFocus();
    view->setObjectName(grid.name);
    view->setAccessibleName(grid.name);
    buildGrid(index);
    placeGrids();
    GridNames::name(this);
}

// The editor becomes the panel's parent and so its owner. A panel set before the grids exist waits
// for its place, because placeGrids stops early without grids.
void SettingsEditor::setPanel(int index, QWidget *panel)
{
    if (!panel)
        return;
    m_panels.insert(index, panel);
    panel->setParent(this);
    panel->show();
    placeGrids();
}

// Columns count from 1: column 3 changes entry 2 of the declaration and header cell (0, 3) of the
// model. Both are changed so that the declaration keeps matching what is shown.
void SettingsEditor::setColumnHeader(int grid, int column, const QString &header)
{
    if (grid < 0 || grid >= m_grids.size() || column < 1 ||
        column > m_declarations.at(grid).columns.size())
        return;
    m_declarations[grid].columns[column - 1].header = header;
    m_grids.at(grid)->gridModel()->setHeaderText(0, column, header);
}

void SettingsEditor::setNumberSeparators(int grid, const NumberSeparators &separators)
{
    if (grid < 0 || grid >= m_grids.size())
        return;
    m_declarations[grid].numberSeparators = separators;
    m_grids.at(grid)->gridModel()->setNumberSeparators(separators);
}

// Connects a new view to the editor. The handlers capture the index by value, so a grid has to
// keep its position in the list for as long as its view lives.
GridView *SettingsEditor::makeGridView(int i)
{
    auto *view = new GridView(this);
    view->setObjectName(m_declarations.at(i).name);
    view->setAccessibleName(m_declarations.at(i).name);
    view->setTabToEditableCells(true);
    // With several grids Tab goes on to the next one after the last cell.
    view->setTabLeavesAtEnd(m_declarations.size() > 1);
    connect(view, &GridView::cellLeft, this,
            [this, i](int row, int column, int newRow, int newColumn) {
                onCellLeft(i, row, column, newRow, newColumn);
            });
    // Typed text, combo choices and check box clicks share one path, so the commit and colour
    // rules are the same for the three.
    const auto edited = [this, i](int row, int column) { onValueEdited(i, row, column); };
    connect(view, &GridView::textChanged, this, edited);
    connect(view, &GridView::comboSelectionChanged, this, edited);
    connect(view, &GridView::checkBoxClicked, this, edited);
    connect(view, &GridView::valueRefused, this,
            [this, view](int row, int column, const QString &typed) {
                tellRefusedValue(m_context.messages, &m_context.texts, view->cellType(row, column),
                                 typed);
            });
    // Queued, so that the new layout runs after the fitting has returned and not inside it;
    // placeGrids itself resizes the view and its columns.
    if (m_declarations.at(i).fitsRows)
        connect(view, &GridView::rowHeightsFitted, this, &SettingsEditor::placeGrids,
                Qt::QueuedConnection);
    connect(view, &GridView::textCut, this, [this](int, int, int maxLength) {
        m_context.messages.tell(
            MessageTexts::text(m_context.texts, MessageTexts::TextCut).arg(maxLength),
            u"VARENO-Hinweis"_s, MessagePort::Icon::Information);
    });
    return view;
}

void SettingsEditor::buildGrid(int index)
{
    GridView *view = m_grids.at(index);
    EditorGridFill::fill(*view->gridModel(), m_declarations.at(index),
                         {m_context.config.layout.Schriftgroesse, m_context.look.BaseColor});
    view->setRowHeadersVisible(m_declarations.at(index).rowHeaders);
    view->fitRowHeight();
}

void SettingsEditor::refreshCell(int grid, int row, int column)
{
    if (grid < 0 || grid >= m_grids.size())
        return;
    EditorGridFill::refreshCell(*m_grids.at(grid)->gridModel(), m_declarations.at(grid), row,
                                column);
}

// Works out the lock anew from the declaration and leaves the model's value alone, so an edit
// still waiting for the save is not overwritten by the setting.
void SettingsEditor::refreshLook(int grid, int row, int column)
{
    if (grid < 0 || grid >= m_grids.size())
        return;
    const EditorGrid &g = m_declarations.at(grid);
    const EditorColumn *col = g.column(column);
    if (!col || row < 1 || row > g.rows.size())
        return;
    m_grids.at(grid)->gridModel()->setLocked(row, column, isLocked(g.cell(row, column), col, row));
    recolour(grid, row, column);
}

void SettingsEditor::refreshRow(int grid, int row)
{
    if (grid < 0 || grid >= m_grids.size())
        return;
    for (int c = 1; c <= m_declarations.at(grid).columns.size(); ++c)
        refreshCell(grid, row, c);
}

void SettingsEditor::refreshAll()
{
    for (int i = 0; i < m_grids.size(); ++i) {
        for (int r = 1; r <= m_declarations.at(i).rows.size(); ++r)
            refreshRow(i, r);
    }
}

void SettingsEditor::recolour(int grid, int row, int column)
{
    EditorGridFill::recolour(*m_grids.at(grid)->gridModel(), m_declarations.at(grid), row, column);
}

// Moves a value from the model to its setting. Positions outside the declaration and locked cells
// are skipped, so callers may pass a cell without checking it. The cell may be null where only its
// column is declared.
void SettingsEditor::commitCell(int grid, int row, int column)
{
    if (grid < 0 || grid >= m_grids.size())
        return;
    const EditorGrid &g = m_declarations.at(grid);
    const EditorCell *cell = g.cell(row, column);
    const EditorColumn *col = g.column(column);
    if (!col || row < 1 || row > g.rows.size() || isLocked(cell, col, row))
        return;
    QVariant value = m_grids.at(grid)->gridModel()->value(row, column);
    const CellType type = cellTypeOf(cell, col);
    // An emptied number with a declared substitute takes that value. It is put into the model too,
    // so that the grid shows what is stored; without a substitute the next check keeps the old
    // setting.
    if (!value.isValid() && type.isNumeric() && cell && cell->whenEmptied.isValid()) {
        value = CellValue::normalised(type, cell->whenEmptied);
        m_grids.at(grid)->gridModel()->setValue(row, column, value);
    }
    if (keepsSetting(type, value))
        return;
    // A cell with its own read function is bound by itself: if it has no write function, the value
    // goes nowhere, and the column's writer is not tried in its place.
    if (cell && cell->read) {
        if (cell->write)
            cell->write(value);
    } else if (col->write) {
        // The column's writer serves many rows, so it is told which one.
        col->write(row, value);
    }
}

// Takes the values that still wait for the save. Cells with another commit moment are passed over
// here, as onValueEdited and onCellLeft take care of them.
void SettingsEditor::commitPending()
{
    for (int i = 0; i < m_grids.size(); ++i) {
        GridView *view = m_grids.at(i);
        // An open cell editor's text counts as entered.
        if (view->isEditing())
            view->setFocus();
        const EditorGrid &g = m_declarations.at(i);
        for (int r = 1; r <= g.rows.size(); ++r) {
            for (int c = 1; c <= g.columns.size(); ++c) {
                const CommitWhen when = commitOf(i, r, c);
                if (when == CommitWhen::AtSave || when == CommitWhen::OnLeaveAndAtSave)
                    commitCell(i, r, c);
            }
        }
    }
}

// A commit moment set on the cell wins over its column's. Without a declared column the answer is
// AtSave, which makes onValueEdited and onCellLeft write nothing.
CommitWhen SettingsEditor::commitOf(int grid, int row, int column) const
{
    const EditorGrid &g = m_declarations.at(grid);
    if (const EditorCell *cell = g.cell(row, column); cell && cell->commit)
        return *cell->commit;
    const EditorColumn *col = g.column(column);
    return col ? col->commit : CommitWhen::AtSave;
}

void SettingsEditor::onValueEdited(int grid, int row, int column)
{
    if (!m_declarations.at(grid).column(column))
        return;
    // Stays set for the editor's lifetime; after a save it is m_saved that makes hasUnsavedEdits()
    // answer false.
    m_edited = true;
    // Committed before the recolouring and the hook, so that both find the new setting. For the
    // other commit moments the setting still holds its old value when valueChanged runs.
    if (commitOf(grid, row, column) == CommitWhen::OnEdit)
        commitCell(grid, row, column);
    recolour(grid, row, column);
    valueChanged(grid, row, column);
}

void SettingsEditor::valueChanged(int, int, int) {}

// Commits the cell left unless it waits for the save, then follows the user with the help pane.
// Going from row 3 to row 5 shows the page of entry 4; moving within a row loads nothing.
void SettingsEditor::onCellLeft(int grid, int row, int column, int newRow, int)
{
    const EditorGrid &g = m_declarations.at(grid);
    if (g.column(column) && row >= 1 && row <= g.rows.size() &&
        commitOf(grid, row, column) != CommitWhen::AtSave)
        commitCell(grid, row, column);
    // Leaving the grid altogether keeps the pane as it is.
    if (newRow < 1 || newRow > g.rows.size() || newRow == row || m_options.helpPage.isEmpty() ||
        !g.helpPerRow)
        return;
    showHelpPage(g.rows.at(newRow - 1).helpPage);
}

void SettingsEditor::showHelpPage(const QString &file)
{
    QMdiArea *area = mdiArea();
    // A move still queued when the window closed opens no pane again.
    if (!area || m_closed)
        return;
    // Asked before open(), which creates a missing pane, as afterwards there would be no telling
    // whether it is new.
    const bool opening = !HelpPane::find(area);
    HelpPane *pane = HelpPane::open(area);
    if (!pane)
        return;
    // The pane's text is read out under a name in the dialog language.
    pane->box()->setAccessibleName(MessageTexts::text(m_context.texts, MessageTexts::HelpPaneName));
    if (file.isEmpty())
        pane->clearPage();
    else
        pane->openHelpPage(LegacyPath::resolve(
            HelpPagePath(m_context.paths.DataPath, m_context.config.folder.Dialogsprache, file)));
    if (opening) {
        // A pane that opens takes the activation; the keyboard stays here.
        if (auto *window = qobject_cast<QMdiSubWindow *>(parentWidget()))
            area->setActiveSubWindow(window);
        // Activating the window alone does not choose a grid, so the first one is given the focus.
        if (GridView *view = grid(0))
            view->setFocus();
    }
}

// Tries the grids in their order and stops at the first that finds an editable cell. If none does,
// the focus stays where it was.
void SettingsEditor::focusFirstEditableCell()
{
    for (GridView *view : std::as_const(m_grids)) {
        if (view->focusFirstEditableCell()) {
            view->setFocus();
            return;
        }
    }
}

// May run more than once: enabling and tooltip are worked out from the host's present answer, so a
// key greyed earlier comes back when its window can be opened.
void SettingsEditor::enableChainKeys()
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    const std::array<std::pair<QString, EditorChain::Target>, 3> keys{{
        {ToolbarKey::Back, m_context.chain.back(m_options.code, fallback)},
        {ToolbarKey::Next, m_context.chain.next(m_options.code, fallback)},
        {ToolbarKey::Up, WindowChain::up()},
    }};
    for (const auto &[key, target] : keys) {
        // A key without a target keeps its old meaning: it only closes the editor.
        QAction *button = m_toolbar->button(key);
        if (!button || !target.isValid())
            continue;
        const bool there = m_context.host.canOpen(target.code);
        button->setEnabled(there);
        // A greyed key says why: its window is not part of the program yet.
        const QVariant own = button->property(kOwnTip);
        // The first call takes the tooltip from the button, later ones from the property.
        // Otherwise a second call would add the reason to a text that already holds it.
        const QString tip = own.isValid() ? own.toString() : button->toolTip();
        button->setProperty(kOwnTip, tip);
        const QString why =
            MessageTexts::text(m_context.texts, MessageTexts::WindowNotThereYet).arg(target.code);
        button->setToolTip(there ? tip : tip + u'\n' + why);
    }
}

void SettingsEditor::bindKeyboardShortcuts()
{
    // The toolbar takes no keyboard focus: its keys answer their shortcuts
    // anywhere in the editor, so the keyboard alone can leave it.
    m_toolbar->bindShortcuts(*this);
}

// Asks the virtual printSource(), so an editor that overrides it also decides whether the key is
// shown.
void SettingsEditor::hideUnusablePrintKey()
{
    if (!m_context.host.canPrint() || !printSource().isValid())
        m_toolbar->hideButton(ToolbarKey::Print);
}

// Saves before the window is closed, and a refused save leaves the editor open with nothing
// changed about its window.
void SettingsEditor::leaveTo(const EditorChain::Target &target, bool anew)
{
    // An editor that saves on any close saves in its close event.
    if (!m_options.savesOnAnyClose && !m_saved) {
        if (!save())
            return;
        // Tells closeEvent that nothing is pending; without it, leaving by a key would still raise
        // the question about discarding edits.
        m_saved = true;
    }
    leaveWindow(*this, m_context.host, target, anew);
}

// Chain keys are tried first. A print key with nothing to print counts as not handled, so the
// caller gets false as for an unknown key.
bool SettingsEditor::handleKey(const QString &key)
{
    const int fallback = m_context.config.calc.ConfigFallbackFlag;
    if (const auto target = m_context.chain.forKey(key, m_options.code, fallback))
        leaveTo(*target);
    else if (key == ToolbarKey::Help)
        m_context.host.showHelp(m_context.paths.HelpBaseAddress + m_options.webPage);
    else if (key == ToolbarKey::Print && m_context.host.canPrint() && printSource().isValid())
        m_context.host.print(printSource());
    else
        return false;
    return true;
}

// Rewrites the mutable print settings on each call that finds a grid. The result points at the
// live model and at those settings, so it is valid only while the editor and its grid exist, and a
// later call changes its widths.
PrintSource SettingsEditor::printSource() const
{
    if (!m_options.print || m_grids.isEmpty())
        return {};
    // The main grid prints; a head grid above it does not.
    const GridView *main = grid(u"grid1"_s);
    if (!main)
        main = m_grids.first();
    m_printSettings.columnWidthsTwips.clear();
    // The position of the view is needed because the declaration with the column shares is found
    // by index.
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_grids.size(); ++i)
        if (m_grids.at(i) == main)
            index = i;
    if (m_options.print->printWidthTwips > 0 && index >= 0) {
        // An editor that prints at its print width: the columns as the grid
        // lays them out at that width, not at the width the window has now.
        m_printSettings.columnWidthsTwips =
            EditorPrint::shareWidths(m_declarations.at(index), m_options.print->printWidthTwips);
    } else {
        // On-screen widths are pixels, whereas the print settings hold twips.
        for (int c = 0; c < main->model()->columnCount(); ++c)
            m_printSettings.columnWidthsTwips.append(Twips::fromPixels(main->columnWidth(c)));
    }
    // The selected block for "the selected cells": the selection's bounds,
    // else the current cell.
    QModelIndexList selected = main->selectionModel()->selectedIndexes();
    if (selected.isEmpty() && main->currentIndex().isValid())
        selected.append(main->currentIndex());
    if (!selected.isEmpty()) {
        // Model indexes count from 0, the print range from 1. Selected cells (0, 0) and (2, 3),
        // given as row and column, yield rows 1 to 3 and columns 1 to 4, including the unselected
        // cells between them.
        PrintCellRange block{INT_MAX, 0, INT_MAX, 0};
        for (const QModelIndex &i : selected) {
            block.firstColumn = qMin(block.firstColumn, i.column() + 1);
            block.lastColumn = qMax(block.lastColumn, i.column() + 1);
            block.firstRow = qMin(block.firstRow, i.row() + 1);
            block.lastRow = qMax(block.lastRow, i.row() + 1);
        }
        m_printSettings.cellRange = block;
    }
    return PrintSource{m_options.print->key, main->model(), &m_printSettings};
}

QString SettingsEditor::printTitle() const
{
    return windowTitle();
}

// The pending values go first, because the stores are written from the settings. This version does
// not refuse; an override returns false to keep the window open.
bool SettingsEditor::save()
{
    commitPending();
    WriteEditorStores(m_context, m_options.saves);
    return true;
}

// An open cell editor counts as an edit even if nothing was typed, since its text has not reached
// the grid yet.
bool SettingsEditor::hasUnsavedEdits() const
{
    if (m_saved)
        return false;
    for (const GridView *view : m_grids)
        if (view->isEditing())
            return true;
    return m_edited;
}

// Decides whether the window may close, then releases what openIn() took. The steps that can
// refuse come first, so an ignored close leaves menus, help pane and companion as they were.
void SettingsEditor::closeEvent(QCloseEvent *event)
{
    // A repeated close event is accepted without saving, asking or releasing the menus a second
    // time.
    if (m_closed) {
        event->accept();
        return;
    }
    // Closing abandons the edits of an editor that saves only when it is
    // left by its keys: not without asking, and No (the default) keeps it open.
    if (!m_options.savesOnAnyClose && hasUnsavedEdits() &&
        m_context.messages.ask(MessageTexts::text(m_context.texts, MessageTexts::DiscardEdits),
                               MessageTexts::text(m_context.texts, MessageTexts::DiscardEditsTitle),
                               MessagePort::Icon::Question,
                               MessagePort::Answer::No) != MessagePort::Answer::Yes) {
        event->ignore();
        return;
    }
    if (m_options.savesOnAnyClose && !m_saved) {
        // A refused save stops the close, and m_saved stays false so that the next attempt saves
        // again.
        if (!save()) {
            event->ignore();
            return;
        }
        m_saved = true;
    }
    // Set before the pane is closed: a cell move arriving during or after that finds the flag in
    // showHelpPage and does not open the pane again.
    m_closed = true;
    if (!m_options.helpPage.isEmpty())
        HelpPane::close(mdiArea());
    if (m_options.companion.isValid())
        m_context.host.closeWindow(m_options.companion.code);
    m_context.host.lockMenus(false);
    event->accept();
}

void SettingsEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeGrids();
}

int SettingsEditor::placeToolbar()
{
    const int top = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), top);
    return top;
}

// Works in two passes: it first adds up the fixed extents, then hands out positions with a running
// offset. Grids without a fixed extent split what remains evenly.
void SettingsEditor::placeGrids()
{
    const int top = placeToolbar();
    if (m_grids.isEmpty())
        return;
    // A grid as high as its rows gets its width first: labels that wrap
    // in it make its rows higher.
    for (int i = 0; i < m_grids.size() && m_options.stackedGrids; ++i) {
        const EditorGrid &g = m_declarations.at(i);
        if (!g.fitsRows)
            continue;
        GridView *view = m_grids.at(i);
        const int w =
            g.maxWidthTwips > 0 ? qMin(width(), Twips::toPixels(g.maxWidthTwips)) : width();
        // Only the width is set here; the height is known once the rows have been fitted to that
        // width.
        view->resize(w, view->height());
        view->setColumnShares(g.shareMarginTwips, g.columnShares);
    }
    // Grids of a fixed extent keep it; the others share the room left.
    const auto extentOf = [this](int i) {
        // Gives 0 for a grid that shares the remaining room. Fitting the rows takes precedence
        // over a declared height and adds up the header, the rows and the frame on both sides.
        const EditorGrid &g = m_declarations.at(i);
        if (g.fitsRows) {
            const GridView *view = m_grids.at(i);
            return view->horizontalHeader()->sizeHint().height() +
                   view->verticalHeader()->length() + 2 * view->frameWidth();
        }
        return g.heightTwips > 0 ? Twips::toPixels(g.heightTwips) : 0;
    };
    int fixed = 0;
    int flexible = 0;
    for (int i = 0; i < m_grids.size(); ++i) {
        if (const int extent = extentOf(i); extent > 0)
            fixed += extent;
        else
            ++flexible;
    }
    // Panels are placed in stacked layouts only, so they take no room when the grids stand side by
    // side.
    if (m_options.stackedGrids) {
        for (QWidget *panel : std::as_const(m_panels))
            fixed += panel->sizeHint().height();
    }
    const int room = m_options.stackedGrids ? height() - top : width();
    // With 560 pixels of room, 160 of them fixed and two flexible grids, each gets 200. If the
    // fixed parts exceed the room the share is 0, not negative.
    const int share = flexible > 0 ? qMax(0, room - fixed) / flexible : 0;
    int offset = 0;
    const auto placePanel = [&](int index) {
        QWidget *panel = m_panels.value(index);
        if (!panel || !m_options.stackedGrids)
            return;
        const int h = panel->sizeHint().height();
        // Equal minimum and maximum mean a panel of fixed width, which is kept; other panels span
        // the editor.
        const int w =
            panel->minimumWidth() == panel->maximumWidth() ? panel->maximumWidth() : width();
        panel->setGeometry(0, top + offset, w, h);
        offset += h;
    };
    for (int i = 0; i < m_grids.size(); ++i) {
        placePanel(i);
        const EditorGrid &g = m_declarations.at(i);
        GridView *view = m_grids.at(i);
        const int fitted = extentOf(i);
        const int extent = fitted > 0 ? fitted : share;
        QRect area = m_options.stackedGrids ? QRect(0, top + offset, width(), extent)
                                            : QRect(offset, top, extent, height() - top);
        if (g.maxWidthTwips > 0)
            area.setWidth(qMin(area.width(), Twips::toPixels(g.maxWidthTwips)));
        // A window too small for the grid leaves it its height.
        if (area.height() <= 0)
            area.setHeight(view->height());
        view->setGeometry(area);
        // Applied again after the geometry, because the shares have to suit the width the grid
        // ended up with.
        view->setColumnShares(g.shareMarginTwips, g.columnShares);
        // Moves on by the full extent, even if the grid was narrowed to its maximum width.
        offset += extent;
    }
    // Index gridCount() stands for the panel below the last grid, which the loop does not reach.
    placePanel(int(m_grids.size()));
}

// Climbs from the parent because the area is not the direct parent: the sub-window and the area's
// viewport lie between. Gives null for an editor not yet placed in an area.
QMdiArea *SettingsEditor::mdiArea() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QMdiArea *>(w))
            return area;
    }
    return nullptr;
}
