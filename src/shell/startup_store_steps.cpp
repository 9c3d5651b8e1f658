/*
 * Gives the loader its steps as lambdas that run only when called, so the two reading steps use
 * DataPath as it stands at that moment. They capture by reference: the loader and all three stores
 * must outlive the last call.
 */
#include "shell/startup_store_steps.h"

#include "calcconfig/config_state.h"
#include "shell/program_state.h"
#include "shell/startup_defaults.h"
#include "shell/startup_loader.h"
#include "store/access_codes.h"
#include "store/installation_settings.h"
#include "store/user_store.h"

void BindStartupSteps(StartupLoader &loader, ConfigState &config, UserStore &users,
                      AccessCodeList &codes)
{
    loader.applySettingDefaults = [&config] { ApplyStartupDefaults(config); };
    // The scramble alphabets are constants of the account store; nothing to build first.
    loader.readUserStore = [&loader, &users] {
        const UserStoreReadResult result =
            ReadUserStore(users, loader.state.DataPath, loader.messages);
        // Of all outcomes, only EndProgram yields false.
        return result.outcome != UserStoreReadResult::Outcome::EndProgram;
    };
    loader.readAccessCodes = [&loader, &codes] {
        const InstallationSettings installation =
            ReadInstallationSettings(loader.state.DataPath).settings;
        ReadAccessCodes(codes, loader.state.DataPath, installation, loader.messages);
        // No result of ReadAccessCodes is examined, so this step reports success every time.
        return true;
    };
}
