#include "store/colour_scheme.h"

#include "shell/program_state.h"
#include "store/config_state.h"
#include "store/vb_colour.h"

void SetColourScheme(const ConfigState &config, ProgramState &program)
{
    switch (config.layout.Hintergrundfarbe) {
    case 0:
        program.SectionColor = program.BaseColor;
        break;
    case 1:
        program.SectionColor = VbColour::toColor(SectionColourOn);
        break;
    default:
        break;
    }
}
