/*
 * Returns the time set last while it is valid, otherwise reads the system clock on each call.
 */
#include "print/print_clock.h"

namespace {
QDateTime &fixedTime()
{
    static QDateTime time;
    return time;
}
} // namespace

QDateTime PrintClock::now()
{
    return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime();
}

void PrintClock::setFixed(const QDateTime &time)
{
    fixedTime() = time;
}
