#pragma once

#include <QByteArray>
#include <QStringList>

// One run of the command-line tool built with the tests.
struct CliRun
{
    int exitCode = -1; // -1 when it crashed or did not end within a minute
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QStringList &args);
