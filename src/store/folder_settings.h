#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Settings of the folder configuration: dialog language, active data folder,
// descriptions and activation of the firm folders. Index 0 of the arrays is unused.
struct FolderSettings
{
    QString Dialogsprache;   // ".GER" or ".ENG"
    qint16 Firmenordner = 2; // 1 = VQ_SAMPLES, 2..11 = VQ_FIRM01..VQ_FIRM10
    std::array<QString, 11> FolderDescription{};
    std::array<qint16, 11> FolderActivation{};
};
