/*
 * Reads the table layout settings and derives the section colour from them; a failed read returns
 * before the colour step, so the colour in use stays.
 */
#include "shell/section_colour.h"

#include "shell/program_state.h"
#include "store/colour_scheme.h"
#include "store/table_layout_file.h"
#include "store/table_layout_settings.h"

void SetColourScheme(const TableLayoutSettings &layout, ProgramState &program)
{
    if (const auto colour = SectionColourOf(layout.Hintergrundfarbe, program.BaseColor))
        program.SectionColor = *colour;
}

bool ReadTableLayoutAndColours(TableLayoutSettings &layout, ProgramState &program)
{
    if (!ReadTableLayout(layout, program.DataPath))
        return false;
    SetColourScheme(layout, program);
    return true;
}
