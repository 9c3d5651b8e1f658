#pragma once

#include <QWidget>

struct WindowContext;
class QComboBox;
class QLabel;
class QMdiArea;
class QTextEdit;
class QPushButton;

// The program information window: the information text and the list of the
// firms of the development project in the dialog language. The menu command
// locks the menus before it opens; closing it unlocks them.
class InfoPr : public QWidget
{
    Q_OBJECT

public:
    explicit InfoPr(WindowContext &context, QWidget *parent = nullptr);
    static InfoPr *open(QMdiArea *area, WindowContext &context);

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Com2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WindowContext &m_context;
};

// The hotline window: the maker's contact data. Locked and unlocked as InfoPr.
class Hotline : public QWidget
{
    Q_OBJECT

public:
    explicit Hotline(WindowContext &context, QWidget *parent = nullptr);
    static Hotline *open(QMdiArea *area, WindowContext &context);

    QTextEdit *Text1 = nullptr;
    QPushButton *Com2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WindowContext &m_context;
};
