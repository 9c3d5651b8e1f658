#pragma once

#include <QGroupBox>

class DialogTexts;
class QPushButton;
class QRadioButton;

// The transfer panel of the machine cost window (SSFrame1): the current
// machine or all machines, "OK" starts the transfer, "Abbruch" hides the
// panel. Either key hides it.
class TransferPanel : public QGroupBox
{
    Q_OBJECT

public:
    TransferPanel(const DialogTexts &texts, QWidget *parent = nullptr);

    // Shows the panel with the keyboard on the chosen option.
    void open();
    bool allChosen() const;
    QRadioButton *singleOption() const { return m_single; }
    QRadioButton *allOption() const { return m_all; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // OK: the panel is hidden; all tells the mode.
    void transferRequested(bool all);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRadioButton *m_single;
    QRadioButton *m_all;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
