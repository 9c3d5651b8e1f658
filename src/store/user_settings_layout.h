#pragma once

#include "store/line_layout.h"

struct FolderSettings;
struct TableLayoutSettings;
struct UserSettings;

// The per-user settings file holds the user's own settings and a few of the
// folder configuration (language, active folder) and of the table layout
// (font size, edit mode, colours, window arrangement, PDF viewer); its
// functions take the three.

// The 675 lines of the per-user settings file as one table: it drives the
// reader, the writer and the dump. The lines point into the given settings.
LineLayout::Layout userSettingsLayout(UserSettings &user, FolderSettings &folder,
                                      TableLayoutSettings &layout);

// Value rules the calculation program applies after reading the file
// (language, clamps, fixed values, the first character of the separator, ...).
void applyUserSettingsRules(UserSettings &user, FolderSettings &folder,
                            TableLayoutSettings &layout);

// Takes the project folder block of Firmenordner as the current project
// directory, project and header information; its last project number replaces
// ZuletztBearbeitetesProjekt.
void takeActiveFolderProject(UserSettings &user, const FolderSettings &folder);

// The values of a new user's file, also for the settings of other files the
// file holds (Dialogsprache has no default and keeps its value).
void setUserSettingsDefaults(UserSettings &user, FolderSettings &folder,
                             TableLayoutSettings &layout);
