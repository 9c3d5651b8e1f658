#pragma once

struct ProgramState;
struct ConfigState;
struct UserStore;
struct AccessCodeList;
class DialogTexts;
class MessagePort;

// The process-wide records the shell windows work on. They live from start-up
// to the end of the program; the windows only hold references.
struct ShellContext
{
    ProgramState &program;
    ConfigState &config;
    DialogTexts &texts;
    UserStore &users;
    AccessCodeList &codes;
    MessagePort &messages;
};
