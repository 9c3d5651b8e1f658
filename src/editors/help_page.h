#pragma once

#include <QString>

// Help pages of the settings editors lie below the dialog folder of the
// current language: DataPath + "vq_init\dialog\" + GER/ENG + "\helppages\" + file.
QString HelpPagePath(const QString &dataPath, const QString &dialogsprache, const QString &file);
