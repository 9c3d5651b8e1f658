#include "calcconfig/config_state.h"
#include "kit/message_box_port.h"
#include "shell/program_state.h"
#include "shell/startup_sequence.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_form.h"
#include "shell/ui/window_catalogue.h"
#include "store/access_codes.h"
#include "store/dialog_texts.h"
#include "store/user_store.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FT Config"));
    ApplyProgramLook();

    ProgramState program;
    ConfigState config;
    const PathFileResult pathFile = LoadMainWindowState(program, config, QDir::currentPath());
    if (!pathFile.ok) {
        QMessageBox::critical(nullptr, QStringLiteral("VARENO-Error"), pathFile.message);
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
    form.showMaximized();
    form.openWindow(WindowCode::StartScreen);
    return app.exec();
}
