/*
 * Fills the print settings for an editor's grid: the print key picks the source, and program, user
 * settings and clock supply the header values.
 */
#include "editors/framework/print_source.h"

#include "calcconfig/config_state.h"
#include "print/print_clock.h"
#include "print/print_sources.h"
#include "shell/program_state.h"

namespace EditorPrint {

PrintSettings settingsFor(const QString &printKey, const QString &title, const ConfigState &config,
                          const ProgramState &program, const QString &jobNameSuffix)
{
    // An unknown key ends here with default settings.
    const auto source = PrintSources::find(printKey);
    if (!source)
        return PrintSettings{};
    PrintSources::HeaderValues values;
    values.version = program.VersionText;
    values.firm = config.user.Firmenkopfzeile[1];
    values.department = config.user.Firmenkopfzeile[2];
    values.title = title;
    // Read once per call, so settings that are kept hold the time they were built.
    values.time = PrintClock::now();
    return PrintSources::settingsFor(*source, values, jobNameSuffix);
}

} // namespace EditorPrint
