#pragma once

#include <QColor>
#include <QString>

// What the windows show of the program's run-time state: the colours the
// table layout gives and the version in print headers and the system
// information. The shell keeps it up to date; windows read it through their
// context and never see the rest of the program state.
struct WindowLook
{
    QString VersionText = QStringLiteral("CFG 2.99.10");
    QColor BaseColor = QColor(0xC0, 0xC0, 0xFF); // &H00FFC0C0&
    // Heading rows and label cells of the basic configuration editor, derived
    // from Hintergrundfarbe. Before the table layout file is read it holds the
    // colour of "colours on" (&H0080C0FF&), the value every successful read gives.
    QColor SectionColor = QColor(0xFF, 0xC0, 0x80);
};
