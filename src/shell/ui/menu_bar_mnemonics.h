#pragma once

class QMenuBar;

// Gives the top menus of a menu bar, and the entries of each of its menus,
// mnemonics of their own (MenuMnemonics::assign). Call it again whenever
// captions change or menus are greyed: a caption it marked is marked afresh
// from its own text, and a greyed top menu carries no mark.
void AssignMenuMnemonics(QMenuBar *bar);
