#pragma once

#include "store/dialog_text_reader.h"

class DialogTexts;
struct ConfigState;
struct ProgramState;

// Points DialogFolder at the texts of the dialog language (data root +
// "VQ_INIT\DIALOG\" + the last three letters of Dialogsprache + "\"), then
// reads the dialog texts and the table labels of that folder. A language that
// could lead outside the dialog folder (path separators, "..") changes nothing.
DialogTextReadReport SetLanguagePaths(ProgramState &program, ConfigState &config,
                                      DialogTexts &texts);
