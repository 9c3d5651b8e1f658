#pragma once

struct CalcConfigWriteResult;
class DialogTexts;
class MessagePort;

// Shows what WriteCalcConfig reports: which characters were stored as "?",
// and one message naming every file that could not be written (their
// previous content is kept). Nothing is shown for a clean write.
void reportCalcConfigWrite(const CalcConfigWriteResult &result, const DialogTexts &texts,
                           MessagePort &port);
