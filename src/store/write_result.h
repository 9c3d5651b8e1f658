#pragma once

#include <QString>
#include <QStringList>

// Outcome of writing one file. A failed write leaves the previous file whole.
struct WriteResult
{
    bool ok = true;
    QString path;        // native path that was (or should have been) written
    QString error;       // why it failed, in the system's words
    QString unencodable; // characters stored as '?' because Windows-1252 lacks them

    explicit operator bool() const { return ok; }
};
