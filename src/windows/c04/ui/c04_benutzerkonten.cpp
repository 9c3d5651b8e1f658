#include "windows/c04/ui/c04_benutzerkonten.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/window_chain.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/scramble_text.h"
#include "store/twips.h"
#include "store/user_store.h"
#include "windows/c04/c04_print.h"
#include "windows/c04/user_list_grid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString NoticeTitle = u"VARENO-Hinweis"_s;

// The characters of a refusal, one blank between them so each stands alone.
QString spaced(const QString &characters)
{
    QStringList list;
    for (const QChar c : characters)
        list.append(QString(c));
    return list.join(u' ');
}

// A caption from the dialog texts, which carry no mnemonics, opened with Alt
// and its first letter.
QString withMnemonic(const QString &caption)
{
    QString text = caption;
    text.replace(u'&', u"&&"_s);
    return text.isEmpty() ? text : u'&' + text;
}

} // namespace

C04_Benutzerkonten::C04_Benutzerkonten(WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(u"C04_Benutzerkonten"_s);
    Toolbar1 = new EditorToolbar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setLargePictures(context.config.user.Toolbarsize30 == 1);
    connect(Toolbar1, &EditorToolbar::buttonClicked, this, &C04_Benutzerkonten::handleKey);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    grid1 = new GridView(Frame1);
    grid1->setObjectName(u"grid1"_s);
    grid1->setRowHeadersVisible(true);
    // The columns take their shares of the grid's width whenever it changes.
    grid1->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(Frame1);
        Label1[i]->setObjectName(u"Label1_%1"_s.arg(i));
    }
    Label1[0]->setWordWrap(true);
    Label1[0]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Check1 = new QCheckBox(Frame1);
    Check1->setObjectName(u"Check1"_s);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(u"Combo1"_s);
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(u"Text2"_s);
    Label1[2]->setBuddy(Combo1);
    Label1[1]->setBuddy(Text2);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(u"Frame2"_s);
    Frame2->setEnabled(false);
    Check2 = new QCheckBox(Frame2);
    Check2->setObjectName(u"Check2"_s);
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(u"Frame3"_s);
    for (int i = 1; i <= 2; ++i) {
        Check3[i] = new QCheckBox(Frame3);
        Check3[i]->setObjectName(u"Check3_%1"_s.arg(i));
    }

    auto *inner = new QGridLayout(Frame1);
    inner->addWidget(grid1, 0, 0, 1, 3);
    inner->addWidget(Label1[0], 1, 0, 1, 3);
    inner->addWidget(Check1, 2, 0, 1, 3);
    inner->addWidget(Label1[2], 3, 0);
    inner->addWidget(Combo1, 3, 1);
    inner->addWidget(Label1[1], 4, 0);
    inner->addWidget(Text2, 4, 1);
    inner->setColumnStretch(2, 1);
    inner->setRowStretch(0, 1);
    auto *frame2 = new QVBoxLayout(Frame2);
    frame2->addWidget(Check2);
    auto *frame3 = new QHBoxLayout(Frame3);
    frame3->addWidget(Check3[1], 1);
    frame3->addWidget(Check3[2], 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Toolbar1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(Twips::toPixels(125), 0, Twips::toPixels(125), Twips::toPixels(60));
    body->addWidget(Frame1, 1);
    body->addWidget(Frame2);
    body->addWidget(Frame3);
    layout->addLayout(body, 1);
    setTabOrder(grid1, Check1);
    setTabOrder(Check1, Combo1);
    setTabOrder(Combo1, Text2);
    setTabOrder(Text2, Check3[1]);
    setTabOrder(Check3[1], Check3[2]);

    connect(grid1, &GridView::textChanged, this, &C04_Benutzerkonten::cellEdited);
    connect(grid1, &GridView::checkBoxClicked, this, &C04_Benutzerkonten::boxClicked);
    connect(Combo1, &QComboBox::activated, this, &C04_Benutzerkonten::countChosen);
    connect(Check1, &QCheckBox::clicked, this, &C04_Benutzerkonten::managementClicked);
    connect(Text2, &QLineEdit::editingFinished, this, &C04_Benutzerkonten::installationTextEdited);
    for (int i = 1; i <= 2; ++i) {
        connect(Check3[i], &QCheckBox::clicked, this,
                [this, i](bool on) { m_context.users.AccountOption[std::size_t(i)] = on ? 1 : 0; });
    }

    // Form_Load
    m_loading = true;
    UserStore &users = m_context.users;
    setTexts();
    Text2->setText(users.InstallationText);
    for (int n = 1; n <= UserStore::MaxAccounts; ++n)
        Combo1->addItem(QString::number(n));
    if (users.UserCount <= 0)
        users.UserCount = 1;
    if (users.UserCount > UserStore::MaxAccounts)
        users.UserCount = UserStore::MaxAccounts;
    Combo1->setCurrentIndex(users.UserCount - 1);
    Check3[1]->setChecked(users.AccountOption[1] == 1);
    Check3[2]->setChecked(users.AccountOption[2] == 1);
    m_kept = AccountRules::keepAccounts(users);
    toolbarInit();
    Grid1_Init();
    m_loading = false;
}

