#include "shell/ui/window_commands.h"

#include "editors/c200/ui/c200_ftconfig_cfg.h"
#include "editors/framework/editor_context.h"
#include "shell/ui/start_form.h"

void BindWindowCommands(StartForm &form, EditorContext &editors)
{
    // Editors open in the main window's workspace and walk their chain from there.
    editors.lockMenus = [&form](bool lock) { lock ? form.LockMenus() : form.UnlockMenus(); };
    editors.navigate = [&form, &editors](const EditorChain::Target &target) {
        if (target.code == QLatin1String("C200"))
            openC200(form.workspace(), editors);
        else if (target.code == QLatin1String("StartMenu"))
            form.showStartMenu();
    };
    form.setCommand(QStringLiteral("GrundConfig"),
                    [&form, &editors] { openC200(form.workspace(), editors); });
}
