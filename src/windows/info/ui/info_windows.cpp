/*
 * Shows two windows of fixed text, the program information and the hotline data. Both follow one
 * path: the constructor fills in the text and takes the window's size from it, then open() hands
 * the window to ChildWindow::addFixed and puts the focus on OK. Closing runs closeEvent, which
 * unlocks the menus that were locked before opening. The context is kept by reference and so must
 * outlive the windows.
 */
#include "windows/info/ui/info_windows.h"

#include "calcconfig/config_state.h"
#include "help/info_texts.h"
#include "kit/child_window.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/twips.h"
#include "store/vb_colour.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

InfoPr::InfoPr(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(u"InfoPr"_s);
    setWindowTitle(u"Info"_s);
    const QString language = context.config.folder.Dialogsprache;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VbColour::toColor(0x00FFFFC0)); // light blue
    setPalette(pal);

    Label1 = new QLabel(InfoTexts::information(language).replace(u"\r\n"_s, u"\n"_s), this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font(u"Arial"_s);
    font.setPointSize(13);
    Label1->setFont(font);
    QPalette blue = Label1->palette();
    // Read as blue, green, red from the high byte down: 0x00FF0000 is pure blue here, not red.
    blue.setColor(QPalette::WindowText, VbColour::toColor(0x00FF0000));
    Label1->setPalette(blue);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems(InfoTexts::projectFirms(language));
    Combo1->setCurrentIndex(0);
    Combo1->setAccessibleName(Combo1->itemText(0));
    Com2 = new QPushButton(u"OK"_s, this);
    Com2->setObjectName(u"Com2"_s);
    connect(Com2, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 1);
    layout->addWidget(Combo1);
    layout->addWidget(Com2, 0, Qt::AlignHCenter);
    // The label wraps, so its height follows from its width: it is measured at 7200 twips, 300
    // less than the window, and only after text and font are set. The 60 pixels leave room for
    // margins and spacing.
    setFixedSize(Twips::toPixels(7500), Label1->heightForWidth(Twips::toPixels(7200)) +
                                            Combo1->sizeHint().height() +
                                            Com2->sizeHint().height() + 60);
    ChildWindow::setDefaultButton(this, Com2);
}

InfoPr *InfoPr::open(QMdiArea *area, WindowContext &context)
{
    auto *window = new InfoPr(context);
    ChildWindow::addFixed(area, window);
    window->Com2->setFocus();
    return window;
}

void InfoPr::closeEvent(QCloseEvent *event)
{
    m_context.host.lockMenus(false);
    event->accept();
}

Hotline::Hotline(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(u"hotline"_s);
    setWindowTitle(u"VARENO\u00AE/ZUNTAR-FT - Hotline"_s);
    Text1 = new QTextEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setReadOnly(true);
    // replace() changes the string in place, so it works on a copy; each line feed then starts a
    // new block of the document.
    Text1->setPlainText(QString(InfoTexts::hotline()).replace(u"\r\n"_s, u"\n"_s));
    Text1->setAccessibleName(windowTitle());
    QFont font = Text1->font();
    font.setBold(true);
    font.setPointSize(11);
    Text1->setFont(font);
    Text1->setStyleSheet(u"QTextEdit { color: white; background-color: %1; }"_s.arg(
        VbColour::toColor(0x00FF8080).name()));
    // Centre every line.
    QTextCursor all(Text1->document());
    // Merging sets the alignment alone and leaves the other block properties; it must follow
    // setPlainText, which replaces the blocks.
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    Com2 = new QPushButton(u"OK"_s, this);
    Com2->setObjectName(u"Com2"_s);
    connect(Com2, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addWidget(Com2, 0, Qt::AlignHCenter);
    // Every block counts as one line of text. Ten blocks with a line spacing of 18 pixels and a
    // button 24 high give 180 + 24 + 60 = 264 pixels.
    const int lines = Text1->document()->blockCount();
    setFixedSize(Twips::toPixels(5600),
                 lines * QFontMetrics(font).lineSpacing() + Com2->sizeHint().height() + 60);
    ChildWindow::setDefaultButton(this, Com2);
}

Hotline *Hotline::open(QMdiArea *area, WindowContext &context)
{
    auto *window = new Hotline(context);
    ChildWindow::addFixed(area, window);
    window->Com2->setFocus();
    return window;
}

void Hotline::closeEvent(QCloseEvent *event)
{
    m_context.host.lockMenus(false);
    event->accept();
}
