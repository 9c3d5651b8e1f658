#pragma once

struct ProgramState;
struct TableLayoutSettings;

// Derives SectionColor from Hintergrundfarbe: 1 gives &H0080C0FF&, 0 the base
// colour; any other value leaves it unchanged.
void SetColourScheme(const TableLayoutSettings &layout, ProgramState &program);

// Reads the table layout settings below program.DataPath (ReadTableLayout)
// and, when the file could be read, derives the colour scheme from them.
bool ReadTableLayoutAndColours(TableLayoutSettings &layout, ProgramState &program);
