#include "windows/recordhistory/ui/record_history_window.h"

#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;

QList<WindowDescriptor> ftWindows_recordhistory()
{
    return {
        // Opened by the master table windows on their current record.
        {.code = u"RecordHistory"_s,
         .open = [](QMdiArea *area, WindowContext &context, int number) -> QWidget * {
             return RecordHistoryWindow::open(area, context, number);
         },
         .printSources = {&RecordHistory::PrintSource}},
    };
}
