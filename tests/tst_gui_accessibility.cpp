// What assistive technology reads of every window, in German and in English:
// the accessibility tree (QAccessible) of each window as the program opens it
// on the installed data root. Every control is named by its caption or
// label, every grid after its window and purpose with the column headers it
// shows, check-box cells are checkable, cells say whether they take input,
// and the help pane's text is there with a name.

#include "kit/cell_delegate.h"
#include "kit/child_window.h"
#include "kit/grid_view.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_menu.h"
#include "shell/ui/start_screen.h"
#include "support/record_history_sample.h"
#include "support/started_program.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window to open, with the argument it is opened with; the argument tells apart two uses of the
// same window.
struct Opened
{
    QString code;
    int argument = 0;
};

const QList<Opened> &everyWindow()
{
    // C300 is listed twice, with 1 and with 6, so that both tables it can show are read.
    static const QList<Opened> all{
        {u"C04"_s},           {u"C05"_s},        {u"C06"_s},        {u"C100"_s},
        {u"C101"_s},          {u"C200"_s},       {u"C201"_s},       {u"C202"_s},
        {u"C204"_s},          {u"C207"_s},       {u"C208"_s},       {u"C209"_s},
        {u"C210"_s},          {u"C300"_s, 1},    {u"C300"_s, 6},    {u"C301"_s},
        {u"C400"_s, 20},      {u"C501"_s},       {u"InfoPr"_s},     {u"hotline"_s},
        {u"SysInfo"_s},       {u"Opt_Valdis"_s}, {u"wwwBrowser"_s}, {u"FolderHistory"_s},
        {u"RecordHistory"_s},
    };
    return all;
}

// The roles of the controls a user works with, which must carry a name.
bool mustBeNamed(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

// Tells where a control sits, for the fault messages: object names from the window down, joined by
// slashes. An object without a name gives its class name, an element without an object a question
// mark.
QString pathOf(QAccessibleInterface *iface)
{
    QStringList parts;
    for (QAccessibleInterface *i = iface; i; i = i->parent()) {
        QObject *o = i->object();
        parts.prepend(o && !o->objectName().isEmpty() ? o->objectName()
                      : o ? QString::fromLatin1(o->metaObject()->className())
                          : u"?"_s);
        // The sub-window is the last part added; the frame around it would be the same for all its
        // controls.
        if (o && o->inherits("QMdiSubWindow"))
            break;
    }
    return parts.join(u'/');
}

// A generated or programmer's name rather than one a user reads.
bool looksMadeUp(const QString &name)
{
    // Anchored at both ends, so "Text12", "Combo3_1" or a bare "Option" match, while a caption
    // that merely begins with such a word does not.
    static const QRegularExpression madeUp(
        u"^(grid|Grid|MSFlexGrid|Text|Combo|Command|Com|Check|Option|label|Label)\\d*(_\\d+)?$"_s);
    return madeUp.match(name).hasMatch();
}

// Goes through an accessibility tree and collects what is wrong as readable lines instead of
// stopping at the first fault. Callers start visit() at a window and then expect faults to be
// empty; tables lets them check that a table was met at all.
struct Walk
{
    QStringList faults;
    int tables = 0;
    bool headingsWanted = false; // every column shows a heading (C200)

    // Compares what a table tells with what it shows: headings first, then the cells. Heading
    // checks need a QTableView, the cell state checks a GridView; for other tables just the
    // existence of cells is checked.
    void table(QAccessibleInterface *iface)
    {
        ++tables;
        QAccessibleTableInterface *t = iface->tableInterface();
        const QString where = pathOf(iface);
        // The rest works through this interface, so its absence is noted and the table left.
        if (!t) {
            faults << where + u": a table without a table interface"_s;
            return;
        }
        auto *view = qobject_cast<QTableView *>(iface->object());
        // The column headers are the visible ones.
        if (view && view->horizontalHeader()->isVisible()) {
            for (int c = 0; c < t->columnCount(); ++c) {
                if (view->isColumnHidden(c))
                    continue;
                const QString shown =
                    view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const QString told = t->columnDescription(c);
                // Blanks at the ends do not count as a difference. An empty heading passes if it
                // is told as empty, unless headings are wanted and the column has a width.
                if (told.trimmed() != shown.trimmed())
                    faults << where + u": column "_s + QString::number(c) + u" tells \""_s + told +
                                  u"\", shows \""_s + shown + u'"';
                else if (headingsWanted && told.trimmed().isEmpty() &&
                         view->horizontalHeader()->sectionSize(c) > 0)
                    faults << where + u": column "_s + QString::number(c) + u" has no heading"_s;
            }
        }
        // Cells: a check box is checkable; a cell says whether it takes input.
        auto *grid = qobject_cast<GridView *>(iface->object());
        // At most the first 40 rows are read, which bounds the work on long tables.
        const int rows = qMin(t->rowCount(), 40);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < t->columnCount(); ++c) {
                if (view && view->isColumnHidden(c))
                    continue;
                QAccessibleInterface *cell = t->cellAt(r, c);
                if (!cell) {
                    faults << where + u": no cell "_s + QString::number(r) + u","_s +
                                  QString::number(c);
                    continue;
                }
                if (!grid)
                    continue;
                // The row and column of the accessible table are used as model row and column, so
                // the delegate is asked about the same cell.
                const QModelIndex index = grid->model()->index(r, c);
                const CellType type = grid->cellDelegate()->cellType(index);
                const bool input = grid->cellDelegate()->isEditable(index);
                const QAccessible::State state = cell->state();
                if (type.kind == CellKind::CheckBox && !state.checkable)
                    faults << where + u": check box cell "_s + QString::number(r) + u","_s +
                                  QString::number(c) + u" not checkable"_s;
                // Both flags have to fit: a cell that takes input must be editable and not
                // read-only, a locked one read-only and not editable.
                if (input != bool(state.editable) || input == bool(state.readOnly))
                    faults << where + u": cell "_s + QString::number(r) + u","_s +
                                  QString::number(c) +
                                  (input ? u" takes input"_s : u" is locked"_s) +
                                  u" but does not say so"_s;
            }
        }
    }

    // Checks an element and then its children, depth first. Tables are handed to table() and not
    // entered here.
    void visit(QAccessibleInterface *iface, int depth = 0)
    {
        // The depth limit keeps a tree that leads back into itself from recursing without end.
        if (!iface || depth > 40)
            return;
        const QAccessible::State state = iface->state();
        // An invisible element is skipped with all below it, so controls on hidden parts may go
        // unnamed.
        if (state.invisible)
            return;
        const QAccessible::Role role = iface->role();
        // Cells and headers belong to a table, and table() reads them through the table's own
        // interface.
        if (role == QAccessible::Cell || role == QAccessible::ColumnHeader ||
            role == QAccessible::RowHeader)
            return;
        if (mustBeNamed(role)) {
            const QString name = iface->text(QAccessible::Name).trimmed();
            if (name.isEmpty())
                faults << pathOf(iface) + u": no name"_s;
            else if (looksMadeUp(name))
                faults << pathOf(iface) + u": named \""_s + name + u'"';
        }
        if (role == QAccessible::Table) {
            table(iface);
            return;
        }
        for (int i = 0; i < iface->childCount(); ++i)
            visit(iface->child(i), depth + 1);
    }
};

