#pragma once

struct StartupLoader;
struct ConfigState;
struct UserStore;
struct AccessCodeList;

// Binds the start button's steps to the stores of the process: the setting
// defaults, the user accounts (the program ends when ReadUserStore says so)
// and the access codes with the installation settings of the data root.
void BindStartupSteps(StartupLoader &loader, ConfigState &config, UserStore &users,
                      AccessCodeList &codes);
