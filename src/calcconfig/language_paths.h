#pragma once

#include "store/dialog_text_reader.h"

class DialogTexts;
struct ConfigState;
struct DataPaths;

// Points DialogFolder at the texts of the dialog language (data root +
// "VQ_INIT\DIALOG\" + the last three letters of Dialogsprache + "\"), then
// reads the dialog texts and the table labels of that folder; the labels in
// use of the calculation base configuration take the defaults read. A
// language that could lead outside the dialog folder (path separators, "..")
// changes nothing.
DialogTextReadReport SetLanguagePaths(DataPaths &paths, ConfigState &config, DialogTexts &texts);
