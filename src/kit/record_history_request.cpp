/*
 * Files requests under running numbers in one store shared by the whole program; put() adds and
 * trims, find() returns a copy.
 */
#include "kit/record_history_request.h"

#include <QMap>

#include <limits>

namespace RecordHistoryRequests {

namespace {

// The windows open the history at once, so a few requests are plenty.
constexpr int Kept = 8;

struct Requests
{
    int last = 0;
    QMap<int, RecordHistoryRequest> byNumber;
};

Requests &requests()
{
    static Requests all;
    return all;
}

} // namespace

int put(const RecordHistoryRequest &request)
{
    Requests &all = requests();
    // Starts again at 1 instead of overflowing, so 0 is never given out.
    all.last = all.last == std::numeric_limits<int>::max() ? 1 : all.last + 1;
    all.byNumber.insert(all.last, request);
    // The map is sorted by number, so the lowest goes first: after nine calls, 2 to 9 remain.
    while (all.byNumber.size() > Kept)
        all.byNumber.erase(all.byNumber.begin());
    return all.last;
}

std::optional<RecordHistoryRequest> find(int number)
{
    const Requests &all = requests();
    const auto found = all.byNumber.constFind(number);
    if (found == all.byNumber.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace RecordHistoryRequests
