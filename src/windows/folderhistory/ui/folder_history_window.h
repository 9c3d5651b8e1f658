#pragma once

#include <QWidget>

struct WindowContext;
class FolderHistoryModel;
class GridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;

// The journal of the active data folder: every entry, newest first, read in
// pages as the grid scrolls, narrowed by table, key, user and time. From
// the entry of a run (an import, a transfer, a bulk update) "undo this run"
// gives the records it changed their old values back where they still hold
// the run's values, and names those that changed since.
class FolderHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FolderHistoryWindow(WindowContext &context, QWidget *parent = nullptr);
    ~FolderHistoryWindow() override;

    // Locks the menus and shows the window in the workspace.
    static QWidget *open(QMdiArea *area, WindowContext &context);

    GridView *grid() const { return m_grid; }
    FolderHistoryModel *model() const { return m_model; }
    QComboBox *tableFilter() const { return m_table; }
    QLineEdit *keyFilter() const { return m_key; }
    QLineEdit *userFilter() const { return m_user; }
    QLineEdit *sinceFilter() const { return m_since; }
    QPushButton *filterButton() const { return m_apply; }
    QPushButton *undoRunButton() const { return m_undoRun; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *counter() const { return m_counter; }

    // Reads the filters and shows what they leave; false (and a message)
    // when the time typed is none.
    bool applyFilters();
    // "Undo this run" on the run of the current entry: asks (No is the
    // default), undoes, tells what was restored and what was left.
    void undoRun();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QChar decimal() const;
    void sizeColumns();
    void updateCounter();
    void updateUndoKey();

    WindowContext &m_context;
    FolderHistoryModel *m_model;
    QComboBox *m_table;
    QLineEdit *m_key;
    QLineEdit *m_user;
    QLineEdit *m_since;
    QPushButton *m_apply;
    GridView *m_grid;
    QLabel *m_counter;
    QPushButton *m_undoRun;
    QPushButton *m_close;
    bool m_closed = false;
};
