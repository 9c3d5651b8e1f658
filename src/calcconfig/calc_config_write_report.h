#pragma once

struct CalcConfigWriteResult;
class DialogTexts;
class MessagePort;

// Shows what WriteCalcConfig reports: which characters were stored as "?",
// and one message naming every file that could not be written (then every
// file keeps its previous content) or, when replacing the files stopped part
// way, which files are new and which keep their previous content. Nothing is
// shown for a clean write.
void reportCalcConfigWrite(const CalcConfigWriteResult &result, const DialogTexts &texts,
                           MessagePort &port);
