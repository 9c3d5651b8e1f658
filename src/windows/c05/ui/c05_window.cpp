#include "windows/c05/ui/c05_projektfolderconfig.h"

#include "editors/settings_editor.h"
#include "kit/window_descriptor.h"

using namespace Qt::StringLiterals;
using EditorChain::Target;

QList<WindowDescriptor> ftWindows_c05()
{
    return {
        {.code = u"C05"_s, .open = EditorOpener<C05_ProjektfolderConfig>},
    };
}
