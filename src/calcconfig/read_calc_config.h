#pragma once

struct ConfigState;
struct ProgramState;
class DialogTexts;
class MessagePort;

// Reads files 01, 02, 03, 04, 05 and 07 of the active data folder
// (program.FirmFolder) into state.calc, then applies the defaults after
// reading. A missing file or folder asks whether to fall back to data folder
// 2: Yes stops reading and sets state.calc.ConfigFallbackFlag, No passes the
// file over. Unreadable lines keep their settings; nothing else is reported.
void ReadCalcConfig(ConfigState &state, const ProgramState &program, const DialogTexts &texts,
                    MessagePort &port);
