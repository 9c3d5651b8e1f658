#pragma once

#include "print/print_settings.h"
#include "print/print_sources.h"

#include <QAbstractItemModel>
#include <QChar>
#include <QString>

#include <memory>

struct ConfigState;
struct DataPaths;
struct WindowLook;
struct UserStore;
class DialogTexts;

// The grids that print without their window, filled as their editor fills
// them, with the print settings the editor gives them: what support staff
// print in batch from the command line.
namespace StandalonePrintSources {

struct Grid
{
    std::unique_ptr<QAbstractItemModel> model;
    PrintSettings settings;
};

// What the grids are filled from: the state of a data folder (its
// configuration read into config, the texts of the language read).
struct Inputs
{
    ConfigState &config;
    const DataPaths &paths;
    const WindowLook &look;
    const DialogTexts &texts;
    const UserStore &users;
    int group = 0; // the text group of "Dialogtexte"
    int slot = 0;  // the master table slot of "Stammdaten" (1 … 10, 12 … 15)
    QString id;    // the machine cost record of "Stammdaten_Maschinen_Detail"

    // The decimal separator of the basic configuration (a comma when unset).
    QChar decimal() const;
};

using Builder = Grid (*)(const Inputs &inputs, QString &error);

} // namespace StandalonePrintSources

// A print key a window declares beside its grids: its source (job name,
// header and date form, page) and, where its grid prints without the window,
// how the grid is built.
struct PrintEntry
{
    const PrintSources::Source *source = nullptr;
    StandalonePrintSources::Builder build = nullptr; // null: prints from its window only
};
