#pragma once

#include "editors/framework/editor_chain.h"
#include "editors/framework/editor_row.h"

#include <QList>
#include <QWidget>

struct EditorContext;
class EditorToolbar;
class GridView;
class HelpPane;
class QMdiArea;
class QMdiSubWindow;

// The base of every settings editor: a toolbar along the top and a grid below,
// built from rows declared as data (EditorRow). Every edit is copied into the
// settings when it is made and again when its cell is left; leaving the editor
// saves (WriteCalcConfig). The editor walks the editor chain with "back",
// "next" and "up", opens the web help with "help" and shows the help page of
// the row entered in the help pane.
class SettingsEditor : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString code;              // "C200"
        QString webPage;           // help page on the web ("C200_Grundkonfiguration.html")
        int widthTwips = 10500;    // window width at opening; 0 = maximized
        int maxGridWidthTwips = 0; // the grid's width at most (0 = no limit)
        int shareMarginTwips = 900;
        QList<double> columnShares{0.7, 0.3};
        bool usesHelpPane = true;
    };

    SettingsEditor(EditorContext &context, const Options &options, QWidget *parent = nullptr);
    ~SettingsEditor() override;

    // Shows the editor as a sub-window of the area: menus locked, geometry,
    // toolbar, grid, help page (setUp()).
    QMdiSubWindow *openIn(QMdiArea *area);

    EditorToolbar *toolbar() const { return m_toolbar; }
    GridView *grid() const { return m_grid; }
    const QList<EditorRow> &rows() const { return m_rows; }
    EditorContext &context() const { return m_context; }
    const Options &options() const { return m_options; }

    // Builds the grid from rows: row r of the list is grid row r + 1; labels
    // in column 1, values in column 2, with the grid conventions applied.
    void setRows(const QList<EditorRow> &rows);
    // Shows a row's setting again and recolours its value cell.
    void refreshRow(int row);
    // Takes the value cell of a row into the settings (when it has a binding
    // and is not empty).
    void commitRow(int row);

    // Greys the chain keys ("back", "next", "up") whose target has no window.
    void enableChainKeys();

    // Loads a help page file (name below the help pages) into the help pane;
    // an empty name empties the pane.
    void showHelpPage(const QString &file);

    // Saves (through closing the window) and opens the target.
    void leaveTo(const EditorChain::Target &target);
    // Handles a toolbar key.
    void handleKey(const QString &key);

    // The steps before the window closes; the default writes the configuration
    // files. Failures are reported through the message port.
    virtual void save();

protected:
    // The editor's own setup: caption, toolbar buttons and rows.
    virtual void setUp() = 0;
    // A row's value was changed by the user and taken into the settings.
    virtual void rowChanged(int row);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeGrid();
    void onCellLeft(int row, int column, int newRow, int newColumn);
    void onValueEdited(int row, int column);
    QMdiArea *mdiArea() const;

    EditorContext &m_context;
    Options m_options;
    EditorToolbar *m_toolbar;
    GridView *m_grid;
    QList<EditorRow> m_rows;
    bool m_saved = false;
};
