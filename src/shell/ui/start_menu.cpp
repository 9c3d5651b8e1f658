/*
 * Lays out the start menu once in the constructor and fills it in Form_Load_neu, which runs again
 * after a choice of folder or language so that captions, lists and the status grid follow the new
 * settings. The choices themselves are carried out by ChooseDataFolder and ChooseLanguage, after
 * which the host renews the menu captions. "END", "Menu" and "Start" all close the window;
 * m_endMarker tells closeEvent whether to ask about ending the program or just to unlock the
 * menus. m_loading keeps the two choice handlers idle while the lists are being filled.
 */
#include "shell/ui/start_menu.h"

#include "calcconfig/config_state.h"
#include "grid/cell_type.h"
#include "grid/grid_model.h"
#include "kit/child_window.h"
#include "kit/grid_view.h"
#include "kit/window_host.h"
#include "kit/window_mnemonics.h"
#include "kit/wrapping_button.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/shell_steps.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"
#include "store/vb_colour.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "Start" opens the first editor of the configuration chain.
const QString FirstEditor = QStringLiteral("C100");

// The number holds blue in its high byte and red in its low one, while the style sheet wants
// #rrggbb: 0x008080FF becomes #ff8080, a light red.
QString buttonStyle(quint32 bgr)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; "
                          "padding: 4px 12px; } QPushButton:pressed { border-width: 2px; }")
        .arg(VbColour::toColor(bgr).name());
}

} // namespace

