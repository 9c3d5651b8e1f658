#include "editors/c200/ui/c200_ftconfig_cfg.h"
#include "editors/framework/editor_context.h"
#include "shell/program_state.h"
#include "shell/shell_context.h"
#include "shell/startup_sequence.h"
#include "shell/ui/message_box_port.h"
#include "shell/ui/start_form.h"
#include "store/access_codes.h"
#include "store/config_state.h"
#include "store/dialog_texts.h"
#include "store/user_store.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FT Config"));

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

    // Editors open in the main window's workspace and walk their chain from there.
    EditorContext editors{&config, &program, &texts, &messages, {}, {}};
    editors.lockMenus = [&form](bool lock) { lock ? form.LockMenus() : form.UnlockMenus(); };
    editors.navigate = [&form, &editors](const EditorChain::Target &target) {
        if (target.code == QLatin1String("C200"))
            openC200(form.workspace(), editors);
        else if (target.code == QLatin1String("StartMenu"))
            form.showStartMenu();
    };
    form.setCommand(QStringLiteral("GrundConfig"),
                    [&form, &editors] { openC200(form.workspace(), editors); });
    form.showMaximized();
    form.showStartScreen();
    return app.exec();
}
