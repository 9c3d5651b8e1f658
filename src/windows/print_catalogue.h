#pragma once

#include "grid/print_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace StandalonePrintSources {

// The print keys that print without their window.
QStringList keys();

// The grid of a print key; an empty model and an error text when the key is
// unknown here or its argument is refused.
Grid build(const QString &key, const Inputs &inputs, QString &error);

} // namespace StandalonePrintSources

namespace PrintCatalogue {
// Every window folder's print keys, by the generated list of the folders
// (each folder with a <folder>_print.cpp defines ftPrints_<folder>()).
QList<PrintEntry> declared();
} // namespace PrintCatalogue

namespace PrintSources {
// The printable grids of every window, by their print key.
const QList<Source> &all();
std::optional<Source> find(const QString &key);
} // namespace PrintSources
