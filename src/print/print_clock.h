#pragma once

#include <QDateTime>

// The time printed in page headers. Tests and the command line's --now set
// it; otherwise it is the system's.
namespace PrintClock {

QDateTime now();
// An invalid time goes back to the system clock.
void setFixed(const QDateTime &time);

} // namespace PrintClock
