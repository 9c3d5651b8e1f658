#pragma once

struct FolderSettings;
struct ProgramState;

// ActivateFolder: makes folder.Firmenordner the active data folder (a number
// outside 1..11 becomes 2), sets its folder and database paths, the title
// prefix and the main window caption. Nothing is looked for on disk.
void ActivateFolder(ProgramState &program, FolderSettings &folder);
