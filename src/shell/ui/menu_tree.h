#pragma once

// The menu bar of the main window as data: top menus, entries and separators
// in their order, with the design captions the entries show until the
// dialog texts give them their run-time captions.
struct MenuTreeItem
{
    enum class Kind { TopMenu, Entry, Separator };
    Kind kind;
    const char *name;
    const char *caption = "";
    bool hidden = false;
    bool neverEnabled = false;
};

extern const MenuTreeItem kMenuTree[];
extern const int kMenuTreeSize;
