#pragma once

#include "store/data_paths.h"

#include <QColor>
#include <QString>

#include <array>

// Run-time state of the process that is not a stored setting.
//
// The data part (paths of the data root, the active folder and the language)
// is DataPaths, which the core layers take; this adds what the windows show.
// It derives from DataPaths so that the windows keep reading program.DataPath,
// program.FirmFolder, ... while every core function is handed the DataPaths
// part alone.
struct ProgramState : DataPaths
{
    QString ProgramMode = QStringLiteral("Config"); // the calculation program runs as "main"
    QString VersionText = QStringLiteral("CFG 2.99.10");
    QString TitlePrefix;
    QColor BaseColor = QColor(0xC0, 0xC0, 0xFF); // &H00FFC0C0&
    // Heading rows and label cells of the basic configuration editor, derived
    // from Hintergrundfarbe. Before the table layout file is read it holds the
    // colour of "colours on" (&H0080C0FF&), the value every successful read gives.
    QColor SectionColor = QColor(0xFF, 0xC0, 0x80);
    QString ActiveFormName; // "StartMenue" while the start menu is open
    bool StopRequested = false;
    std::array<QString, 4> LoadTimes{}; // [1..3] used, seconds formatted "0.00"
    // Clock (seconds since midnight) when the last start-up load step ended;
    // the login measures the dialog text step, LoadTimes[3], from it.
    double LoadStepStart = 0.0;
    QString MainWindowCaption;
};