C04_Benutzerkonten *C04_Benutzerkonten::open(QMdiArea *area, WindowContext &context)
{
    context.host.lockMenus(true);
    auto *window = new C04_Benutzerkonten(context);
    QMdiSubWindow *child = area->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(window->windowTitle());
    child->showMaximized();
    window->grid1->setFocus();
    window->grid1->focusFirstEditableCell();
    return window;
}

void C04_Benutzerkonten::setTexts()
{
    const DialogTexts &texts = m_context.texts;
    const auto c04 = [&texts](int n) { return texts.text(u"C04"_s, n); };
    setWindowTitle(u"C04 | "_s + c04(1));
    Frame1->setTitle(c04(2));
    Label1[0]->setText(c04(4) + u":\n\t"_s +
                       ScrambleAlphabets::alphabet(ScrambleAlphabets::AccountPlain));
    Check1->setText(withMnemonic(c04(19)));
    Label1[2]->setText(MessageTexts::text(texts, MessageTexts::UserCountLabel));
    Label1[1]->setText(withMnemonic(c04(3) + u" VARENO"_s));
    Frame2->setTitle(c04(5));
    Check2->setText(MessageTexts::text(texts, MessageTexts::BinaryProjectFile));
    Frame3->setTitle(c04(7));
    Check3[1]->setText(withMnemonic(u"[x] "_s + c04(8)));
    Check3[2]->setText(withMnemonic(u"[x] "_s + c04(9)));
    grid1->setAccessibleName(c04(2));
    Combo1->setAccessibleName(Label1[2]->text().remove(u'&'));
    Text2->setAccessibleName(c04(3) + u" VARENO"_s);
}

void C04_Benutzerkonten::toolbarInit()
{
    const DialogTexts &texts = m_context.texts;
    const auto c04 = [&texts](int n) { return texts.text(u"C04"_s, n); };
    Toolbar1->clear();
    Toolbar1->addButton(ToolbarKey::Up, u"main"_s, c04(15));
    Toolbar1->addSeparatorButton();
    Toolbar1->addButton(ToolbarKey::DeleteAccount, u"delete"_s, c04(16));
    Toolbar1->addSeparatorButton();
    Toolbar1->addButton(ToolbarKey::UndoDeletions, u"undo"_s, c04(17));
    Toolbar1->addSeparatorButton();
    Toolbar1->addButton(ToolbarKey::Print, u"preview"_s, c04(18));
    Toolbar1->addSeparatorButton();
    Toolbar1->addButton(ToolbarKey::Help, u"help"_s, u"help"_s);
    if (!m_context.host.canPrint())
        Toolbar1->hideButton(ToolbarKey::Print);
    Toolbar1->bindShortcuts(*this);
}

