#pragma once

#include <QWidget>

struct WindowContext;
class QMdiArea;
class QPushButton;
class QRadioButton;

// The special option "DB in 100": the contribution margin refers to the
// quoted price. A small window with "Ja" and "Nein" whose only way out is
// OK, which stores the choice and writes the configuration files.
class Opt_Valdis : public QWidget
{
    Q_OBJECT

public:
    explicit Opt_Valdis(WindowContext &context, QWidget *parent = nullptr);

    // Shows the window centred in the workspace; gives the window.
    static Opt_Valdis *open(QMdiArea *workspace, WindowContext &context);

    QRadioButton *OptionJa = nullptr;
    QRadioButton *OptionNein = nullptr;
    QPushButton *Com2 = nullptr;

    void Com2_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WindowContext &m_context;
    bool m_done = false;
};
