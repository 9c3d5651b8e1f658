/*
 * Runs the timed load steps of the start button and builds the progress text after each. The
 * clock, the directory lookup and the steps are replaceable functions, so the order can be run
 * without the real stores. run leaves its times in ProgramState, where finishDialogStep picks them
 * up once the login has read the dialog texts.
 */
#include "shell/startup_loader.h"

#include "shell/program_state.h"
#include "store/folder_settings.h"
#include "store/legacy_path.h"
#include "store/message_port.h"

#include <QDir>
#include <QTime>

namespace {

constexpr double kSecondsPerDay = 86400.0;
const QString kLineEnd = QStringLiteral("\r\n");

QString userDoneLine(const ProgramState &state)
{
    return state.LoadTimes[1] + QStringLiteral(" ok: read: user");
}

QString configDoneLine(const ProgramState &state)
{
    return state.LoadTimes[2] + QStringLiteral(" ok: read: config settings");
}

} // namespace

double StartupLoader::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString StartupLoader::workingDirectory()
{
    return QDir::currentPath();
}

QString StartupLoader::loadTime(double from, double to)
{
    double seconds = to - from;
    // A negative difference means midnight has passed: from 86399.5 to 1.25 gives -86398.25, plus
    // 86400 is 1.75 seconds.
    if (seconds < 0)
        seconds += kSecondsPerDay;
    return QString::number(seconds, 'f', 2);
}

QString StartupLoader::progressReadingUser()
{
    return QStringLiteral("read: user ....");
}

QString StartupLoader::progressReadingConfig(const ProgramState &state)
{
    return userDoneLine(state) + kLineEnd + QStringLiteral("read: config settings ....");
}

QString StartupLoader::progressReadingDialog(const ProgramState &state)
{
    return userDoneLine(state) + kLineEnd + configDoneLine(state) + kLineEnd +
           QStringLiteral("read: dialog text ....");
}

// Needs a completed run before it, which sets LoadTimes[1], LoadTimes[2] and LoadStepStart. The
// time is taken before LoadStepStart moves on to t3.
QString StartupLoader::finishDialogStep(ProgramState &state, double t3)
{
    state.LoadTimes[3] = loadTime(state.LoadStepStart, t3);
    state.LoadStepStart = t3;
    return userDoneLine(state) + kLineEnd + configDoneLine(state) + kLineEnd + state.LoadTimes[3] +
           QStringLiteral(" ok: read: dialog");
}

StartupLoader::Result StartupLoader::run(StartLanguage language)
{
    const auto show = [this](const QString &text) {
        if (showProgress)
            showProgress(text);
    };

    const double t0 = clock();
    state.StartDirectory = currentDirectory();
    folder.Dialogsprache = DialogspracheOf(language);
    // The result is not used: a missing folder is reported to the user, but loading goes on.
    EnsureUserDataSaveFolder(state.DataPath, messages);
    if (applySettingDefaults)
        applySettingDefaults();

    show(progressReadingUser());
    // A step that is not set counts as done; one that returns false ends the run, and the later
    // times stay unchanged.
    if (readUserStore && !readUserStore())
        return Result::Stopped;
    const double t1 = clock();
    // Stored before the next progress text, which shows this time in its first line.
    state.LoadTimes[1] = loadTime(t0, t1);
    show(progressReadingConfig(state));

    if (readAccessCodes && !readAccessCodes())
        return Result::Stopped;
    const double t2 = clock();
    state.LoadTimes[2] = loadTime(t1, t2);
    state.LoadStepStart = t2;
    show(progressReadingDialog(state));
    return Result::Completed;
}

bool EnsureUserDataSaveFolder(const QString &dataPath, MessagePort &messages)
{
    // Joined without a separator, so dataPath has to end with one.
    const QString folder = dataPath + QStringLiteral("VQ_USERDATASAVE");
    if (LegacyPath::dirExists(folder) || LegacyPath::makePath(folder))
        return true;
    messages.tell(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.\n"
                                 "The folder \"%1\" could not be created.")
                      .arg(QDir::toNativeSeparators(LegacyPath::resolve(folder))),
                  QStringLiteral("VARENO-Error"), MessagePort::Icon::Warning);
    return false;
}