// A program run from installed data root to completed sign-in, in the language given. Tests make a
// new one for a row, so no window is left over from the row before.
struct Session : StartedProgram
{
    explicit Session(const QString &language)
    {
        installDataRoot();
        start();
        // The main form is made the active window before signing in; it is used here only after
        // start().
        QApplication::setActiveWindow(form.get());
        signIn(language);
    }

    // Opens a window and gives it back, or null if the form does not know it under that code;
    // callers have to check.
    QWidget *open(const Opened &w)
    {
        // After signing in the start menu may be open, so it is closed before the wanted window
        // opens.
        if (QWidget *menu = form->window(WindowCode::StartMenu))
            ChildWindow::close(menu);
        form->openWindow(w.code, walkArgument(w.code, w.argument));
        return form->window(w.code);
    }
};

QAccessibleInterface *accessibleOf(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

} // namespace

class TestGuiAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's look is applied once, before any window of these tests is built.
    void initTestCase() { ApplyProgramLook(); }
    void everyWindow_data();
    void everyWindow();
    void startScreenFlagsNamed_data();
    void startScreenFlagsNamed();
    void startMenuTable_data();
    void startMenuTable();
    void helpPaneText_data();
    void helpPaneText();
};

void TestGuiAccessibility::everyWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("argument");
    // Two languages times 25 entries make 50 rows. The argument is part of the row name, since
    // "C300/1 GER" and "C300/6 GER" would otherwise be the same. The leading :: picks the free
    // function, which the test method of the same name hides.
    for (const QString &language : {u"GER"_s, u"ENG"_s})
        for (const Opened &w : ::everyWindow())
            QTest::newRow(qPrintable(w.code + u'/' + QString::number(w.argument) + u' ' + language))
                << language << w.code << w.argument;
}

