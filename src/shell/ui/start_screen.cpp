/*
 * Shows the start screen at fixed twip positions over a painted gradient, with a notice, two
 * language flags, a start button and a STOP button. A flag stores the language in the
 * configuration and relabels the screen from the German or English texts kept here. The start
 * button runs StartupLoader with the pressed language and then either ends the program or goes on
 * to the login window. STOP closes the screen, sets StopRequested and asks the host to close the
 * program.
 */
#include "shell/ui/start_screen.h"

#include "calcconfig/config_state.h"
#include "kit/child_window.h"
#include "kit/window_host.h"
#include "kit/window_mnemonics.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/startup_loader.h"
#include "shell/startup_store_steps.h"
#include "shell/ui/flag_pictures.h"
#include "shell/ui/qt_translations.h"
#include "store/twips.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Converts each value by itself. At 96 dpi a pixel is 15 twips, so (120, 2760, 1815, 1455) becomes
// (8, 184, 121, 97).
QRect twipsRect(int left, int top, int width, int height)
{
    return {Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width),
            Twips::toPixels(height)};
}

// The notice box reports clicks and double-clicks to the window.
class NoticeBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Both callbacks may stay empty; the box then behaves like a plain text box.
    std::function<void()> clicked;
    std::function<void()> doubleClicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The base class handles the press first, so that placing the cursor and selecting text
        // still work when the callback resizes the box.
        QPlainTextEdit::mousePressEvent(event);
        if (clicked)
            clicked();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Qt sends an ordinary press before the double-click, so clicked has already run once when
        // doubleClicked is called.
        QPlainTextEdit::mouseDoubleClickEvent(event);
        if (doubleClicked)
            doubleClicked();
    }
};

const QString kNoticeGerman =
    QStringLiteral("Willkommen in der Konfiguration der Formteilkalkulation.\r\n\r\n"
                   "Hier richten Sie die Grundlagen der Kalkulation ein: Datenordner, "
                   "Grundkonfiguration, Stammdaten, Maschinenstundensätze, Dialogtexte und "
                   "Benutzerkonten.\r\n\r\n"
                   "Wählen Sie die Dialogsprache mit der Flagge und drücken Sie dann auf die "
                   "Startschaltfläche.");

const QString kNoticeEnglish =
    QStringLiteral("Welcome to the configuration of the moulded part calculation.\r\n\r\n"
                   "Here you set up the basis of the calculation: data folders, basic "
                   "configuration, master data, machine hour rates, dialog texts and user "
                   "accounts.\r\n\r\n"
                   "Choose the dialog language by its flag, then press the start button.");

} // namespace

StartScreen::StartScreen(ShellContext &context)
    : m_context(context)
{
    setObjectName(QStringLiteral("StartScreen"));
    setWindowTitle(QStringLiteral("VARENO®/ZUNTAR-FT Config"));
    setFixedSize(Twips::toPixels(9000), Twips::toPixels(5235));

    const QSize flagSize = twipsRect(0, 0, 1200, 720).size();
    Option1 = new QToolButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setIcon(GermanFlag(flagSize));
    Option2 = new QToolButton(this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setIcon(BritishFlag(flagSize));
    // A button group is exclusive by default: pressing one flag releases the other.
    // pressedLanguage relies on this and asks only Option2.
    auto *languages = new QButtonGroup(this);
    for (QToolButton *b : {Option1, Option2}) {
        b->setCheckable(true);
        b->setIconSize(flagSize);
        b->setAutoRaise(true);
        languages->addButton(b);
    }
    // Each flag is named in its own language, whichever is chosen.
    Option1->setToolTip(QStringLiteral("Deutsch"));
    Option2->setToolTip(QStringLiteral("English"));
    Option1->setAccessibleName(QStringLiteral("Deutsch"));
    Option2->setAccessibleName(QStringLiteral("English"));
    Option1->setGeometry(twipsRect(2400, 2760, 1440, 960));
    Option2->setGeometry(twipsRect(4000, 2760, 1440, 960));
    // clicked comes from the user and not from setChecked, which is why Form_Load calls the
    // language method itself after checking a flag.
    connect(Option1, &QToolButton::clicked, this, [this] {
        m_context.config.folder.Dialogsprache = QStringLiteral(".GER");
        Dialog_Deutsch();
    });
    connect(Option2, &QToolButton::clicked, this, [this] {
        m_context.config.folder.Dialogsprache = QStringLiteral(".ENG");
        Dialog_English();
    });

    auto *notice = new NoticeBox(this);
    notice->clicked = [this] { Text1_Click(); };
    notice->doubleClicked = [this] { Text1_DblClick(); };
    Text1 = notice;
    Text1->setObjectName(QStringLiteral("Text1"));
    // Read-only concerns the user alone; setPlainText still puts the notices and the loading
    // progress into the box.
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setGeometry(twipsRect(120, 2760, 1815, 1455));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("© VARENO / ZUNTAR-FT. Alle Rechte vorbehalten - all rights "
                                   "reserved.\nNutzung nur mit gültiger Lizenz - use under "
                                   "licence only."));
    Label1->setGeometry(twipsRect(120, 4440, 8760, 600));
    Label1->setWordWrap(true);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(2400, 3840, 3000, 540));

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(6120, 2760, 2640, 600));
    connect(Command1, &QPushButton::clicked, this, &StartScreen::Command1_Click);
    ChildWindow::setDefaultButton(this, Command1);
    // The keyboard starts on the start button.
    setFocusProxy(Command1);

    Command2 = new QPushButton(QStringLiteral("STOP"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(6120, 3480, 2640, 600));
    connect(Command2, &QPushButton::clicked, this, &StartScreen::Command2_Click);

    for (QLabel *label : {Label1, Label2})
        label->setStyleSheet(QStringLiteral("color: white;"));

    // Comes last because it writes to the flags, the notice, the start button and the version
    // label, which must all exist by then.
    Form_Load();
}

