#include "windows/c06/ui/c06_setup_cfg.h"

#include "admin/password_change.h"
#include "calcconfig/config_state.h"
#include "grid/window_look.h"
#include "kit/child_window.h"
#include "kit/editor_toolbar.h"
#include "kit/window_chain.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/access_codes.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/settings_write_report.h"
#include "store/table_layout_file.h"
#include "store/twips.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

const QString C06_Setup_cfg::AcrobatDefault =
    u"C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe"_s;
const QString C06_Setup_cfg::AlternativeDefault = u"C:\\Program Files (x86)\\pdf24\\pdf24.exe"_s;

namespace {

QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

QLineEdit *passwordBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(PasswordChange::MaxLength);
    box->setAccessibleName(accessibleName);
    return box;
}

PasswordChange::Texts passwordTexts(const DialogTexts &texts)
{
    return {.oldWrong = MessageTexts::text(texts, MessageTexts::PasswordOldWrong),
            .tooShort = MessageTexts::text(texts, MessageTexts::PasswordTooShort),
            .notAllowed = MessageTexts::text(texts, MessageTexts::PasswordNotAllowed),
            .wrongRepeat = MessageTexts::text(texts, MessageTexts::PasswordWrongRepeat)};
}

} // namespace

C06_Setup_cfg::C06_Setup_cfg(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(u"C06_Setup_cfg"_s);
    const auto text = [&context](MessageTexts::Entry entry) {
        return MessageTexts::text(context.texts, entry);
    };
    setWindowTitle(text(MessageTexts::WorkstationTitle));

    Frame1 = new QGroupBox(text(MessageTexts::WorkstationFontSize), this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *sizes = new QVBoxLayout(Frame1);
    const std::array<QString, 3> sizeTexts = {u"Arial, &8 PT"_s, u"Arial, &10 PT"_s,
                                              u"Arial, 1&2 PT"_s};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(sizeTexts[std::size_t(i)], Frame1);
        Option1[i]->setObjectName(u"Option1_%1"_s.arg(i));
        sizes->addWidget(Option1[i]);
    }

    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(u"Label1_%1"_s.arg(i));
    }
    Label1[0]->setText(text(MessageTexts::WorkstationAcrobatSource) + u'\n' +
                       quoted(AcrobatDefault));
    Label1[1]->setText(text(MessageTexts::WorkstationAlternativeSource) + u'\n' +
                       quoted(AlternativeDefault));
    const std::array<QString, 2> fillTips = {text(MessageTexts::WorkstationEnterAcrobat),
                                             text(MessageTexts::WorkstationEnterAlternative)};
    for (int i = 0; i < 2; ++i) {
        Com1[i] = new QToolButton(this);
        Com1[i]->setObjectName(u"Com1_%1"_s.arg(i));
        Com1[i]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        Com1[i]->setIconSize(QSize(24, 24));
        Com1[i]->setToolTip(fillTips[std::size_t(i)]);
        Com1[i]->setAccessibleName(fillTips[std::size_t(i)]);
        connect(Com1[i], &QToolButton::clicked, this, [this, i] { Com1_Click(i); });
    }
    chooseFile = new QToolButton(this);
    chooseFile->setObjectName(u"chooseFile"_s);
    chooseFile->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    chooseFile->setIconSize(QSize(24, 24));
    chooseFile->setToolTip(text(MessageTexts::WorkstationChoosePdf));
    chooseFile->setAccessibleName(chooseFile->toolTip());
    connect(chooseFile, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, chooseFile->toolTip());
        if (!file.isEmpty())
            Text2->setPlainText(quoted(QDir::toNativeSeparators(file)));
    });
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(u"Text2_1"_s);
    Text2->setTabChangesFocus(true);
    Text2->setAccessibleName(text(MessageTexts::WorkstationPdfProgram));
    Text2->setFixedHeight(Twips::toPixels(700));

    Command2 = new QToolButton(this);
    Command2->setObjectName(u"Command2"_s);
    Command2->setIcon(EditorToolbar::picture(u"help"_s));
    Command2->setIconSize(QSize(28, 28));
    Command2->setToolTip(text(MessageTexts::WorkstationHelp));
    Command2->setAccessibleName(Command2->toolTip());
    connect(Command2, &QToolButton::clicked, this, [this] {
        m_context.host.showHelp(m_context.paths.HelpBaseAddress +
                                u"C06_Setup_Konfiguration.html"_s);
    });

    // Com2(2) and (3) belong to the password panel: "Abbruch" and "OK".
    const std::array<QString, 4> com2Texts = {text(MessageTexts::WorkstationNewPassword),
                                              text(MessageTexts::WorkstationCancel),
                                              text(MessageTexts::WorkstationPanelCancel), u"O&K"_s};
    for (int i = 0; i < 4; ++i) {
        Com2[i] = new QPushButton(com2Texts[std::size_t(i)], this);
        Com2[i]->setObjectName(u"Com2_%1"_s.arg(i));
        Com2[i]->setAutoDefault(false);
        connect(Com2[i], &QPushButton::clicked, this, [this, i] { Com2_Click(i); });
    }
    Command1 = new QPushButton(u"&OK"_s, this);
    Command1->setObjectName(u"Command1"_s);
    connect(Command1, &QPushButton::clicked, this, &C06_Setup_cfg::Command1_Click);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(u"Frame2"_s);
    Frame2->setFrameShape(QFrame::StyledPanel);
    Label1[2]->setText(text(MessageTexts::WorkstationOldPasswordLabel));
    Label1[4]->setText(text(MessageTexts::WorkstationNewPasswordLabel) + u"\n "_s +
                       text(MessageTexts::WorkstationPasswordLength));
    Label1[5]->setText(text(MessageTexts::WorkstationRepeatLabel));
    txtPasswordold =
        passwordBox(Frame2, u"txtPasswordold"_s, text(MessageTexts::WorkstationOldPasswordBox));
    txtPasswordnew0 =
        passwordBox(Frame2, u"txtPasswordnew0"_s, text(MessageTexts::WorkstationNewPasswordBox));
    txtPasswordnew1 =
        passwordBox(Frame2, u"txtPasswordnew1"_s, text(MessageTexts::WorkstationRepeatBox));
    // Two lines, whatever room the boxes beside it ask for.
    Label1[4]->setMinimumHeight(2 * Label1[4]->fontMetrics().lineSpacing() + 4);
    Label1[2]->setBuddy(txtPasswordold);
    Label1[4]->setBuddy(txtPasswordnew0);
    Label1[5]->setBuddy(txtPasswordnew1);
    Label1[3]->setAutoFillBackground(true);
    // The error line keeps its room while hidden: the dialog has a fixed size.
    QSizePolicy keepRoom = Label1[3]->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Label1[3]->setSizePolicy(keepRoom);
    Label1[3]->setStyleSheet(u"QLabel { color: white; background-color: red; padding: 2px; }"_s);
    for (QLineEdit *box : {txtPasswordold, txtPasswordnew0, txtPasswordnew1})
        connect(box, &QLineEdit::returnPressed, this, [this] { Com2_Click(3); });

    auto *panel = new QGridLayout(Frame2);
    panel->addWidget(Label1[2], 0, 0);
    panel->addWidget(txtPasswordold, 0, 1);
    panel->addWidget(Label1[4], 1, 0);
    panel->addWidget(txtPasswordnew0, 1, 1);
    panel->addWidget(Label1[5], 2, 0);
    panel->addWidget(txtPasswordnew1, 2, 1);
    panel->addWidget(Label1[3], 3, 0, 1, 2);
    // The labels take the room the boxes of eight characters leave.
    panel->setColumnStretch(0, 1);
    for (QLineEdit *box : {txtPasswordold, txtPasswordnew0, txtPasswordnew1})
        box->setFixedWidth(Twips::toPixels(2800));
    auto *panelKeys = new QHBoxLayout;
    panelKeys->addStretch();
    panelKeys->addWidget(Com2[3]);
    panelKeys->addWidget(Com2[2]);
    panel->addLayout(panelKeys, 4, 0, 1, 2);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Frame1, 0, 0, 2, 1);
    layout->addWidget(Label1[0], 0, 1);
    layout->addWidget(Com1[0], 0, 2);
    layout->addWidget(Label1[1], 1, 1);
    layout->addWidget(Com1[1], 1, 2);
    auto *path = new QHBoxLayout;
    path->addWidget(Text2, 1);
    path->addWidget(chooseFile, 0, Qt::AlignTop);
    layout->addLayout(path, 2, 0, 1, 3);
    layout->addWidget(Frame2, 3, 0, 1, 3);
    auto *keys = new QHBoxLayout;
    keys->addWidget(Command2);
    keys->addWidget(Com2[0]);
    keys->addStretch();
    keys->addWidget(Command1);
    keys->addWidget(Com2[1]);
    layout->addLayout(keys, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    setTabOrder(Option1[2], Com1[0]);
    setTabOrder(Com1[0], Com1[1]);
    setTabOrder(Com1[1], Text2);
    setTabOrder(Text2, chooseFile);
    setTabOrder(chooseFile, txtPasswordold);
    setTabOrder(txtPasswordold, txtPasswordnew0);
    setTabOrder(txtPasswordnew0, txtPasswordnew1);
    setTabOrder(txtPasswordnew1, Com2[3]);
    setTabOrder(Com2[3], Com2[2]);
    setTabOrder(Com2[2], Command2);
    setTabOrder(Command2, Com2[0]);
    setTabOrder(Com2[0], Command1);
    setTabOrder(Command1, Com2[1]);

    // Escape leaves the panel, or else the dialog, as its "Abbruch" does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this,
            [this] { Com2_Click(Frame2->isVisible() ? 2 : 1); });

    // Form_Load
    const TableLayoutSettings &layoutSettings = context.config.layout;
    const int size = layoutSettings.Schriftgroesse;
    Option1[size >= 0 && size <= 2 ? size : 0]->setChecked(true);
    Text2->setPlainText(layoutSettings.AcrobatPfad.trimmed());
    m_keptPassword = context.codes.ConfigurationPassword();
    // The panel and its error line are hidden once the sub-window has taken
    // the size they need (open()).
    // The sub-window takes the size the layout asks for once the dialog has
    // the workspace's font.
    setMinimumWidth(Twips::toPixels(8400));
}