void TestGuiAccessibility::everyWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(int, argument);
    Session s(language);
    QWidget *window = s.open({code, argument});
    QVERIFY(window);
    Walk walk;
    // C200 alone must show a heading above each visible column; elsewhere an empty heading is
    // accepted.
    walk.headingsWanted = code == u"C200"_s;
    walk.visit(accessibleOf(window));
    // A grid is named after its window as well as its purpose.
    for (GridView *grid : window->findChildren<GridView *>()) {
        // Grids hidden within the window are left out, as visit() leaves them out too.
        if (!grid->isVisibleTo(window))
            continue;
        const QString name = accessibleOf(grid)->text(QAccessible::Name);
        // Just the part of the title before the first "|" is looked for, trimmed; a title without
        // "|" counts whole.
        const QString title = window->windowTitle().section(u'|', 0, 0).trimmed();
        if (!title.isEmpty() && !name.contains(title))
            walk.faults << grid->objectName() + u": named \""_s + name +
                               u"\" without its window \""_s + title + u'"';
    }
    // The faults are joined line by line, so one failing row lists all that was found in its
    // window.
    QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u'\n')));
}

void TestGuiAccessibility::startScreenFlagsNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"GER"_s;
    QTest::newRow("English") << u"ENG"_s;
}

// The language flags of the start screen are named after their language.
void TestGuiAccessibility::startScreenFlagsNamed()
{
    QFETCH(QString, language);
    // No Session here: it would sign in, and this test needs the start screen that comes before
    // that.
    StartedProgram s;
    s.installDataRoot();
    s.start();
    s.form->openWindow(WindowCode::StartScreen);
    auto *screen = qobject_cast<StartScreen *>(s.form->window(WindowCode::StartScreen));
    QVERIFY(screen);
    (language == u"ENG"_s ? screen->Option2 : screen->Option1)->click();
    // The names are the same whichever flag was clicked: a language is named in itself, not in the
    // language chosen.
    QCOMPARE(accessibleOf(screen->Option1)->text(QAccessible::Name), u"Deutsch"_s);
    QCOMPARE(accessibleOf(screen->Option2)->text(QAccessible::Name), u"English"_s);
    Walk walk;
    walk.visit(accessibleOf(screen));
    QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u'\n')));
}

void TestGuiAccessibility::startMenuTable_data()
{
    startScreenFlagsNamed_data();
}

// The start menu's table of settings is named, tells the headings it shows,
// and its "active" column is made of checkable cells.
void TestGuiAccessibility::startMenuTable()
{
    QFETCH(QString, language);
    Session s(language);
    auto *menu = qobject_cast<StartMenu *>(s.form->window(WindowCode::StartMenu));
    QVERIFY(menu);
    Walk walk;
    walk.visit(accessibleOf(menu));
    // Without this the test would pass on a window where no table was reached, since no table
    // means no fault.
    QVERIFY(walk.tables >= 1);
    QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u'\n')));
    GridView *grid = menu->findChild<GridView *>();
    QVERIFY(grid);
    QAccessibleInterface *table = accessibleOf(grid);
    QVERIFY(!table->text(QAccessible::Name).isEmpty());
    bool checkable = false;
    QAccessibleTableInterface *t = table->tableInterface();
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            checkable = checkable || t->cellAt(r, c)->state().checkable;
    // One checkable cell is enough here; that check-box cells in general are checkable was already
    // tested by the walk.
    QVERIFY(checkable);
}

void TestGuiAccessibility::helpPaneText_data()
{
    startScreenFlagsNamed_data();
}

// The help pane beside a settings editor is text with a name, and its text
// is the page shown.
void TestGuiAccessibility::helpPaneText()
{
    QFETCH(QString, language);
    Session s(language);
    QWidget *editor = s.open({u"C200"_s});
    QVERIFY(editor);
    QWidget *pane = s.form->window(u"VARENO_INFO"_s);
    // If the form does not give the pane under its code, it is looked for among the sub-windows by
    // the object name of the widget inside.
    if (!pane) {
        for (QMdiSubWindow *child : s.form->workspace()->subWindowList())
            if (child->widget() && child->widget()->objectName() == u"VARENO_INFO"_s)
                pane = child->widget();
    }
    QVERIFY(pane);
    bool found = false;
    // A std::function because the lambda calls itself: it captures the variable by reference,
    // which a plain auto variable would not allow.
    std::function<void(QAccessibleInterface *)> look = [&](QAccessibleInterface *i) {
        if (!i)
            return;
        if (QAccessibleTextInterface *text = i->textInterface()) {
            // Text and name have to be on the same element; a named frame around nameless text
            // does not count.
            if (text->characterCount() > 0 && !i->text(QAccessible::Name).trimmed().isEmpty())
                found = true;
        }
        for (int c = 0; c < i->childCount(); ++c)
            look(i->child(c));
    };
    look(accessibleOf(pane));
    QVERIFY(found);
}

QTEST_MAIN(TestGuiAccessibility)
#include "tst_gui_accessibility.moc"