void StartScreen::Form_Load()
{
    ShellContext &ctx = m_context;
    // The stored state has to be loaded before the language is read from it. Any language that
    // does not count as English selects the German flag and texts.
    LoadStartScreenState(ctx.program, ctx.config.folder);
    if (StartLanguageOf(ctx.config.folder.Dialogsprache) == StartLanguage::English) {
        Option2->setChecked(true);
        Dialog_English();
    } else {
        Option1->setChecked(true);
        Dialog_Deutsch();
    }
    Label2->setText(VersionLine(ctx.program.VersionText));
}

void StartScreen::Dialog_Deutsch()
{
    QtTranslations::follow(QStringLiteral(".GER"));
    Text1->setPlainText(kNoticeGerman);
    Text1->setAccessibleName(QStringLiteral("Hinweis"));
    Command1->setText(QStringLiteral("Programm starten"));
    // Assigned again after each change of language, since the letters depend on the caption just
    // set.
    WindowMnemonics::assign(this);
}

void StartScreen::Dialog_English()
{
    QtTranslations::follow(QStringLiteral(".ENG"));
    Text1->setPlainText(kNoticeEnglish);
    Text1->setAccessibleName(QStringLiteral("Notice"));
    Command1->setText(QStringLiteral("Start program"));
    WindowMnemonics::assign(this);
}

StartLanguage StartScreen::pressedLanguage() const
{
    return Option2->isChecked() ? StartLanguage::English : StartLanguage::German;
}

void StartScreen::Command1_Click()
{
    // Hidden buttons cannot be pressed a second time while the loader works. The loader runs
    // inside this handler, so repaint draws the change at once instead of waiting for the event
    // loop.
    Command1->hide();
    Command2->hide();
    repaint();

    ShellContext &ctx = m_context;
    StartupLoader loader{ctx.program, ctx.config.folder, ctx.messages};
    // The loader gets its steps before run. It is local to this method, so the progress callback
    // cannot outlive the window it captures.
    BindStartupSteps(loader, ctx.config, ctx.users, ctx.codes);
    loader.showProgress = [this](const QString &text) {
        Text1->setPlainText(text);
        // Drawn immediately for the same reason; an ordinary update would show up only after
        // loading has finished.
        Text1->repaint();
    };
    // When loading is stopped, the buttons stay hidden and endProgram is called directly, without
    // the question that closeProgram would lead to.
    if (loader.run(pressedLanguage()) == StartupLoader::Result::Stopped) {
        ctx.host.endProgram();
        return;
    }
    // ctx refers to the shared context and not to this window, so it can still be used after the
    // close.
    ChildWindow::close(this);
    ctx.host.openWindow(WindowCode::Login);
}

void StartScreen::Command2_Click()
{
    ShellContext &ctx = m_context;
    // The order matters. The main window reads StopRequested when its closing question is declined
    // and then opens the start screen again; a screen still open would only be activated.
    ChildWindow::close(this);
    ctx.program.StopRequested = true;
    ctx.host.closeProgram();
}

void StartScreen::Text1_Click()
{
    Text1->setGeometry(twipsRect(0, 0, 8500, 4500));
    // The flags and buttons were created after the box and lie above it, so without raise they
    // would show through the enlarged notice.
    Text1->raise();
}

void StartScreen::Text1_DblClick()
{
    // A double-click first enlarges the box through its opening press and then ends here, so it
    // leaves the box small whatever size it had before.
    Text1->setGeometry(twipsRect(120, 2640, 1815, 1455));
}

void StartScreen::paintEvent(QPaintEvent *)
{
    // The background picture: a calm gradient with the product name.
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, QColor(0x1F, 0x3A, 0x60));
    gradient.setColorAt(1.0, QColor(0x0B, 0x16, 0x28));
    p.fillRect(rect(), gradient);
    p.setPen(Qt::white);
    QFont title = font();
    // The factor works on the size in points, so the window's font must be set in points: 8 gives
    // 19.2 for the title and 11.2 for the subtitle.
    title.setPointSizeF(title.pointSizeF() * 2.4);
    title.setBold(true);
    p.setFont(title);
    p.drawText(twipsRect(120, 360, 8760, 900), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("VARENO® / ZUNTAR-FT"));
    // Starts from the window's font again and not from title, so the subtitle is neither bold nor
    // scaled twice.
    QFont subtitle = font();
    subtitle.setPointSizeF(subtitle.pointSizeF() * 1.4);
    p.setFont(subtitle);
    p.setPen(QColor(0xC0, 0xC0, 0xFF).lighter(110));
    p.drawText(twipsRect(120, 1260, 8760, 600), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Global Config"));
}
