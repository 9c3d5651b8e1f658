#pragma once

struct AccessCodeList;
struct ConfigState;
struct ProgramState;
struct UserStore;
class DialogTexts;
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
    MessagePort &messages;
    WindowHost &host;
};
