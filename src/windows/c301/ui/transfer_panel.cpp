/*
 * Builds two mutually exclusive options and two keys, stays hidden until open() is called, and
 * reports the choice through transferRequested. The keyboard has no path of its own:
 * keyPressEvent() clicks one of the two buttons, so the handlers connected in the constructor do
 * the hiding and the sending for mouse and keys alike.
 */
#include "windows/c301/ui/transfer_panel.h"

#include "store/dialog_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TransferPanel::TransferPanel(const DialogTexts &texts, QWidget *parent)
    : QGroupBox(texts.text(u"C301"_s, 2), parent)
    , m_single(new QRadioButton(texts.text(u"C301"_s, 3), this))
    , m_all(new QRadioButton(texts.text(u"C301"_s, 4), this))
    , m_ok(new QPushButton(u"OK"_s, this))
    , m_cancel(new QPushButton(u"Abbruch"_s, this))
{
    setObjectName(u"SSFrame1"_s);
    setAccessibleName(title());
    setAutoFillBackground(true);
    m_single->setObjectName(u"Option1"_s);
    m_all->setObjectName(u"Option2"_s);
    // Radio buttons with the same parent exclude each other, so one of the two is checked from
    // here on and allChosen() needs to look at m_all alone.
    m_single->setChecked(true);
    m_ok->setObjectName(u"Com_Transfer"_s);
    m_ok->setToolTip(texts.text(u"C301"_s, 10));
    m_ok->setAccessibleDescription(m_ok->toolTip());
    m_ok->setDefault(true);
    m_cancel->setObjectName(u"Com_back_Transfer"_s);
    m_cancel->setToolTip(texts.text(u"C301"_s, 9));
    m_cancel->setAccessibleDescription(m_cancel->toolTip());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_single);
    layout->addWidget(m_all);
    auto *keys = new QHBoxLayout;
    keys->addStretch(1);
    keys->addWidget(m_ok);
    keys->addWidget(m_cancel);
    layout->addLayout(keys);
    setTabOrder(m_single, m_all);
    setTabOrder(m_all, m_ok);
    setTabOrder(m_ok, m_cancel);

    // Hiding comes before the signal, so a directly connected slot runs with the panel already
    // hidden.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT transferRequested(allChosen());
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void TransferPanel::open()
{
    // Room for the whole caption, which is longer than the options.
    setMinimumWidth(fontMetrics().horizontalAdvance(title()) + 48);
    // The size is adjusted after the minimum width is set, so that it takes the caption into
    // account; raise() puts the panel above siblings it overlaps.
    adjustSize();
    show();
    raise();
    (allChosen() ? m_all : m_single)->setFocus(Qt::OtherFocusReason);
}

bool TransferPanel::allChosen() const
{
    return m_all->isChecked();
}

void TransferPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_cancel->click();
        return;
    }
    // With the focus on the cancel key, Return must not start the transfer, so that case goes on
    // to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!m_cancel->hasFocus()) {
            m_ok->click();
            return;
        }
    }
    QGroupBox::keyPressEvent(event);
}
