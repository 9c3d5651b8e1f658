#pragma once

#include <QString>
#include <QWidget>

struct WindowContext;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The workstation settings of this program: the grid font size, the PDF
// reader, and the configuration password through a panel of its own. "OK"
// writes the table layout file and the access code file; "Abbruch" writes
// nothing and forgets a password changed meanwhile. Its texts are fixed
// German ones. It neither locks nor unlocks the menus.
class C06_Setup_cfg : public QWidget
{
    Q_OBJECT

public:
    // The default paths the two picture buttons fill in.
    static const QString AcrobatDefault;
    static const QString AlternativeDefault;

    explicit C06_Setup_cfg(WindowContext &context, QWidget *parent = nullptr);

    // Opens the dialog centred in the area.
    static C06_Setup_cfg *open(QMdiArea *area, WindowContext &context);

    void Command1_Click(); // OK
    void Com1_Click(int index);
    void Com2_Click(int index);

    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1[3] = {nullptr, nullptr, nullptr};
    QLabel *Label1[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    QToolButton *Com1[2] = {nullptr, nullptr};
    QToolButton *chooseFile = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QToolButton *Command2 = nullptr;
    QPushButton *Com2[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton *Command1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLineEdit *txtPasswordold = nullptr;
    QLineEdit *txtPasswordnew0 = nullptr;
    QLineEdit *txtPasswordnew1 = nullptr;

private:
    void showPanel(bool shown);
    void leave();

    WindowContext &m_context;
    QString m_keptPassword;
};
