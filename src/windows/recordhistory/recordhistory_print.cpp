#include "grid/print_entry.h"
#include "print/print_sources.h"
#include "windows/recordhistory/record_history_grid.h"

QList<PrintEntry> ftPrints_recordhistory()
{
    // Printed from its window, which holds the record it lists.
    return {{&RecordHistory::PrintSource, nullptr}};
}
