#pragma once

#include <QList>
#include <QString>

class DialogTexts;
struct CalcConfig;

// A run-time caption of one entry of the main window's menus, by the entry's name.
struct MenuCaption
{
    QString menu;
    QString caption;
};

// The captions SetMenuCaptions gives the menu entries, from the dialog texts,
// the dialog page names and the master table titles. Entries not listed keep
// their design caption.
QList<MenuCaption> MenuCaptions(const DialogTexts &texts, const CalcConfig &calc);

// The six top menus that LockMenus and UnlockMenus switch.
QList<QString> TopMenuNames();
