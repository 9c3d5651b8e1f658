#pragma once

struct AccessCodeList;
struct ConfigState;
struct DataPaths;
struct UserStore;
struct WindowLook;
class DialogTexts;
class FolderDatabases;
class MessagePort;
class WindowChain;
class WindowHost;

// What every window works on and how it reaches the rest of the program: the
// process-wide records, which live from start-up to the end, and the main
// window as host. Windows hold it by reference. Of the program's run-time
// state a window sees the data paths and what it shows (WindowLook); the rest
// is the shell's.
struct WindowContext
{
    DataPaths &paths;
    const WindowLook &look;
    ConfigState &config;
    DialogTexts &texts;
    UserStore &users;
    AccessCodeList &codes;
    const FolderDatabases &databases; // of the active data folder
    MessagePort &messages;
    WindowHost &host;
    // Where the chain keys "back", "next" and "up" lead.
    const WindowChain &chain;
};
