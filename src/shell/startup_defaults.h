#pragma once

#include <QString>

struct ConfigState;

// Values the start button gives the currency and separator settings when they
// are still empty, before any configuration of a data folder has been read.
void ApplyCurrencyDefaults(QString &WaehrungsEinheit, QString &Dezimaltrennung,
                           QString &Tausendertrennung);

// The font size the start button sets (Schriftgroesse of the table layout).
inline constexpr int kStartSchriftgroesse = 2;

// The start button's defaults on the process-wide settings: the currency and
// separators of the calculation base configuration, and the table font size.
void ApplyStartupDefaults(ConfigState &config);
