/*
 * Builds the login window in code and handles both ways of leaving it. The constructor creates and
 * lays out the widgets, then Form_Load fills them with the texts of the dialog language. An
 * accepted password completes the login, sets the journal's user and replaces this window with the
 * start menu; a refused one returns to the password field. Cancelling ends the program. The
 * ShellContext is held by reference and must outlive the window.
 */
#include "shell/ui/login_window.h"

#include "calcconfig/config_state.h"
#include "calcconfig/language_paths.h"
#include "kit/child_window.h"
#include "kit/message_box_port.h"
#include "kit/window_host.h"
#include "kit/window_mnemonics.h"
#include "masterdata/journal_context.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/shell_steps.h"
#include "shell/startup_loader.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/twips.h"
#include "store/user_settings_file.h"
#include "store/vb_colour.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

LoginWindow::LoginWindow(ShellContext &context)
    : m_context(context)
{
    setObjectName(QStringLiteral("Programmanmeldung"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    setFixedSize(Twips::toPixels(9345), Twips::toPixels(4815));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Visual Basic colours hold blue, green and red from the higher byte to the lower, so
    // 0x008080FF is red 255, green 128, blue 128.
    pal.setColor(QPalette::Window, VbColour::toColor(0x008080FF));
    setPalette(pal);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // The read-only fields take no focus, which leaves the Tab key to the password field and the
    // buttons.
    Text1->setFocusPolicy(Qt::NoFocus);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Text3 = new QPlainTextEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setFrameShape(QFrame::NoFrame);
    // A long data root path breaks anywhere rather than scrolling sideways.
    Text3->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Text3->setFocusPolicy(Qt::NoFocus);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Text3);

    for (QLabel *&label : lblLabels)
        label = new QLabel(this);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setReadOnly(true);
    txtUserName->setFocusPolicy(Qt::NoFocus);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblLabels[0]->setBuddy(txtUserName);
    // Lets a mnemonic in the label's text move the focus to the password field.
    lblLabels[1]->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &LoginWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LoginWindow::cmdCancel_Click);
    // This window is not a QDialog, so the default button does not react to Enter in the field by
    // itself; the field has to call the handler.
    connect(txtPassword, &QLineEdit::returnPressed, this, &LoginWindow::cmdOK_Click);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape counts only while the focus is inside this window, so pressing it in another child
    // window does not end the program.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &LoginWindow::cmdCancel_Click);

    auto *inputs = new QGridLayout;
    inputs->addWidget(lblLabels[0], 0, 0);
    inputs->addWidget(txtUserName, 0, 1);
    inputs->addWidget(lblLabels[1], 1, 0);
    inputs->addWidget(txtPassword, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    inputs->addLayout(buttons, 2, 0, 1, 2);
    inputs->setRowStretch(3, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(inputs, 3);
    left->addWidget(Text1, 2);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(Frame1, 2);

    // Has to come last, because it writes into the widgets created above.
    Form_Load();
}

void LoginWindow::Form_Load()
{
    ShellContext &ctx = m_context;
    // Comes before the first text is fetched, so the captions below follow the language paths set
    // here.
    SetLanguagePaths(ctx.program, ctx.config, ctx.texts);
    ctx.host.setMenuCaptions();
    // The clock is read only now, so the time shown for the dialog step includes the language and
    // menu work above.
    Text1->setPlainText(
        StartupLoader::finishDialogStep(ctx.program, StartupLoader::secondsSinceMidnight()));
    setWindowTitle(ctx.texts.text(QStringLiteral("C00"), 3) +
                   QStringLiteral(" VARENO®/ZUNTAR-FT-Config"));
    txtUserName->setText(LoggedOnUserName().left(255));
    lblLabels[0]->setText(ctx.texts.text(QStringLiteral("C00"), 1));
    lblLabels[1]->setText(ctx.texts.text(QStringLiteral("C00"), 2));
    cmdCancel->setText(ctx.texts.text(QStringLiteral("C00"), 4));
    // Runs once the label and button texts are final, since later changes would overwrite the
    // marks.
    WindowMnemonics::assign(this);
    PfadInfo();
}

void LoginWindow::PfadInfo()
{
    const ShellContext &ctx = m_context;
    Frame1->setTitle(PfadInfoCaption(ctx.texts));
    Text3->setPlainText(PfadInfoText(ctx.program.DataPath, ctx.texts));
}

void LoginWindow::focusPassword()
{
    txtPassword->setFocus();
    // With the old entry selected, the next key typed replaces it.
    txtPassword->selectAll();
}

void LoginWindow::cmdOK_Click()
{
    ShellContext &ctx = m_context;
    if (!ctx.codes.acceptsPassword(txtPassword->text())) {
        Beep();
        ctx.messages.tell(ctx.texts.text(QStringLiteral("C00"), 5),
                          ctx.texts.text(QStringLiteral("C00"), 6), MessagePort::Icon::None);
        focusPassword();
        // Leaves before anything of the folder is loaded; the window stays open and the number of
        // tries is not limited here.
        return;
    }
    // Must be done before the start menu opens, which then finds the folder active and the texts
    // read.
    CompleteLogin(ctx);
    // Every change from now on is journalled under the name signed in with
    // (the login offers the system's user name, which may be changed).
    JournalContext signedIn = JournalContext::current();
    // Only the user is replaced in the copy; the other values of the current journal context carry
    // over.
    signedIn.user = txtUserName->text().trimmed();
    JournalContext::setCurrent(signedIn);
    ctx.host.refreshCaption();
    closeWindow();
    ctx.host.openWindow(WindowCode::StartMenu);
}

void LoginWindow::cmdCancel_Click()
{
    // Fetched before closing, so the last call does not have to read a member of a window that may
    // be gone.
    WindowHost &host = m_context.host;
    closeWindow();
    host.endProgram();
}

void LoginWindow::closeWindow()
{
    // The password is not kept in a window that is no longer used.
    txtPassword->clear();
    // Inside the MDI area the surrounding frame has to be closed with its content; a window
    // without a frame is only hidden.
    if (QMdiSubWindow *child = ChildWindow::frameOf(this))
        child->close();
    else
        hide();
}
