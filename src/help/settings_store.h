#pragma once

#include <QString>

// The settings store that stands in for the Windows registry: a text file
// "VQ_INIT\registry.cfg" below the data root, one value a line, the five
// parts separated by TAB characters:
//
//   ROOT  KEY  VALUE NAME  text|number  DATA
//   HKEY_LOCAL_MACHINE  SOFTWARE\Microsoft\Shared Tools\MSINFO  PATH  text  C:\...
//
// Lines that start with '#' and empty lines are skipped. Roots, keys and value
// names are compared without regard to case, as the registry does. The file
// is UTF-8; the program only reads it.
namespace SettingsStore {

// Room of the value buffer, terminating zero included, as the registry query
// gives it: a text of more than 1023 bytes (Windows-1252) cannot be read.
inline constexpr int ValueBufferSize = 1024;

QString filePath(const QString &dataPath); // VQ_INIT\registry.cfg

// GetKeyValue: reads one value. A text gives the text, a number (32-bit) its
// decimal digits. False, with an empty text, when the file, the key or the
// value is not there, the value is too long for the buffer or is no valid
// number.
bool GetKeyValue(const QString &dataPath, const QString &root, const QString &key,
                 const QString &valueName, QString &value);

// The days the journal of changes keeps its entries on this workstation:
// HKEY_LOCAL_MACHINE, key "SOFTWARE\FT Config\Journal", value RetentionDays
// (a number; 0 keeps every entry). Without the value, 730. A value that is
// there but no number of 0 … 36500 gives the default, and problem says why.
int journalRetentionDays(const QString &dataPath, QString *problem = nullptr);

} // namespace SettingsStore
