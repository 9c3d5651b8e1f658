/*
 * Registers the folder journal window: the code that names it, the function that opens it and the
 * menu entry that starts it.
 */
#include "windows/folderhistory/ui/folder_history_window.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;

QList<WindowDescriptor> ftWindows_folderhistory()
{
    return {
        {.code = u"FolderHistory"_s,
         .open = [](QMdiArea *area, WindowContext &context, int) -> QWidget * {
             return FolderHistoryWindow::open(area, context);
         },
         .menuEntries = {{u"FolderJournal"_s}}},
    };
}