void C04_Benutzerkonten::Grid1_Init()
{
    const int row = grid1->activeRow();
    const int column = grid1->activeColumn();
    grid1->setRedraw(false);
    GridModel *model = grid1->gridModel();
    UserListGrid::fill(*model, m_context.users, m_context.texts,
                       m_context.config.layout.Schriftgroesse);
    Check1->setChecked(m_context.users.userAdministrationActive());
    grid1->fitRowHeight();
    fitColumns();
    if (row >= 1 && column >= 1)
        grid1->setActiveCell(qMin(row, model->rowCount()), column);
    grid1->setRedraw(true);
}

void C04_Benutzerkonten::fitColumns()
{
    const int width = Twips::fromPixels(grid1->width());
    const QList<int> widths = UserListGrid::columnWidthsTwips(width);
    for (int c = 1; c <= widths.size(); ++c)
        grid1->setColumnWidthTwips(c, widths.at(c - 1));
    grid1->fitColumnsToTexts(int(widths.size()));
}

void C04_Benutzerkonten::cellEdited(int row, int column)
{
    if (column < 1 || column > UserListGrid::TextColumns || row < 1 ||
        row > m_context.users.UserCount)
        return;
    UserAccount &account = m_context.users.accounts[std::size_t(row)];
    QString &field = column == UserListGrid::AccountText2Column   ? account.AccountText2
                     : column == UserListGrid::AccountText1Column ? account.AccountText1
                                                                  : account.UserName;
    GridModel *model = grid1->gridModel();
    const QString typed = model->text(row, column);
    const QString refused = AccountRules::refusedAccountCharacters(typed);
    if (!refused.isEmpty()) {
        model->setText(row, column, field);
        showLater(MessageTexts::text(m_context.texts, MessageTexts::AccountCharactersRefused) +
                  u"\n"_s + spaced(refused));
        return;
    }
    if (column == UserListGrid::UserNameColumn) {
        if (const int other = AccountRules::slotWithSameName(m_context.users, row, typed)) {
            model->setText(row, column, field);
            showLater(MessageTexts::text(m_context.texts, MessageTexts::AccountNameTaken)
                          .arg(typed.trimmed(), QString::number(other)));
            return;
        }
    }
    field = typed;
}

void C04_Benutzerkonten::boxClicked(int row, int column)
{
    const int first = UserListGrid::firstBoxColumn(1);
    if (column < first || row < 1 || row > m_context.users.UserCount)
        return;
    const int folder = (column - first) / UserListGrid::BoxesPerFolder + 1;
    const int r = UserListGrid::firstBoxColumn(folder);
    const GridModel *model = grid1->gridModel();
    const int level = AccountRules::levelFromBoxes(
        model->isChecked(row, r), model->isChecked(row, r + 1), model->isChecked(row, r + 2));
    m_context.users.accounts[std::size_t(row)].FolderAccess[std::size_t(folder)] =
        VariantItem::integer(qint16(level));
}

void C04_Benutzerkonten::installationTextEdited()
{
    const QString typed = Text2->text();
    const QString refused = AccountRules::refusedInstallationCharacters(typed);
    if (!refused.isEmpty()) {
        Text2->setText(m_context.users.InstallationText);
        showLater(MessageTexts::text(m_context.texts, MessageTexts::AccountCharactersRefused) +
                  u"\n"_s + spaced(refused));
        return;
    }
    m_context.users.InstallationText = typed;
}

void C04_Benutzerkonten::countChosen(int index)
{
    if (m_loading || index < 0)
        return;
    AccountRules::setUserCount(m_context.users, index + 1);
    Datensichern();
    Grid1_Init();
}

