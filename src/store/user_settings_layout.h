#pragma once

#include "store/line_layout.h"

struct ConfigState;

// The 675 lines of the per-user settings file as one table: it drives the
// reader, the writer and the dump. The lines point into the given state.
LineLayout::Layout userSettingsLayout(ConfigState &config);

// Value rules the calculation program applies after reading the file
// (language, clamps, fixed values, the first character of the separator, ...).
void applyUserSettingsRules(ConfigState &config);

// Takes the project folder block of Firmenordner as the current project
// directory, project and header information; its last project number replaces
// ZuletztBearbeitetesProjekt.
void takeActiveFolderProject(ConfigState &config);

// The values of a new user's file, also for the settings of other files the
// file holds (Dialogsprache has no default and keeps its value).
void setUserSettingsDefaults(ConfigState &config);
