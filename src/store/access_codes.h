#pragma once

#include "store/write_result.h"

#include <QByteArray>
#include <QString>

#include <array>

class MessagePort;
struct InstallationSettings;

// The 100 texts of the access code file. Entry 70 is the configuration
// password, entry 50 the service code; the other entries are decoys nothing
// reads. Index 0 is unused.
struct AccessCodeList
{
    static constexpr int Size = 100;
    static constexpr int ConfigurationPasswordEntry = 70;
    static constexpr int ServiceCodeEntry = 50;

    std::array<QString, Size + 1> entries{};

    QString &ConfigurationPassword() { return entries[ConfigurationPasswordEntry]; }
    const QString &ConfigurationPassword() const { return entries[ConfigurationPasswordEntry]; }
    QString &ServiceCode() { return entries[ServiceCodeEntry]; }
    const QString &ServiceCode() const { return entries[ServiceCodeEntry]; }

    // The login check: the password equals the configuration password or the
    // service code (whole text, case-sensitive). An empty code accepts
    // nothing, so an empty or unread entry never lets an empty password in.
    bool acceptsPassword(const QString &password) const;
};

namespace AccessCodeFile {
QString path(const QString &dataPath); // VQ_INIT\vareno_01.cfg
} // namespace AccessCodeFile

enum class MissingAccessCodeFile {
    Create,       // start-up: create it with decoys and the installation's codes
    LeaveMissing, // inspection: write nothing
};

struct AccessCodeReadResult
{
    enum class Outcome {
        Read,
        Created,  // the file was missing (or empty) and has been written
        NotFound, // the file is missing and was not created
    };
    Outcome outcome = Outcome::Read;
    QString path;         // native path of the file
    bool complete = true; // false when the file ended before entry 100
    bool damaged = false; // the file could not be opened or held an unknown item
    WriteResult created;  // the write of a newly created list
};

// Reads the access code file into the list. A missing (or empty) file is first
// created: decoys of a random number 1 … 999 and the installation's decoy
// suffix, entry 50 the service code, entry 70 the initial configuration
// password. Entries that cannot be read keep their value and the user is told;
// a damaged file is never rewritten here.
AccessCodeReadResult ReadAccessCodes(AccessCodeList &list, const QString &dataPath,
                                     const InstallationSettings &installation, MessagePort &port,
                                     MissingAccessCodeFile missing = MissingAccessCodeFile::Create);

// Reads the entries from the bytes of an access code file over the list,
// as the file reading does: complete and damaged of result are set, the user
// told what could not be read.
void ReadAccessCodesBytes(AccessCodeList &list, const QByteArray &bytes, MessagePort &port,
                          AccessCodeReadResult &result);

// Writes the list to the access code file. A failed write leaves the old file
// whole and is reported to the user.
WriteResult WriteAccessCodes(const AccessCodeList &list, const QString &dataPath,
                             MessagePort &port);
