#include "shell/startup_defaults.h"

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
