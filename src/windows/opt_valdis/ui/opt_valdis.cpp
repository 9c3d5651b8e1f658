/*
 * Asks whether the option is on and keeps the answer in the calculation settings. The constructor
 * selects the button that matches the stored value, and open() gives that button the focus. OK is
 * the one step that changes anything: it sets the value, writes the configuration store, marks the
 * window as done and only then closes it, because closeEvent refuses as long as the mark is
 * missing.
 */
#include "windows/opt_valdis/ui/opt_valdis.h"

#include "calcconfig/config_state.h"
#include "kit/child_window.h"
#include "kit/editor_stores.h"
#include "kit/window_context.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Opt_Valdis::Opt_Valdis(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(u"Opt_Valdis"_s);
    setWindowTitle(u"Option 'DB in 100'"_s);
    auto *frame = new QGroupBox(u"Option 'DB in 100' einschalten"_s, this);
    frame->setObjectName(u"Frame1"_s);
    // Both buttons share the frame as parent, which makes them exclusive: checking one clears the
    // other.
    OptionJa = new QRadioButton(u"Ja"_s, frame);
    OptionJa->setObjectName(u"OptionJa"_s);
    OptionNein = new QRadioButton(u"Nein"_s, frame);
    OptionNein->setObjectName(u"OptionNein"_s);
    auto *choices = new QHBoxLayout(frame);
    choices->addWidget(OptionJa);
    choices->addWidget(OptionNein);
    choices->addStretch(1);
    (context.config.calc.OptionDBin100 == 1 ? OptionJa : OptionNein)->setChecked(true);

    auto *warning = new QLabel(
        u"Achtung: Diese Option = \"Ja\" berechnet den DB bezogen auf den Angebotspreis!"_s, this);
    warning->setObjectName(u"Label1"_s);
    warning->setWordWrap(true);
    QFont bold = warning->font();
    bold.setPointSize(12);
    bold.setBold(true);
    warning->setFont(bold);
    warning->setStyleSheet(u"color: #FF0000;"_s);

    Com2 = new QPushButton(u"OK"_s, this);
    Com2->setObjectName(u"Com2"_s);
    connect(Com2, &QPushButton::clicked, this, &Opt_Valdis::Com2_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(warning);
    layout->addWidget(Com2, 0, Qt::AlignRight);
    setFixedWidth(420);
    setFixedHeight(sizeHint().height());
}

Opt_Valdis *Opt_Valdis::open(QMdiArea *workspace, WindowContext &context)
{
    auto *window = new Opt_Valdis(context);
    ChildWindow::addFixed(workspace, window);
    ChildWindow::setDefaultButton(window, window->Com2);
    (window->OptionJa->isChecked() ? window->OptionJa : window->OptionNein)->setFocus();
    return window;
}

void Opt_Valdis::Com2_Click()
{
    // A stored value other than 1 was shown as Nein, so a 2 left untouched becomes 0 here.
    m_context.config.calc.OptionDBin100 = OptionJa->isChecked() ? 1 : 0;
    WriteEditorStores(m_context, EditorStore::CalcConfig);
    // Must come before the close, which closeEvent would otherwise ignore, leaving the window open
    // with the choice already stored.
    m_done = true;
    ChildWindow::close(this);
}

void Opt_Valdis::closeEvent(QCloseEvent *event)
{
    // OK is the only way out.
    if (m_done) {
        event->accept();
        return;
    }
    event->ignore();
}
