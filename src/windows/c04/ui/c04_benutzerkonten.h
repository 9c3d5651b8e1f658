#pragma once

#include "admin/account_rules.h"
#include "print/print_settings.h"

#include <QWidget>

struct WindowContext;
class EditorToolbar;
class GridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;

// The user accounts editor: per user two texts, the user name and the access
// level (R, W, S) for each firm folder; the number of users, the user
// management switch, the installation text and two switches. Edits go into
// the account store at once; the account file is written when the count or
// the management switch changes and when the window closes. The account
// texts are refused where the file cannot hold them, and a user name that
// another user has already.
class C04_Benutzerkonten : public QWidget
{
    Q_OBJECT

public:
    explicit C04_Benutzerkonten(WindowContext &context, QWidget *parent = nullptr);

    // Opens the window maximized in the area with the menus locked.
    static C04_Benutzerkonten *open(QMdiArea *area, WindowContext &context);

    void Grid1_Init();
    // Takes the texts in trimmed and writes the account file.
    void Datensichern();
    void Del_user();
    void restore_origin();
    // A toolbar key (ToolbarKey): Up, DeleteAccount, UndoDeletions, Print, Help.
    void handleKey(const QString &key);

    EditorToolbar *Toolbar1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    GridView *grid1 = nullptr;
    QLabel *Label1[3] = {nullptr, nullptr, nullptr};
    QCheckBox *Check1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QCheckBox *Check2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QCheckBox *Check3[3] = {nullptr, nullptr, nullptr}; // [1], [2]

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toolbarInit();
    void setTexts();
    void cellEdited(int row, int column);
    void boxClicked(int row, int column);
    void countChosen(int index);
    void managementClicked(bool on);
    void installationTextEdited();
    void fitColumns();
    void showLater(const QString &text);

    WindowContext &m_context;
    AccountRules::KeptAccounts m_kept;
    PrintSettings m_printSettings;
    bool m_loading = false;
    bool m_deleted = false;
    bool m_saved = false;
};
