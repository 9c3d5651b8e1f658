#pragma once

#include "editors/framework/grid_model.h"
#include "print/print_settings.h"

#include <QString>
#include <QStringList>

#include <memory>

struct ConfigState;
struct ProgramState;
class DialogTexts;

// The grids that print without their window, filled as their editor fills
// them, with the print settings the editor gives them: what support staff
// print in batch from the command line.
namespace StandalonePrintSources {

struct Grid
{
    std::unique_ptr<GridModel> model;
    PrintSettings settings;
};

// The print keys this gives.
QStringList keys();

// The grid of a print key for the state of a data folder (its configuration
// read into config, texts of the language read); an empty model and an
// error text when the key is unknown here.
Grid build(const QString &key, ConfigState &config, const ProgramState &program,
           const DialogTexts &texts, QString &error);

} // namespace StandalonePrintSources