StartMenu::StartMenu(ShellContext &context)
    : m_context(context)
{
    setObjectName(QStringLiteral("StartMenue"));
    // A twip is 1/1440 inch, so at 96 dpi this is 616 by 402 pixels. Form_Load_neu may widen the
    // window later.
    setFixedSize(Twips::toPixels(9240), Twips::toPixels(6030));
    // Without this the widget would not paint the Window colour set in the palette below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VbColour::toColor(0x00FFC0C0));
    setPalette(pal);
    QFont bold = font();
    bold.setPointSize(12);
    bold.setBold(true);
    // The child widgets inherit this font, which is why the grid gets one of its own further down.
    setFont(bold);

    for (int i = 0; i < 3; ++i) {
        Com1[i] = new WrappingButton(this);
        Com1[i]->setObjectName(QStringLiteral("Com1_%1").arg(i));
        // Greyed until the window catalogue binds the dialog the button opens.
        Com1[i]->setEnabled(false);
    }
    Panel3D1_language = new QLabel(this);
    Panel3D1_folder = new QLabel(this);
    for (int i = 0; i < 2; ++i) {
        Combo2[i] = new QComboBox(this);
        Combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        // The closed list takes the room the window has; the open list shows
        // its entries whole.
        Combo2[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo2[i]->setMinimumContentsLength(6);
    }
    // activated comes only from a choice by the user, not from setCurrentIndex. It also comes when
    // the current entry is chosen again, so the handlers run then too.
    connect(Combo2[0], &QComboBox::activated, this, &StartMenu::chooseFolder);
    connect(Combo2[1], &QComboBox::activated, this, &StartMenu::chooseLanguage);

    grid1 = new GridView(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setRowHeadersVisible(false);
    grid1->setColumnHeadersVisible(false);
    grid1->setFixedHeight(Twips::toPixels(2520));
    // The grid keeps the small font of its own, so that all ten rows show.
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPointSize(8);
    gridFont.setBold(true);
    grid1->gridModel()->setDefaultFont(gridFont);
    grid1->setFocusPolicy(Qt::NoFocus);
    grid1->setSelectionMode(QAbstractItemView::NoSelection);

    ShellContext &ctx = m_context;
    // Index 0 is the page of the start menu and index 1 the contents. Both are worked out once
    // here and copied into the click handlers, so a later choice of folder does not change them.
    const std::array<QString, 2> helpPages = {StartMenuHelpPage(ctx.program),
                                              HelpIndexPage(ctx.program)};
    const std::array<QStyle::StandardPixmap, 2> helpIcons = {QStyle::SP_DialogHelpButton,
                                                             QStyle::SP_FileDialogContentsView};
    for (int i = 0; i < 2; ++i) {
        Command2[i] = new QToolButton(this);
        Command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        Command2[i]->setIcon(style()->standardIcon(helpIcons[i]));
        Command2[i]->setIconSize(QSize(28, 28));
        connect(Command2[i], &QToolButton::clicked, this,
                [this, page = helpPages[i]] { m_context.host.showHelp(page); });
    }

    const std::array<QString, 3> exits = {QStringLiteral("END"), QStringLiteral("Menu"),
                                          QStringLiteral("Start")};
    const std::array<quint32, 3> exitColours = {0x008080FF, 0x00C0E0FF, 0x00C0FFC0};
    for (int i = 0; i < 3; ++i) {
        Com0[i] = new QPushButton(exits[i], this);
        Com0[i]->setObjectName(QStringLiteral("Com0_%1").arg(i));
        Com0[i]->setStyleSheet(buttonStyle(exitColours[i]));
        Com0[i]->setMinimumHeight(Twips::toPixels(480));
        connect(Com0[i], &QPushButton::clicked, this, [this, i] { Com0_Click(i); });
    }
    // "Start" leads to the first editor of the chain; greyed while it has no window.
    Com0[2]->setEnabled(m_context.host.canOpen(FirstEditor));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Com1[0]);
    auto *choices = new QGridLayout;
    choices->addWidget(Panel3D1_language, 0, 0);
    choices->addWidget(Combo2[1], 0, 1);
    choices->addWidget(Com1[2], 0, 2);
    // The folder list has the whole width beside its label, for long firm
    // names; the folder key stands below it.
    choices->addWidget(Panel3D1_folder, 1, 0);
    // The list spans columns 1 and 2. Column 1 alone stretches, so spare width goes to the lists
    // while the two buttons in column 2 keep their fixed width.
    choices->addWidget(Combo2[0], 1, 1, 1, 2);
    choices->addWidget(Com1[1], 2, 2);
    choices->setColumnStretch(1, 1);
    for (WrappingButton *b : {Com1[1], Com1[2]})
        b->setFixedWidth(Twips::toPixels(3300));
    layout->addLayout(choices);
    layout->addWidget(grid1);
    layout->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Command2[1]);
    bottom->addWidget(Command2[0]);
    bottom->addStretch();
    for (QPushButton *b : Com0)
        bottom->addWidget(b);
    layout->addLayout(bottom);

    // The keyboard walks the window in reading order.
    const QList<QWidget *> order{Com1[0],     Combo2[1],   Com1[2], Combo2[0], Com1[1],
                                 Command2[1], Command2[0], Com0[0], Com0[1],   Com0[2]};
    // Each call places the second widget directly after the first, so the pairs have to be linked
    // from front to back.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Form_Load
    ctx.program.ActiveFormName = QStringLiteral("StartMenue");
    // Filling comes before the menu captions because it may correct the folder number in the
    // configuration they are made from. setMenuCaptions also queues the pass that fits the letters
    // of open windows to the menus; the assignment in Form_Load_neu does not know the menu
    // letters.
    Form_Load_neu();
    ctx.host.setMenuCaptions();
}

