#pragma once

#include "shell/startup_sequence.h"

#include <QWidget>

struct ShellContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The start screen: language choice by flag, a notice text that later shows
// the load progress, the version line, and the start and "STOP" buttons.
class StartScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StartScreen(ShellContext &context);

    void Dialog_Deutsch();
    void Dialog_English();

    // The controls, named as the window names them.
    QToolButton *Option1 = nullptr;
    QToolButton *Option2 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Text1_Click();
    void Text1_DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    StartLanguage pressedLanguage() const;

    ShellContext &m_context;
};
