#pragma once

class QWidget;

// Keyboard mnemonics of a window's own controls: its push buttons, check
// boxes and radio buttons, and the labels that name a field (a buddy). The
// captions come from the dialog texts, which carry few marks, so the window
// chooses a free letter for each at run time (MenuMnemonics::assign): the
// first of two captions that bring the same letter keeps it, the second is
// marked afresh. Controls inside a grid or a toolbar take part no more than
// hidden ones. The reserved letters (those of the menus the main window
// keeps open beside the window) go to none. Call it again after the captions
// changed.
namespace WindowMnemonics {

void assign(QWidget *window, const QString &reserved = {});

} // namespace WindowMnemonics
