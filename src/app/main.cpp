#include "calcconfig/config_state.h"
#include "kit/first_frame_quit.h"
#include "kit/message_box_port.h"
#include "shell/program_state.h"
#include "shell/startup_sequence.h"
#include "shell/ui/first_start.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_form.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/path_file.h"
#include "store/user_store.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FT Config"));
    // The desktop entry the window belongs to (its icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ftconfig.FtConfig"));
    ApplyProgramLook();

    // The path file of the working directory, else the user's own; started
    // from the desktop's menu the first time, neither exists yet.
    QString pathFileFolder = FindPathFileFolder(QDir::currentPath());
    if (pathFileFolder.isEmpty()) {
        pathFileFolder = FirstStart::offerDataRoot();
        if (pathFileFolder.isEmpty())
            return 0;
    }

    ProgramState program;
    ConfigState config;
    const PathFileResult pathFile = LoadMainWindowState(program, config, pathFileFolder);
    const QString problem = pathFile.ok ? DataRootProblem(pathFile) : pathFile.message;
    if (!problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("VARENO-Error"), problem);
        return 1;
    }

    DialogTexts texts;
    UserStore users;
    AccessCodeList codes;
    MessageBoxPort messages;
    StartForm form(program, config, texts, users, codes, messages);
    messages.setParent(&form);
    RegisterWindows(form);

    // Without a window manager "maximised" means nothing: fill the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    QuitAfterFirstFrameIfAsked(&form);
    form.showMaximized();
    form.openWindow(WindowCode::StartScreen);
    return app.exec();
}
