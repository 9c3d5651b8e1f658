#pragma once

struct AccessCodeList;
struct ConfigState;
struct ProgramState;
struct UserStore;
class DialogTexts;
class FolderDatabases;
class MessagePort;
class WindowHost;

// What every window works on and how it reaches the rest of the program: the
// process-wide records, which live from start-up to the end, and the main
// window as host. Windows hold it by reference.
struct WindowContext
{
    ProgramState &program;
    ConfigState &config;
    DialogTexts &texts;
    UserStore &users;
    AccessCodeList &codes;
    const FolderDatabases &databases; // of the active data folder
    MessagePort &messages;
    WindowHost &host;
};
