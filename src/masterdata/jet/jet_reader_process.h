#pragma once

#include "masterdata/jet/jet_record_stream.h"

#include <QString>

#include <functional>

// Jet databases are read by the program ftconfig-jetread in a process of its
// own: libmdb reads files from other machines and is not made for damaged
// ones, and a crash or hang in it must not take the program with it.

// A reader that writes nothing for this long is taken to hang and is stopped.
inline constexpr int JetReadIdleLimitMs = 60000;

struct JetReaderLaunch
{
    QString program; // empty: JetReaderProcess::defaultProgram()
    int idleLimitMs = JetReadIdleLimitMs;
};

namespace JetReaderProcess {

// The reader next to the running program, else the one the build made.
QString defaultProgram();

// Handed each record as it arrives; returns false to stop the reader.
using RecordSink = std::function<bool(const JetRecordStream::Record &)>;

struct Outcome
{
    bool ok = false;        // the reader ran, ended normally with exit code 0, output well-formed
    bool started = false;   // the reader could be started
    bool stopped = false;   // the sink asked to stop
    bool malformed = false; // the output is not in the reader's format
    QString problem;        // why not ok
};

// Runs the reader on the database file and hands its records to the sink.
Outcome run(const JetReaderLaunch &launch, const QString &nativePath, const RecordSink &sink);

} // namespace JetReaderProcess
