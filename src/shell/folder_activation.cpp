/*
 * Switches the active data folder; the title prefix is set before the window caption because the
 * caption is built from it.
 */
#include "shell/folder_activation.h"

#include "shell/program_state.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"

void ActivateFolder(ProgramState &program, FolderSettings &folder)
{
    program.TitlePrefix = TitlePrefixOf(program.VersionText);
    const FolderTableRow &row = ActivateFolderPaths(program, folder);
    program.MainWindowCaption = MainWindowCaptionOf(program.TitlePrefix, row);
}
