#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One run of the command-line tool built with the tests.
struct CliRun
{
    int exitCode = -1; // -1 when it crashed or did not end within a minute
    QByteArray out;
    QByteArray err;

    // Standard output read as one JSON object (empty when it is not one).
    QJsonObject json() const;
};

// Runs the tool with the arguments, in the working directory when one is given.
CliRun runCli(const QStringList &args, const QString &workingDirectory = {});
