/*
 * Reduces the configured decimal separator text to its first character, ignoring any further ones.
 */
#include "grid/print_entry.h"

#include "calcconfig/config_state.h"

namespace StandalonePrintSources {

QChar Inputs::decimal() const
{
    const QString separator = config.calc.Dezimaltrennung;
    return separator.isEmpty() ? u',' : separator.at(0);
}

} // namespace StandalonePrintSources
