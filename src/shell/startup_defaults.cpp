/*
 * Gives the settings usable start values: currency and separators are filled only where empty, so
 * calling it again keeps what is there.
 */
#include "shell/startup_defaults.h"

#include "calcconfig/config_state.h"

void ApplyCurrencyDefaults(QString &WaehrungsEinheit, QString &Dezimaltrennung,
                           QString &Tausendertrennung)
{
    if (WaehrungsEinheit.isEmpty())
        WaehrungsEinheit = QStringLiteral("EUR");
    if (Dezimaltrennung.isEmpty())
        Dezimaltrennung = QStringLiteral(",");
    if (Tausendertrennung.isEmpty())
        Tausendertrennung = QStringLiteral(".");
}

void ApplyStartupDefaults(ConfigState &config)
{
    ApplyCurrencyDefaults(config.calc.WaehrungsEinheit, config.calc.Dezimaltrennung,
                          config.calc.Tausendertrennung);
    // Set on every call, whatever size the layout held before.
    config.layout.Schriftgroesse = kStartSchriftgroesse;
}
