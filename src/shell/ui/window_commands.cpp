#include "shell/ui/window_commands.h"

#include "editors/c200/ui/c200_ftconfig_cfg.h"
#include "editors/framework/editor_context.h"
#include "shell/ui/start_form.h"

#include <QHash>

#include <memory>

using namespace Qt::StringLiterals;

void BindWindowCommands(StartForm &form, EditorContext &editors)
{
    // The windows the editor chain can reach, by their code; each opens in
    // the main window's workspace. The chain's keys grey a target missing here.
    using Openers = QHash<QString, std::function<void()>>;
    const auto openers = std::make_shared<Openers>(Openers{
        {u"C200"_s, [&form, &editors] { openC200(form.workspace(), editors); }},
        {EditorChain::StartMenu, [&form] { form.showStartMenu(); }},
    });

    editors.lockMenus = [&form](bool lock) { lock ? form.LockMenus() : form.UnlockMenus(); };
    editors.navigate = [openers](const EditorChain::Target &target) {
        if (const auto open = openers->value(target.code))
            open();
    };
    editors.canOpen = [openers](const EditorChain::Target &target) {
        return openers->contains(target.code);
    };
    form.setCommand(u"GrundConfig"_s, openers->value(u"C200"_s));
}
