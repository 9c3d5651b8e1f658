#pragma once

// For tests that link the windows: the program's records over a temporary
// data root and its main window started on them as the program starts.

#include "admin/data_root_setup.h"
#include "calcconfig/config_state.h"
#include "shell/program_state.h"
#include "shell/startup_sequence.h"
#include "shell/ui/login_window.h"
#include "shell/ui/start_form.h"
#include "shell/ui/start_screen.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/installation_settings.h"
#include "store/user_store.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

struct StartedProgram
{
    TempRoot root;
    QTemporaryDir workDir;
    ProgramState program;
    ConfigState config;
    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    ScriptedMessagePort messages;
    std::unique_ptr<StartForm> form;

    // Installs the shipped data root into root.
    void installDataRoot()
    {
        const auto made =
            DataRootSetup::InitDataRoot(root.path(), QStringLiteral(FT_SOURCE_DIR "/data"), false);
        if (!made.ok)
            qFatal("data root: %s", qPrintable(made.error));
    }

    // A path file naming root in the working folder, the main window's state
    // loaded from it, every window registered, the main window shown.
    void start()
    {
        QFile pathFile(workDir.filePath(QStringLiteral("VARENO-Path.cfg")));
        if (!pathFile.open(QIODevice::WriteOnly))
            qFatal("path file");
        pathFile.write(QByteArray("FT Config data root\r\n" + root.path().toUtf8() + "\r\n"));
        pathFile.close();
        if (!LoadMainWindowState(program, config, workDir.path()).ok)
            qFatal("main window state");
        form = std::make_unique<StartForm>(program, config, texts, users, codes, messages);
        RegisterWindows(*form);
        form->onEndProgram = [] {};
        form->resize(1280, 900);
        form->show();
    }

    // The start screen in the language ("GER" or "ENG"), its start button,
    // and the login with the installed password.
    void signIn(const QString &language)
    {
        form->openWindow(WindowCode::StartScreen);
        auto *screen = qobject_cast<StartScreen *>(form->window(WindowCode::StartScreen));
        (language == QStringLiteral("ENG") ? screen->Option2 : screen->Option1)->click();
        screen->Command1_Click();
        auto *login = qobject_cast<LoginWindow *>(form->window(WindowCode::Login));
        login->txtPassword->setText(InstallationSettings::defaults().ConfigurationPassword);
        login->cmdOK_Click();
    }
};
