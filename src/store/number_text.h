#pragma once

#include <QChar>
#include <QString>

// A number as a grid shows it: the given decimals (0 to 15), the decimal
// character, the thousands character between groups of three digits (none
// when null), a minus sign only where a digit shown is not zero. Empty for a
// value beyond the numbers (infinite, not a number).
QString NumberText(double value, int decimals, QChar decimalChar, QChar thousandsChar = {});
