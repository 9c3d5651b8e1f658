#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Values of this installation that act as secrets and therefore are not built
// into the program: the initial configuration password, the service code and
// the suffix of the decoy entries of the access code list. They are read from
// a small key=value text file (Windows-1252) below VQ_INIT:
//
//   ConfigurationPassword=<1 to 8 characters>
//   ServiceCode=<1 to 8 characters>
//   DecoySuffix=<5 characters>
//   HelpBaseAddress=<web address of the help pages; empty: the pages installed
//                    in VQ_INIT\WEBHELP>
//
// Blank lines and lines starting with '#' or ';' are ignored; keys are not
// case-sensitive. A missing file or key, or a value that the access code file
// cannot hold, gives the default value.
struct InstallationSettings
{
    QString ConfigurationPassword; // entry 70 of a newly created access code list
    QString ServiceCode;           // entry 50 of a newly created access code list
    QString DecoySuffix;           // ends every decoy entry
    QString HelpBaseAddress;       // not a secret; empty: the installed help pages

    // The values used when the file or a key is missing. The one place they live.
    static InstallationSettings defaults();
};

namespace InstallationSettingsFile {
QString path(const QString &dataPath); // VQ_INIT\installation.cfg
} // namespace InstallationSettingsFile

struct InstallationSettingsReadResult
{
    InstallationSettings settings;
    bool fileFound = false;
    QStringList problems; // lines or values that were ignored, one line each
};

InstallationSettingsReadResult ReadInstallationSettings(const QString &dataPath);
// The same over the file's bytes (fileFound stays false: the caller knows).
InstallationSettingsReadResult ReadInstallationSettingsBytes(const QByteArray &bytes);
