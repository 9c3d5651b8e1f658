#pragma once

struct WindowContext;

// The menu command "Alle Texte tauschen": the three questions, the write of
// the configuration when the last is answered Yes, and the menu captions set
// again at once whenever a text changed (also when the write waits for the
// next save), so the menus show what will be written.
void ExchangeAllTexts(WindowContext &context);
