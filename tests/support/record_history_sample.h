#pragma once

// For the walks through every window: the record history window opens on a
// record a master table window leaves for it, so the walks leave one.

#include "kit/record_history_request.h"

// A request for the history of the first peripheral record; the number to
// open the window on.
inline int recordHistorySample()
{
    RecordHistoryRequest request;
    request.table = QStringLiteral("Peripherie");
    request.tableShown = QStringLiteral("Peripherie");
    request.rowId = 1;
    request.key = QStringLiteral("P-1");
    request.fields = {{QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung")}};
    return RecordHistoryRequests::put(request);
}

// The argument a walk opens a window of that code on.
inline int walkArgument(const QString &code, int argument)
{
    return code == RecordHistoryRequests::WindowCode ? recordHistorySample() : argument;
}
