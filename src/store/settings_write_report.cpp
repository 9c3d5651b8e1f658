#include "store/settings_write_report.h"

#include "store/message_port.h"

void reportSettingsWrite(const WriteResult &result, MessagePort &port)
{
    if (result.ok)
        return;
    port.tell(QStringLiteral("Die Datei konnte nicht geschrieben werden:\r\n") + result.path +
                  QStringLiteral("\r\n") + result.error,
              QStringLiteral("VARENO-Error"), MessagePort::Icon::Critical);
}
