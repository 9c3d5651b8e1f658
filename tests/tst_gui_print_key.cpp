/*
 * Runs one print from the key press to the preview inside a real main window. The test sets up the
 * program state, the configuration and a fixed print clock, opens C200 in the main form and
 * triggers its print action. The form hands the preview dialog to a hook instead of leaving it to
 * a user, and the test afterwards reads the print job kept by the form.
 */
#include "calcconfig/config_state.h"
#include "calcconfig/read_calc_config.h"
#include "kit/editor_toolbar.h"
#include "kit/preview_main.h"
#include "kit/preview_pages.h"
#include "print/print_clock.h"
#include "shell/program_state.h"
#include "shell/ui/start_form.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/user_store.h"
#include "support/calc_config_fixture.h"
#include "support/scripted_message_port.h"
#include "windows/c200/ui/c200_ftconfig_cfg.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The print key of C200 through the main window: the preview shows the grid
// with its header, and the working directory is the start directory again.
class TestGuiPrintKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void c200PrintKeyOpensThePreview()
    {
        CalcConfigFixture files;
        ProgramState program{files.paths()};
        QTemporaryDir start;
        program.StartDirectory = start.path();
        ConfigState config;
        config.folder.Dialogsprache = u".GER"_s;
        config.folder.Firmenordner = 2;
        DialogTexts texts;
        texts.setText(u"FTConfig"_s, 9, u"Grundkonfiguration"_s);
        texts.setText(u"layout"_s, 93, u"Seite %1 von %2"_s);
        ScriptedMessagePort messages;
        ReadCalcConfig(config.calc, program, texts, messages);
        UserStore users;
        AccessCodeList codes;
        PrintClock::setFixed(QDateTime({2024, 3, 5}, {14, 7, 9}));

        StartForm form(program, config, texts, users, codes, messages);
        // The window kinds have to be registered before openWindow() can find C200 by its code.
        RegisterWindows(form);
        form.resize(1200, 900);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.openWindow(u"C200"_s);
        auto *editor = qobject_cast<C200_FTConfig_CFG *>(form.window(u"C200"_s));
        QVERIFY(editor);
        QAction *key = editor->toolbar()->button(u"print"_s);
        QVERIFY(key->isVisible());

        // The process is moved away from the start directory first; otherwise the check of the
        // current directory at the end could pass without the print key doing anything.
        QDir::setCurrent(QDir::tempPath());
        int shown = 0;
        QString pageCount;
        // A failed check in here leaves only the hook, not the test. Counting after the cast makes
        // the test fail if the hook was not called or got another dialog.
        form.previewShown = [&](QDialog &d) {
            auto *preview = qobject_cast<Preview_Main *>(&d);
            QVERIFY(preview);
            ++shown;
            pageCount = preview->findChild<QLabel *>(u"pageCount"_s)->text();
            // 90 % of the workspace.
            QVERIFY(qAbs(preview->width() - form.workspace()->width() * 9 / 10) <= 2);
            preview->pages()->pageImage(1);
        };
        key->trigger();
        QCOMPARE(shown, 1);
        QCOMPARE(pageCount, u"Seite 1 von 1"_s);
        QCOMPARE(form.printJob().sourceKey, u"C200_FTConfig_CFG"_s);
        QCOMPARE(form.printJob().zoomIndex, 4);
        QCOMPARE(form.printJob().pageCount, 1);
        // The temporary path may contain a symbolic link, so it is resolved before it is compared
        // with the current directory.
        QCOMPARE(QDir::currentPath(), QDir(start.path()).canonicalPath());
        QVERIFY(editor->printSettings().headerText.contains(u"Setup: C200 Grundkonfiguration"_s));
        QCOMPARE(editor->printSettings().jobName, u"VARENO_C200_Main_Config"_s);
        PrintClock::setFixed({});
    }
};

QTEST_MAIN(TestGuiPrintKey)
#include "tst_gui_print_key.moc"
