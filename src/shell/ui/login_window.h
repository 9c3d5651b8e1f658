#pragma once

#include <QWidget>

struct ShellContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The login: only the configuration password decides; the user name is shown.
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LoginWindow(ShellContext &context);

    // Fills the data root information.
    void PfadInfo();
    void focusPassword();

    void cmdOK_Click();
    void cmdCancel_Click();

    QPlainTextEdit *Text1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QPlainTextEdit *Text3 = nullptr;
    QLabel *lblLabels[2] = {nullptr, nullptr};
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void Form_Load();
    void closeWindow();

    ShellContext &m_context;
};
