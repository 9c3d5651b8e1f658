/*
 * Holds all an editor window needs as members of one object, so each test starts from its own
 * files and state. The constructor reads the configuration; open then creates the window, and the
 * accessors for editor, grid and model reach through it, so they need open to have succeeded.
 * Input goes in as key events through type, and reread fetches the result from disk, independent
 * of what the editor holds in memory.
 */
#pragma once

// A settings editor open on the golden configuration of a temporary data
// folder (VQ_FIRM01), with a recording host and a scripted message port.
// For the windows' tests only (they link the windows).

#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "editors/settings_editor.h"
#include "grid/grid_model.h"
#include "kit/grid_view.h"
#include "kit/window_context.h"
#include "masterdata/folder_databases.h"
#include "shell/program_state.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/user_store.h"
#include "support/calc_config_fixture.h"
#include "support/recording_window_host.h"
#include "support/scripted_message_port.h"
#include "windows/window_list.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

// The order of the members is their order of construction: program takes its paths from files,
// databases takes program, and context takes nearly all of them. Moving one above what it uses
// would hand over an object not yet built.
template<typename Editor> struct EditorFixture
{
    CalcConfigFixture files;
    ConfigState config;
    ProgramState program{files.paths()};
    DialogTexts texts;
    ScriptedMessagePort port;
    UserStore users;
    AccessCodeList codes;
    RecordingWindowHost host;
    FolderDatabases databases{program};
    WindowContext context{program, program,   config, texts, users,
                          codes,   databases, port,   host,  WindowList::chain()};
    QMdiArea area;
    // Turns null by itself when the child window is deleted.
    QPointer<QMdiSubWindow> window;

    explicit EditorFixture(const DialogTexts &given = {})
        : texts(given)
    {
        config.folder.Dialogsprache = QStringLiteral(".GER");
        config.folder.Firmenordner = 2; // VQ_FIRM01
        ReadCalcConfig(config.calc, program, texts, port);
        host.openable = {
            QStringLiteral("StartMenue"), QStringLiteral("C100"), QStringLiteral("C101"),
            QStringLiteral("C200"),       QStringLiteral("C201"), QStringLiteral("C202"),
            QStringLiteral("C207"),       QStringLiteral("C208"), QStringLiteral("C209")};
        area.resize(1400, 800);
    }

    // A failed QVERIFY leaves only this method, not the test that called it; window is then null.
    void open()
    {
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto *opened = OpenEditor<Editor>(&area, context);
        window = qobject_cast<QMdiSubWindow *>(opened->parentWidget());
        QVERIFY(window);
    }
    Editor *editor() const { return qobject_cast<Editor *>(window->widget()); }
    GridView *grid(int index = 0) const { return editor()->grid(index); }
    GridModel *model(int index = 0) const { return grid(index)->gridModel(); }

    // Types a text into a cell as the user does and ends with Enter.
    void type(int grid, int row, int column, const QString &text)
    {
        GridView *view = this->grid(grid);
        view->setFocus();
        view->setActiveCell(row, column);
        if (text.isEmpty()) {
            QTest::keyClick(view, Qt::Key_Delete);
            return;
        }
        // The first character goes to the grid, the others to whichever widget has the focus by
        // then. For "12,5" the grid gets "1", the focused widget "2,5" and Enter. An empty text is
        // a single Delete on the cell, without Enter.
        QTest::keyClick(view, text.at(0).toLatin1());
        for (const QChar c : text.mid(1))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The configuration as the files now hold it.
    CalcConfig reread() const
    {
        // A fresh state and a port of its own keep this reading out of config and out of the
        // messages port has recorded.
        ConfigState again;
        ScriptedMessagePort quiet;
        ReadCalcConfig(again.calc, program, texts, quiet);
        return again.calc;
    }
};
