#pragma once

#include "shell/startup_sequence.h"

#include <QString>

#include <functional>

struct ProgramState;
struct FolderSettings;
class MessagePort;

// The load steps of the start button, in their order: start directory,
// language, the user data save folder, setting defaults, the user accounts
// and the access codes, each timed. The progress text is handed to the window
// after every change so that it can repaint while the steps still run.
struct StartupLoader
{
    // Seconds since midnight.
    using Clock = std::function<double()>;
    // One load step of another store; false when the program has to end.
    using Step = std::function<bool()>;

    enum class Result {
        Completed, // go on to the login
        Stopped,   // a step ended the program
    };

    ProgramState &state;
    FolderSettings &folder;
    MessagePort &messages;

    Clock clock = &secondsSinceMidnight;
    std::function<QString()> currentDirectory = &workingDirectory;
    std::function<void(const QString &)> showProgress;

    // Fills the empty currency and separator settings and sets the font size
    // (see ApplyCurrencyDefaults, kStartSchriftgroesse).
    std::function<void()> applySettingDefaults;
    // Builds the scramble alphabets and reads the user accounts.
    Step readUserStore;
    Step readAccessCodes;

    Result run(StartLanguage language);

    static double secondsSinceMidnight();
    static QString workingDirectory();
    // Seconds between two clock readings, formatted "0.00"; a reading after
    // midnight counts on from the day before.
    static QString loadTime(double from, double to);

    // The login's part: LoadTimes[3] from the end of the start button's steps
    // to t3, and the three progress lines the login shows.
    static QString finishDialogStep(ProgramState &state, double t3);

    // The texts shown while loading.
    static QString progressReadingUser();
    static QString progressReadingConfig(const ProgramState &state);
    static QString progressReadingDialog(const ProgramState &state);
};

// Creates DataPath + "VQ_USERDATASAVE" when it is missing; a folder that cannot
// be created is told to the user and start-up goes on. True when it exists.
bool EnsureUserDataSaveFolder(const QString &dataPath, MessagePort &messages);
