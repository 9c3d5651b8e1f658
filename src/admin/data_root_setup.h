#pragma once

#include <QString>
#include <QStringList>

class MessagePort;

// Builds a complete data root from the readable sources we ship (the data/
// folder of the source tree, embedded into the programs as ":/dataroot"):
// VQ_INIT with the folder configuration, account template, installation
// settings, layout settings and the dialog texts and help pages of both
// languages; VQ_SAMPLES and VQ_FIRM01 … VQ_FIRM10 with their databases and
// basic configuration files; VQ_USERDATASAVE; VQ_MATDAT with sample article
// lists. Every binary file is written by the program's own writers.
namespace DataRootSetup {

struct Result
{
    bool ok = true;
    QString error;     // one line when !ok
    QStringList steps; // what was created, one line each
};

// What a folder offered for a new data root holds.
enum class FolderState {
    Missing,  // nothing there yet
    Empty,    // an empty folder
    DataRoot, // a folder with VQ_INIT: a data root already
    Other,    // anything else: a file, or a folder holding other things
};
FolderState folderState(const QString &folder);

// The sources embedded into the programs.
QString embeddedSources();

// Refuses to touch a directory that already holds a data root ("VQ_INIT")
// unless force is set; force rewrites the installed files and keeps records
// that the databases already hold.
Result InitDataRoot(const QString &targetDir, const QString &sourcesDir, bool force);

} // namespace DataRootSetup
