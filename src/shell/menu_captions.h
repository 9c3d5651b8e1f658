#pragma once

#include <QList>
#include <QString>

class DialogTexts;
struct CalcConfig;
struct ConfigState;

// A run-time caption of one entry of the main window's menus, by the entry's name.
struct MenuCaption
{
    QString menu;
    QString caption;
};

// The captions SetMenuCaptions gives the menu entries, from the dialog texts,
// the dialog page names and the master table titles. Entries not listed keep
// their design caption. With the configuration state, a table title that is a
// language default shows in the dialog language (TableLabelShown).
QList<MenuCaption> MenuCaptions(const DialogTexts &texts, const CalcConfig &calc,
                                const ConfigState *shown = nullptr);

// The six top menus that LockMenus and UnlockMenus switch.
QList<QString> TopMenuNames();
