#pragma once

class QWidget;

// For timing the start of a program from outside: when the environment sets
// FT_QUIT_AFTER_FIRST_FRAME, the program ends as soon as the window has been
// painted for the first time (the event loop's next turn, once the painted
// frame has gone to the screen). Without the variable this does nothing.
void QuitAfterFirstFrameIfAsked(QWidget *window);
