#pragma once

#include <QString>

#include <array>

// The configuration set of a data folder: six files below FirmFolder + "\firmdata",
// always read and written as a whole, in this order. There is no file 06.
namespace CalcConfigFiles {

constexpr std::array<int, 6> Numbers{1, 2, 3, 4, 5, 7};

// "\firmdata\ZUNTAR20_CFG_0n.cfg"
QString relativePath(int number);
// FirmFolder + the relative path, in the shared (backslash) form.
QString path(const QString &firmFolder, int number);
// FirmFolder + "\firmdata"
QString folder(const QString &firmFolder);

} // namespace CalcConfigFiles