// Can be called repeatedly: lists are cleared before they are filled, and every text is set anew
// from the current configuration.
void StartMenu::Form_Load_neu()
{
    m_loading = true;
    ShellContext &ctx = m_context;
    const auto c01 = [&ctx](int entry) { return ctx.texts.text(QStringLiteral("C01"), entry); };

    setWindowTitle(QStringLiteral("C01 | ") + c01(1));
    Com1[0]->setCaption(c01(6));
    Com1[1]->setCaption(ctx.texts.text(QStringLiteral("C00"), 7) + QStringLiteral(" Firm01-xx ") +
                        c01(10));
    Com1[2]->setCaption(c01(11));
    Panel3D1_language->setText(c01(8));
    Panel3D1_folder->setText(c01(2));
    Panel3D1_language->setBuddy(Combo2[1]);
    Panel3D1_folder->setBuddy(Combo2[0]);

    Combo2[1]->clear();
    // The order is fixed, since chooseLanguage receives the position: 0 is German, 1 English. Any
    // language setting other than ".ENG" leaves German selected.
    Combo2[1]->addItems({c01(14), c01(15)});
    Combo2[1]->setCurrentIndex(0);
    if (ctx.config.folder.Dialogsprache == QLatin1String(".ENG"))
        Combo2[1]->setCurrentIndex(1);

    Combo2[0]->clear();
    Combo2[0]->addItems(FolderListEntries(ctx.texts, ctx.config.folder));
    // The folder number counts from 1 and the list from 0. An unset number 0 is changed to 2 in
    // the configuration itself, which selects the second entry, index 1.
    if (ctx.config.folder.Firmenordner == 0)
        ctx.config.folder.Firmenordner = 2;
    Combo2[0]->setCurrentIndex(ctx.config.folder.Firmenordner - 1);
    for (QComboBox *list : Combo2) {
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
        // The closed list shows the whole name of any entry beside its arrow.
        int longest = 0;
        for (int i = 0; i < list->count(); ++i)
            longest = qMax(longest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        // This minimum enters the layout's minimum width, so both lists must be measured before
        // the window's width is checked below.
        list->setMinimumWidth(longest + 34);
    }
    // A name longer than the window's width widens the window.
    if (QLayout *lay = layout()) {
        // The window only grows: from 616 pixels a need of 700 makes it 700, and a later need of
        // 650 leaves it there.
        const int need = lay->totalMinimumSize().width();
        if (need > width())
            setFixedWidth(need);
    }
    for (QComboBox *list : Combo2) {
        // The closed list may be too narrow for a long folder name.
        list->setToolTip(list->currentText());
        list->setAccessibleName(list == Combo2[0] ? Panel3D1_folder->text()
                                                  : Panel3D1_language->text());
    }
    const std::array<QString, 2> helpTips = {
        MessageTexts::text(ctx.texts, MessageTexts::StartMenuHelp),
        MessageTexts::text(ctx.texts, MessageTexts::HelpContents)};
    for (int i = 0; i < 2; ++i) {
        Command2[i]->setToolTip(helpTips[i]);
        Command2[i]->setAccessibleName(helpTips[i]);
    }

    Grid1_Init();
    // Runs after all captions are set, because the letters are chosen from the new texts.
    WindowMnemonics::assign(this);
    m_loading = false;
}

void StartMenu::Grid1_Init()
{
    ShellContext &ctx = m_context;
    GridModel *model = grid1->gridModel();
    // Cells count from 1. Row 1 holds the headings, which leaves nine rows for the status: entry 0
    // goes to row 2 and entry 8 to row 10.
    const int rows = 10;
    model->setSize(rows, 3);
    const CellRange all{1, 1, rows, 3};
    model->clearValues(all);
    // The whole grid becomes text first, then column 3 from row 2 down becomes check boxes; in the
    // opposite order the boxes would be overwritten. The lock keeps the user from changing them,
    // as they only show a state.
    model->setCellType(all, CellType::staticText());
    model->setCellType(CellRange::column(3, 2, rows), CellType::checkBox());
    model->setLocked(all, true);
    model->setBackground(all, VbColour::toColor(0x00C0E0FF));
    model->setForeground(all, Qt::black);
    model->setAlignment(CellRange::column(3, 1, rows), Qt::AlignCenter);

    model->setText(1, 2, ctx.texts.text(QStringLiteral("C01"), 3));
    model->setText(1, 3, ctx.texts.text(QStringLiteral("C01"), 4));
    model->setForeground(CellRange::row(1, 2, 3), VbColour::toColor(0x00FF0000));
    model->setAlignment(CellRange::row(1, 2, 3), Qt::AlignCenter);

    const QList<StatusRow> status = StartMenuStatusRows(ctx);
    for (int i = 0; i < status.size(); ++i) {
        const int row = i + 2;
        const StatusRow &s = status[i];
        model->setText(row, 2, s.text);
        // The three optional values leave the cell as prepared above when they are unset. The row
        // colour is applied before the box colour, since it covers column 3 as well.
        if (s.checked)
            model->setChecked(row, 3, *s.checked);
        if (s.rowBackground)
            model->setBackground(CellRange::row(row, 1, 3), *s.rowBackground);
        if (s.boxBackground)
            model->setBackground(row, 3, *s.boxBackground);
    }
    grid1->fitRowHeight();
    // Whole-number division: at 96 dpi the 2520 twips are 168 pixels, which gives 16 for each of
    // the ten rows and leaves 8 over.
    grid1->setUniformRowHeight(grid1->height() / rows);
    grid1->setColumnShares(50, {0.05, 0.80, 0.15});
}

// entry is the position in the list, and a negative one means no selection. The folder must be
// changed first, because the window title, this window and the menus are then renewed from the
// resulting state.
void StartMenu::chooseFolder(int entry)
{
    if (m_loading || entry < 0)
        return;
    ShellContext &ctx = m_context;
    ChooseDataFolder(ctx, entry);
    ctx.host.refreshCaption();
    Form_Load_neu();
    ctx.host.setMenuCaptions();
}

// setMenuCaptions also switches Qt's own texts to the new language, so it must follow
// ChooseLanguage.
void StartMenu::chooseLanguage(int entry)
{
    if (m_loading || entry < 0)
        return;
    ChooseLanguage(m_context, entry);
    Form_Load_neu();
    m_context.host.setMenuCaptions();
}

void StartMenu::Com0_Click(int index)
{
    switch (index) {
    case 0:
        // Has to be set before closing, as closeEvent reads it to tell "END" from the other ways
        // out.
        m_endMarker = true;
        closeWindow();
        break;
    case 1:
        closeWindow();
        break;
    case 2: {
        // Taken before the close, so that nothing of this window is read once it may be gone.
        // Closing first also means that the menus are unlocked and ActiveFormName is cleared
        // before the editor opens.
        WindowHost &host = m_context.host;
        closeWindow();
        // The first editor of the configuration chain, when it is there.
        host.openWindow(FirstEditor);
        break;
    }
    default:
        break;
    }
}

void StartMenu::closeWindow()
{
    ChildWindow::close(this);
}

void StartMenu::closeEvent(QCloseEvent *event)
{
    ShellContext &ctx = m_context;
    ctx.program.ActiveFormName.clear();
    if (m_endMarker) {
        const QString title = ctx.texts.text(QStringLiteral("C01"), 12);
        const QString question = ctx.texts.text(QStringLiteral("C01"), 13);
        // Only a No keeps the window open. The marker and the form name are then put back, so that
        // a later close by another way is not taken for "END".
        if (ctx.messages.ask(question, title, MessagePort::Icon::Question,
                             MessagePort::Answer::Yes) == MessagePort::Answer::No) {
            m_endMarker = false;
            ctx.program.ActiveFormName = QStringLiteral("StartMenue");
            event->ignore();
            return;
        }
        event->accept();
        ctx.host.endProgram();
        return;
    }
    event->accept();
    // A repeated close event must not unlock the menus again, since they may have been locked anew
    // in the meantime. The "END" path returns earlier and leaves the lock as it is.
    if (!m_unloaded) {
        m_unloaded = true;
        ctx.host.lockMenus(false);
    }
}

void StartMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column widths are shares of the grid's width (5, 80 and 15 %), so they are worked out
    // again at each new size.
    grid1->setColumnShares(50, {0.05, 0.80, 0.15});
}
