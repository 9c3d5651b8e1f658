#pragma once

#include "print/print_settings.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

#include <memory>

struct ConfigState;
struct ProgramState;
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

// The print keys this gives.
QStringList keys();

// What the grids are filled from: the state of a data folder (its
// configuration read into config, the texts of the language read).
struct Inputs
{
    ConfigState &config;
    const ProgramState &program;
    const DialogTexts &texts;
    const UserStore &users;
    int group = 0; // the text group of "Dialogtexte"
    int slot = 0;  // the master table slot of "Stammdaten" (1 … 10, 12 … 15)
    QString id;    // the machine cost record of "Stammdaten_Maschinen_Detail"
};

// The grid of a print key; an empty model and an error text when the key is
// unknown here or its argument is refused.
Grid build(const QString &key, const Inputs &inputs, QString &error);

} // namespace StandalonePrintSources