void C04_Benutzerkonten::managementClicked(bool on)
{
    if (m_loading)
        return;
    m_context.users.BenutzerverwaltungAktiv = VariantItem::integer(on ? 1 : 0);
    Datensichern();
    Grid1_Init();
}

void C04_Benutzerkonten::Datensichern()
{
    // An open cell editor's text counts as entered.
    if (grid1->isEditing())
        grid1->setFocus();
    installationTextEdited();
    UserStore &users = m_context.users;
    for (int i = 1; i <= users.UserCount; ++i) {
        UserAccount &a = users.accounts[std::size_t(i)];
        a.AccountText2 = a.AccountText2.trimmed();
        a.AccountText1 = a.AccountText1.trimmed();
        a.UserName = a.UserName.trimmed();
    }
    WriteUserStore(users, m_context.paths.DataPath, m_context.messages);
}

void C04_Benutzerkonten::Del_user()
{
    const int row = grid1->activeRow();
    if (row < 1 || row > m_context.users.UserCount)
        return;
    AccountRules::deleteAccount(m_context.users, row);
    Grid1_Init();
}

void C04_Benutzerkonten::restore_origin()
{
    AccountRules::restoreAccounts(m_context.users, m_kept);
    Grid1_Init();
}

void C04_Benutzerkonten::handleKey(const QString &key)
{
    WindowContext &ctx = m_context;
    if (key == ToolbarKey::Up) {
        WindowHost &host = ctx.host;
        QWidget *frame = parentWidget() ? parentWidget() : this;
        if (frame->close())
            host.openWindow(EditorChain::StartMenu);
    } else if (key == ToolbarKey::DeleteAccount) {
        const int row = grid1->activeRow();
        if (row < 1 || row > ctx.users.UserCount)
            return;
        const QString name = ctx.users.accounts[std::size_t(row)].UserName;
        const QString question =
            MessageTexts::text(ctx.texts, MessageTexts::DeleteUserQuestion).arg(name);
        if (ctx.messages.ask(question, NoticeTitle, MessagePort::Icon::Question,
                             MessagePort::Answer::No) == MessagePort::Answer::No)
            return;
        m_deleted = true;
        Del_user();
    } else if (key == ToolbarKey::UndoDeletions) {
        if (!m_deleted)
            return;
        if (ctx.messages.ask(MessageTexts::text(ctx.texts, MessageTexts::RestoreUserListQuestion),
                             NoticeTitle, MessagePort::Icon::Question,
                             MessagePort::Answer::No) == MessagePort::Answer::No)
            return;
        restore_origin();
    } else if (key == ToolbarKey::Print) {
        // The host shows the window 17,000 twips wide while it prints; the
        // columns print at the widths they have there.
        m_printSettings = EditorPrint::settingsFor(
            UserListGrid::PrintSource, UserListGrid::printTitle(ctx.texts), ctx.config, ctx.look);
        m_printSettings.abortMessage = ctx.texts.text(u"C00"_s, 9);
        m_printSettings.columnWidthsTwips = UserListGrid::columnWidthsTwips(17000);
        if (ctx.host.canPrint())
            ctx.host.print(
                PrintSource{UserListGrid::PrintSource.key, grid1->model(), &m_printSettings});
    } else if (key == ToolbarKey::Help) {
        ctx.host.showHelp(ctx.paths.HelpBaseAddress + u"C04_Benutzerverwaltung.html"_s);
    }
}

void C04_Benutzerkonten::showLater(const QString &text)
{
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            m_context.messages.tell(text, NoticeTitle, MessagePort::Icon::Exclamation);
        },
        Qt::QueuedConnection);
}

void C04_Benutzerkonten::closeEvent(QCloseEvent *event)
{
    // The menus stay locked: the start menu that follows unlocks them.
    if (!m_saved) {
        m_saved = true;
        Datensichern();
    }
    event->accept();
}

bool C04_Benutzerkonten::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid1 && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}
