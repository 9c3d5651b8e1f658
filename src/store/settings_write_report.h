#pragma once

#include "store/write_result.h"

class MessagePort;

// Tells the user that a settings file could not be written (the old file is
// still whole). Nothing is shown for a successful write.
void reportSettingsWrite(const WriteResult &result, MessagePort &port);