C06_Setup_cfg *C06_Setup_cfg::open(QMdiArea *area, WindowContext &context)
{
    auto *dialog = new C06_Setup_cfg(context);
    ChildWindow::addFixed(area, dialog);
    dialog->Label1[3]->hide();
    dialog->showPanel(false);
    dialog->Option1[0]->setFocus();
    for (QRadioButton *option : dialog->Option1)
        if (option->isChecked())
            option->setFocus();
    return dialog;
}

void C06_Setup_cfg::showPanel(bool shown)
{
    // The panel keeps its room, so the dialog does not change its size.
    QSizePolicy keep = Frame2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame2->setSizePolicy(keep);
    Frame2->setVisible(shown);
    if (shown)
        txtPasswordold->setFocus();
}

void C06_Setup_cfg::Com1_Click(int index)
{
    Text2->setPlainText(quoted(index == 0 ? AcrobatDefault : AlternativeDefault));
}

void C06_Setup_cfg::Com2_Click(int index)
{
    switch (index) {
    case 0: // "Neues Kennwort"
        showPanel(true);
        break;
    case 1: // "Abbruch": leave, nothing written
        m_context.codes.ConfigurationPassword() = m_keptPassword;
        leave();
        break;
    case 2: // the panel's "Abbruch"
        Label1[3]->hide();
        showPanel(false);
        Com2[0]->setFocus();
        break;
    case 3: { // the panel's "OK"
        Label1[3]->hide();
        const PasswordChange::Result result = PasswordChange::apply(
            m_context.codes.ConfigurationPassword(), txtPasswordold->text(),
            txtPasswordnew0->text(), txtPasswordnew1->text(), passwordTexts(m_context.texts));
        if (result.clearOld)
            txtPasswordold->clear();
        txtPasswordnew0->clear();
        txtPasswordnew1->clear();
        if (result.changed) {
            showPanel(false);
            Command1->setFocus();
        } else {
            Label1[3]->setText(result.errorLine);
            Label1[3]->show();
            (result.clearOld ? txtPasswordold : txtPasswordnew0)->setFocus();
        }
        break;
    }
    default:
        break;
    }
}

void C06_Setup_cfg::Command1_Click()
{
    WindowContext &ctx = m_context;
    TableLayoutSettings &layoutSettings = ctx.config.layout;
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            layoutSettings.Schriftgroesse = qint16(i);
    layoutSettings.AcrobatPfad = Text2->toPlainText().trimmed();
    reportSettingsWrite(WriteTableLayout(layoutSettings, ctx.paths.DataPath), ctx.texts,
                        ctx.messages);
    WriteAccessCodes(ctx.codes, ctx.paths.DataPath, ctx.messages);
    leave();
}

void C06_Setup_cfg::leave()
{
    WindowHost &host = m_context.host;
    ChildWindow::close(this);
    host.openWindow(EditorChain::StartMenu);
}
