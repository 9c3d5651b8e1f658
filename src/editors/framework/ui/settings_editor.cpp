/*
 * Runs a settings window from opening to saving. openIn() places the editor in the MDI area and
 * calls the derived setUp(), which hands its rows to setRows(). Grid signals then carry edits
 * through commitRow() into the shared settings, and rowChanged() lets the derived class react.
 * Toolbar keys arrive in handleKey(); the chain keys go through leaveTo(), which closes the window
 * first, so closeEvent() saves before the next target opens. The context is held by reference and
 * must outlive the editor.
 */
#include "editors/framework/ui/settings_editor.h"

#include "calcconfig/calc_config_write_report.h"
#include "calcconfig/config_state.h"
#include "calcconfig/write_calc_config.h"
#include "editors/framework/editor_context.h"
#include "editors/framework/grid_conventions.h"
#include "editors/framework/grid_model.h"
#include "editors/framework/help_page.h"
#include "editors/framework/ui/editor_toolbar.h"
#include "editors/framework/ui/grid_view.h"
#include "editors/framework/ui/help_pane.h"
#include "shell/program_state.h"
#include "store/legacy_path.h"
#include "store/open_or_run.h"
#include "store/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

SettingsEditor::SettingsEditor(EditorContext &context, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_options(options)
    , m_toolbar(new EditorToolbar(this))
    , m_grid(new GridView(this))
{
    m_grid->setObjectName(u"grid1"_s);
    m_toolbar->setLargePictures(context.config && context.config->user.Toolbarsize30 == 1);
    connect(m_toolbar, &EditorToolbar::buttonClicked, this, &SettingsEditor::handleKey);
    connect(m_grid, &GridView::cellLeft, this, &SettingsEditor::onCellLeft);
    connect(m_grid, &GridView::textChanged, this, &SettingsEditor::onValueEdited);
    connect(m_grid, &GridView::comboSelectionChanged, this, &SettingsEditor::onValueEdited);
    connect(m_grid, &GridView::checkBoxClicked, this, &SettingsEditor::onValueEdited);
}

SettingsEditor::~SettingsEditor() = default;

// Locks the menus until closeEvent() unlocks them. The sub-window owns the editor and deletes it
// on closing, so callers must not delete it.
QMdiSubWindow *SettingsEditor::openIn(QMdiArea *area)
{
    if (m_context.lockMenus)
        m_context.lockMenus(true);
    QMdiSubWindow *window = area->addSubWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Runs after addSubWindow(), so that mdiArea() already finds the area, and before
    // enableChainKeys() and the caption, which need the buttons and the title it sets.
    setUp();
    enableChainKeys();
    window->setWindowTitle(windowTitle());
    if (m_options.widthTwips > 0) {
        const int height = area->viewport()->height();
        // A viewport without a height yet would give a flat window, so the size hint steps in.
        window->setGeometry(0, 0, Twips::toPixels(m_options.widthTwips),
                            height > 0 ? height : window->sizeHint().height());
        window->show();
    } else {
        window->showMaximized();
    }
    return window;
}

void SettingsEditor::setRows(const QList<EditorRow> &rows)
{
    // Stored first because refreshRow() below reads its row from m_rows.
    m_rows = rows;
    GridModel *model = m_grid->gridModel();
    const int count = int(rows.size());
    model->setSize(count, 2);
    model->setHeaderText(0, 1, u" "_s);
    model->setHeaderText(0, 2, u" "_s);
    for (int r = 1; r <= count; ++r) {
        const EditorRow &row = rows.at(r - 1);
        model->setCellType(r, 1, CellType::text(row.labelMaxLength));
        model->setText(r, 1, row.label);
        model->setCellType(r, 2, row.isHeading() ? CellType::staticText() : row.type);
    }
    GridConventions::Look look;
    if (m_context.config)
        look.schriftgroesse = m_context.config->layout.Schriftgroesse;
    if (m_context.program)
        look.baseColor = m_context.program->BaseColor;
    // Stands between the two loops so that each row's own colours, lock and font are set after the
    // general look and override it.
    GridConventions::apply(*model, look);
    for (int r = 1; r <= count; ++r) {
        const EditorRow &row = rows.at(r - 1);
        if (row.labelBackground.isValid())
            model->setBackground(r, 1, row.labelBackground);
        model->setLocked(r, 2, row.valueLocked || row.isHeading());
        if (row.valueBackground.isValid())
            model->setBackground(r, 2, row.valueBackground);
        if (row.fontSize > 0) {
            const QString family = model->defaultFont().family();
            model->setFont(CellRange::row(r, 1, 2), family, row.fontSize);
        }
        refreshRow(r);
    }
    m_grid->setRowHeadersVisible(false);
    m_grid->fitRowHeight();
    placeGrid();
}

// Shows the setting without writing it back. Rows out of range and headings are ignored.
void SettingsEditor::refreshRow(int row)
{
    if (row < 1 || row > m_rows.size())
        return;
    const EditorRow &def = m_rows.at(row - 1);
    if (!def.read)
        return;
    GridModel *model = m_grid->gridModel();
    const QVariant value = def.read();
    model->setValue(row, 2, value);
    if (def.colour) {
        // The rule gets the value as the model returns it, the same form as after an edit. An
        // invalid colour leaves the old background, so a rule that marks a cell must return a
        // valid colour to unmark it.
        const QColor colour = def.colour(model->value(row, 2));
        if (colour.isValid())
            model->setBackground(row, 2, colour);
    }
}

// Runs on an edit and again when the cell is left, so a row's write function must bear getting the
// same value twice.
void SettingsEditor::commitRow(int row)
{
    if (row < 1 || row > m_rows.size())
        return;
    const EditorRow &def = m_rows.at(row - 1);
    if (!def.write || def.valueLocked)
        return;
    const QVariant value = m_grid->gridModel()->value(row, 2);
    // An emptied number keeps the previous setting.
    if (!value.isValid() || (def.type.kind == CellKind::ComboBox && value.toInt() < 0))
        return;
    def.write(value);
}

// Commits before it recolours and calls rowChanged(), so an override finds the new setting.
// rowChanged() also runs when commitRow() skipped an empty value; the setting is then still the
// old one.
void SettingsEditor::onValueEdited(int row, int column)
{
    if (column != 2)
        return;
    commitRow(row);
    const EditorRow *def = row >= 1 && row <= m_rows.size() ? &m_rows.at(row - 1) : nullptr;
    if (def && def->colour) {
        const QColor colour = def->colour(m_grid->gridModel()->value(row, 2));
        if (colour.isValid())
            m_grid->gridModel()->setBackground(row, 2, colour);
    }
    rowChanged(row);
}

void SettingsEditor::rowChanged(int) {}

// Moving between the two columns of a row commits the value but does not load the help page again.
void SettingsEditor::onCellLeft(int row, int column, int newRow, int)
{
    if (column == 2)
        commitRow(row);
    // Leaving the grid altogether keeps the pane as it is.
    if (newRow < 1 || newRow > m_rows.size() || newRow == row || !m_options.usesHelpPane)
        return;
    showHelpPage(m_rows.at(newRow - 1).helpPage);
}

// Opens the pane if there is none yet. Does nothing while the editor is outside an MDI area.
void SettingsEditor::showHelpPage(const QString &file)
{
    QMdiArea *area = mdiArea();
    if (!area || !m_context.program || !m_context.config)
        return;
    HelpPane *pane = HelpPane::open(area);
    if (!pane)
        return;
    if (file.isEmpty()) {
        pane->clearPage();
        return;
    }
    const QString path =
        HelpPagePath(m_context.program->DataPath, m_context.config->folder.Dialogsprache, file);
    // HelpPagePath() joins the parts with backslashes, so the path goes through LegacyPath before
    // it is opened.
    pane->openHelpPage(LegacyPath::resolve(path));
}

// Works on the buttons present at the time of the call; a toolbar filled again later needs another
// call. Without canOpen the keys stay as they are.
void SettingsEditor::enableChainKeys()
{
    if (!m_context.canOpen)
        return;
    const int fallback = m_context.config ? m_context.config->calc.ConfigFallbackFlag : 0;
    const std::array<std::pair<QString, EditorChain::Target>, 3> keys{{
        {u"back"_s, EditorChain::back(m_options.code, fallback)},
        {u"next"_s, EditorChain::next(m_options.code, fallback)},
        {u"up"_s, EditorChain::up()},
    }};
    for (const auto &[key, target] : keys) {
        // A key without a target keeps its old meaning: it only closes the editor.
        if (QAction *button = m_toolbar->button(key); button && target.isValid())
            button->setEnabled(m_context.canOpen(target));
    }
}

void SettingsEditor::leaveTo(const EditorChain::Target &target)
{
    // Closing saves; the window is deleted later, the context lives on.
    const auto navigate = m_context.navigate;
    // Inside an MDI area the parent is the sub-window. Closing that one also closes the editor,
    // and so reaches closeEvent().
    QWidget *window = parentWidget() ? parentWidget() : this;
    if (!window->close())
        return;
    if (navigate && target.isValid())
        navigate(target);
}

// The fallback flag is read at each key press, so the chain follows its current value. Other keys
// are ignored.
void SettingsEditor::handleKey(const QString &key)
{
    const int fallback = m_context.config ? m_context.config->calc.ConfigFallbackFlag : 0;
    if (key == u"back")
        leaveTo(EditorChain::back(m_options.code, fallback));
    else if (key == u"next")
        leaveTo(EditorChain::next(m_options.code, fallback));
    else if (key == u"up")
        leaveTo(EditorChain::up());
    else if (key == u"help" && m_context.program)
        OpenOrRun(m_context.program->HelpBaseAddress + m_options.webPage);
    // "print" is handled by the printing of the grid.
}

// An override replaces this write entirely and has to write the configuration itself. With an
// incomplete context nothing is written or reported.
void SettingsEditor::save()
{
    if (!m_context.config || !m_context.program || !m_context.texts || !m_context.port)
        return;
    reportCalcConfigWrite(WriteCalcConfig(m_context.config->calc, m_context.program->FirmFolder),
                          *m_context.texts, *m_context.port);
}

void SettingsEditor::closeEvent(QCloseEvent *event)
{
    if (!m_saved) {
        // An open cell editor's text counts as entered.
        if (m_grid->isEditing())
            m_grid->setFocus();
        // Set before save(), so that a second close event arriving while a message is open does
        // not save or unlock again.
        m_saved = true;
        save();
        if (m_options.usesHelpPane)
            HelpPane::close(mdiArea());
        if (m_context.lockMenus)
            m_context.lockMenus(false);
    }
    event->accept();
}

void SettingsEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeGrid();
}

// Lays out the toolbar over the full width and the grid below it, up to the width limit.
void SettingsEditor::placeGrid()
{
    const int top = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), top);
    int gridWidth = width();
    if (m_options.maxGridWidthTwips > 0)
        gridWidth = qMin(gridWidth, Twips::toPixels(m_options.maxGridWidthTwips));
    // With a height of 600 and a toolbar of 40 the grid gets 560. If nothing is left below the
    // toolbar, it keeps its present height.
    const int gridHeight = height() - top > 0 ? height() - top : m_grid->height();
    m_grid->setGeometry(0, top, gridWidth, gridHeight);
    m_grid->setColumnShares(m_options.shareMarginTwips, m_options.columnShares);
}

QMdiArea *SettingsEditor::mdiArea() const
{
    // Climbs the whole parent chain, because the area's viewport and the sub-window lie in
    // between.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QMdiArea *>(w))
            return area;
    }
    return nullptr;
}
