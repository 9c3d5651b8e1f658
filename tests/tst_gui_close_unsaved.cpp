// Closing an editor by its close box while it holds edits not yet saved asks
// first: No (the default) keeps the window open with its edits, Yes abandons
// them as closing always did. An editor without edits closes without a word.

#include "store/message_texts.h"
#include "support/editor_fixture.h"
#include "windows/c201/ui/c201_laendereinstellungen.h"
#include "windows/c202/ui/c202_grunddaten.h"
#include "windows/c204/ui/c204_maschinenauswahl.h"
#include "windows/c207/ui/cost_list_editor.h"
#include "windows/c210/ui/c210_skonto_2.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Answer = MessagePort::Answer;

// The first cell of the editor's grids the user can type a number or text into.
template<typename Editor> bool typeIntoFirstCell(EditorFixture<Editor> &fx, bool finish = true)
{
    for (int g = 0; g < fx.editor()->gridCount(); ++g) {
        GridModel *model = fx.model(g);
        for (int row = 1; row <= model->rowCount(); ++row) {
            for (int column = 1; column <= model->columnCount(); ++column) {
                const QModelIndex index = model->index(row - 1, column - 1);
                const CellType type = fx.grid(g)->cellType(row, column);
                if (!(model->flags(index) & Qt::ItemIsEditable) ||
                    fx.grid(g)->gridModel()->isLocked(row, column) ||
                    (!type.isNumeric() && type.kind != CellKind::Text))
                    continue;
                if (finish) {
                    fx.type(g, row, column, u"7"_s);
                    return true;
                }
                // An edit still open in the cell.
                fx.grid(g)->setFocus();
                fx.grid(g)->setActiveCell(row, column);
                QTest::keyClick(fx.grid(g), Qt::Key_7);
                return fx.grid(g)->isEditing();
            }
        }
    }
    return false;
}

template<typename Editor> void checkEditor()
{
    QFETCH(int, edit); // 0 none, 1 a value typed, 2 a value being typed
    QFETCH(int, answer);
    EditorFixture<Editor> fx;
    fx.open();
    if (edit == 1) {
        QVERIFY(typeIntoFirstCell(fx));
    } else if (edit == 2) {
        QVERIFY(typeIntoFirstCell(fx, false));
    }
    const qsizetype before = fx.port.log.size();
    fx.port.answers = {Answer(answer)};
    fx.window->close();
    QCoreApplication::processEvents();
    if (edit == 0) {
        QCOMPARE(fx.port.log.size(), before);
        QTRY_VERIFY(!fx.window);
        return;
    }
    QCOMPARE(fx.port.log.size(), before + 1);
    const ScriptedMessagePort::Entry &asked = fx.port.log.last();
    QVERIFY(asked.question);
    QCOMPARE(asked.preset, Answer::No);
    QCOMPARE(asked.text, MessageTexts::builtIn(MessageTexts::DiscardEdits, u".GER"_s));
    QCOMPARE(asked.title, MessageTexts::builtIn(MessageTexts::DiscardEditsTitle, u".GER"_s));
    if (Answer(answer) == Answer::No) {
        QVERIFY(fx.window);
        QVERIFY(fx.window->isVisible());
        fx.port.answers = {Answer::Yes};
        fx.window->close();
    }
    QTRY_VERIFY(!fx.window);
}

void rows()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("answer");
    QTest::newRow("no edit") << 0 << int(Answer::No);
    QTest::newRow("edited, No") << 1 << int(Answer::No);
    QTest::newRow("edited, Yes") << 1 << int(Answer::Yes);
    QTest::newRow("typing, No") << 2 << int(Answer::No);
}

} // namespace

class TestGuiCloseUnsaved : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void c201_data() { rows(); }
    void c201() { checkEditor<C201_Laendereinstellungen>(); }
    void c202_data() { rows(); }
    void c202() { checkEditor<C202_Grunddaten>(); }
    void c204_data() { rows(); }
    void c204() { checkEditor<C204_Maschinenauswahl>(); }
    void c207_data() { rows(); }
    void c207() { checkEditor<C207_Sonderkosten>(); }
    void c208_data() { rows(); }
    void c208() { checkEditor<C208_Entwicklung>(); }
    void c209_data() { rows(); }
    void c209() { checkEditor<C209_WerkzeugKosten>(); }
    void c210_data() { rows(); }
    void c210() { checkEditor<C210_Skonto_2>(); }

    // The question in the user's language.
    void englishQuestion()
    {
        QCOMPARE(MessageTexts::builtIn(MessageTexts::DiscardEdits, u".ENG"_s),
                 u"The changes in this window have not been saved yet. Discard them?"_s);
    }
};

QTEST_MAIN(TestGuiCloseUnsaved)
#include "tst_gui_close_unsaved.moc"
