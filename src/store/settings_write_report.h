#pragma once

#include "store/write_result.h"

class DialogTexts;
class MessagePort;

// Shows the outcome of writing a settings file: that it could not be written
// (the old file is still whole), or which characters were stored as "?".
// Nothing is shown for a write without either.
void reportSettingsWrite(const WriteResult &result, const DialogTexts &texts, MessagePort &port);
