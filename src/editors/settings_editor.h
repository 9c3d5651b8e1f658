#pragma once

#include "grid/editor_grid.h"
#include "grid/print_source.h"
#include "kit/editor_stores.h"
#include "kit/window_chain.h"

#include <QList>
#include <QMap>
#include <QWidget>

struct WindowContext;
class EditorToolbar;
class GridView;
class QMdiArea;
namespace PrintSources {
struct Source;
}
class QMdiSubWindow;

// The base of every settings editor: a toolbar along the top and one or more
// grids below it, built from grids declared as data (EditorGrid: columns,
// rows of cells bound to settings). Edits are taken into the settings when the
// cell's column says (as they are made, when the cell is left, or at the
// save); leaving the editor saves the stores the editor names. The editor
// walks the editor chain with "back", "next" and "up", opens the web help
// with "help", hands its grid to printing with "print" and shows the help
// page of the row entered in the help pane.
//
// An editor is a page of declarations: its options, its toolbar, its grids,
// and where it needs them its own key handling, value rules and save steps.
class SettingsEditor : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString code;           // "C200"
        QString webPage;        // help page on the web ("C200_Grundkonfiguration.html")
        QString helpPage;       // help page file shown on opening; empty = no help pane
        int widthTwips = 10500; // window width at opening; 0 = maximized
        // Height at opening as a share of the main window's inner height.
        double heightShare = 1.0;
        // Several grids stand one above the other; false: side by side.
        bool stackedGrids = true;
        EditorStores saves = EditorStore::CalcConfig;
        // The print key with its job name and header, as the window declares
        // it beside its grids; null = the editor prints nothing.
        const PrintSources::Source *print = nullptr;
        // true: every close saves (C200). false: only "back", "next" and
        // "up" save; closing the window otherwise abandons its edits.
        bool savesOnAnyClose = true;
        // A window opened with the editor (below it) and closed with it,
        // whatever closes the editor; none when the code is empty.
        EditorChain::Target companion;
    };

    SettingsEditor(WindowContext &context, const Options &options, QWidget *parent = nullptr);
    ~SettingsEditor() override;

    // Shows the editor as a sub-window of the area: menus locked, geometry,
    // caption, toolbar and grids (setUp()), the help page, and the keyboard
    // focus in the first editable cell.
    QMdiSubWindow *openIn(QMdiArea *area);

    EditorToolbar *toolbar() const { return m_toolbar; }
    int gridCount() const { return int(m_grids.size()); }
    // The grids in the order they were declared; null outside.
    GridView *grid(int index = 0) const;
    GridView *grid(const QString &name) const;
    const EditorGrid &declaration(int grid) const { return m_declarations.at(grid); }
    WindowContext &context() const { return m_context; }
    const Options &options() const { return m_options; }

    // Builds the grids from their declarations, replacing those before.
    void setGrids(const QList<EditorGrid> &grids);
    // Builds one grid anew from a new declaration (a row grid whose row
    // count changed); the other grids stay as they are.
    void setGrid(int index, const EditorGrid &grid);
    // A widget that stands in the stack of grids before grid `index` (after
    // the last one when index is gridCount()), as high as it asks to be:
    // an option group above the grids, a note below them.
    void setPanel(int index, QWidget *panel);
    // A column's header from now on (a heading that follows a choice).
    void setColumnHeader(int grid, int column, const QString &header);
    // The separators a grid's number cells show and accept from now on.
    void setNumberSeparators(int grid, const NumberSeparators &separators);
    // Shows the settings of a cell, a row or all cells again (value, colour,
    // lock).
    void refreshCell(int grid, int row, int column);
    void refreshRow(int grid, int row);
    void refreshAll();
    // Shows a cell's lock and colour again, keeping the value it shows (an
    // edit not taken into the settings yet stays).
    void refreshLook(int grid, int row, int column);
    // Takes a cell's value into its setting (a bound, unlocked cell that is
    // not empty).
    void commitCell(int grid, int row, int column);
    // What the save takes first: an open cell editor's text and every cell
    // whose column commits at the save.
    void commitPending();

    // Greys the chain keys ("back", "next", "up") whose target has no window.
    void enableChainKeys();

    // Loads a help page file (name below the help pages) into the help pane;
    // an empty name empties the pane. The keyboard stays in the editor.
    void showHelpPage(const QString &file);

    // Saves (through closing the window) and opens the target. anew: an
    // open window of the target's code is closed first, so that it is set
    // up anew (the start menu after the assembly data editor).
    void leaveTo(const EditorChain::Target &target, bool anew = false);

    // A toolbar key: the editor handles its own keys and passes the others
    // on to this one, which handles the keys all editors share. Gives whether
    // the key was handled.
    virtual bool handleKey(const QString &key);

    // What "print" hands to printing (the grid "grid1", else the first,
    // with its print settings and the column widths it shows); invalid when
    // the editor prints nothing.
    virtual PrintSource printSource() const;
    // The print settings of the printed grid, given when the grids are built.
    PrintSettings &printSettings() { return m_printSettings; }

    // The steps before the window closes: the pending values, then the
    // stores of the editor. Failures are told by the writers. Gives false
    // when the editor refuses to be left (a value it cannot store, told to
    // the user); the window then stays open.
    virtual bool save();

    // The user changed something the editor has not saved yet: a value, or
    // a key that changes values ("default"). Closing such an editor by its
    // close box asks before the edits are abandoned.
    bool hasUnsavedEdits() const;

protected:
    void markEdited() { m_edited = true; }
    // The editor's own setup: caption, toolbar buttons and grids.
    virtual void setUp() = 0;
    // The title line of the printout's header; the caption unless the
    // editor has its own.
    virtual QString printTitle() const;
    // A cell's value was changed by the user and taken into the settings
    // (where its column commits on edit).
    virtual void valueChanged(int grid, int row, int column);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Places the toolbar and the grids on every resize: the grids one above
    // the other or side by side (Options::stackedGrids). An editor with
    // controls of its own beside the grids places them all itself.
    virtual void placeGrids();
    // Lays the toolbar along the top edge; gives its height.
    int placeToolbar();

private:
    void buildGrid(int index);
    void onCellLeft(int grid, int row, int column, int newRow, int newColumn);
    void onValueEdited(int grid, int row, int column);
    CommitWhen commitOf(int grid, int row, int column) const;
    GridView *makeGridView(int index);
    void recolour(int grid, int row, int column);
    void focusFirstEditableCell();
    void hideUnusablePrintKey();
    void bindKeyboardShortcuts();
    QMdiArea *mdiArea() const;

    WindowContext &m_context;
    Options m_options;
    EditorToolbar *m_toolbar;
    QList<GridView *> m_grids;
    QList<EditorGrid> m_declarations;
    QMap<int, QWidget *> m_panels;
    mutable PrintSettings m_printSettings;
    bool m_saved = false;
    bool m_edited = false;
    bool m_closed = false;
};

// Opens an editor of type E in the area; gives the editor.
template<typename E> E *OpenEditor(QMdiArea *area, WindowContext &context)
{
    auto *editor = new E(context);
    editor->openIn(area);
    return editor;
}

// OpenEditor as a window descriptor's opener (settings editors take no argument).
template<typename E> QWidget *EditorOpener(QMdiArea *area, WindowContext &context, int)
{
    return OpenEditor<E>(area, context);
}
