#pragma once

class QMenuBar;

// Gives the top menus of a menu bar, and the entries of each of its menus,
// mnemonics of their own (MenuMnemonics::assign). Call it again whenever
// captions change: a caption it marked is marked afresh from its own text.
void AssignMenuMnemonics(QMenuBar *bar);
