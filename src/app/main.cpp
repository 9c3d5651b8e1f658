#include "calcconfig/config_state.h"
#include "editors/framework/editor_context.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/startup_sequence.h"
#include "shell/ui/message_box_port.h"
#include "shell/ui/program_look.h"
#include "shell/ui/start_form.h"
#include "shell/ui/window_commands.h"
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
    ShellContext context{program, config, texts, users, codes, messages};

    StartForm form(context);
    messages.setParent(&form);

    EditorContext editors{&config, &program, &texts, &messages, {}, {}};
    BindWindowCommands(form, editors);
    // Without a window manager "maximised" means nothing: fill the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    form.showStartScreen();
    return app.exec();
}
