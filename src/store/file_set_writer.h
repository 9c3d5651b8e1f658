#pragma once

#include "store/write_result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Files replaced as one: every file is first written whole to a temporary
// file beside its target; the old files are replaced only when all of them
// were written. A file that fails at that step leaves every old file as it
// was. Should a replacement itself still fail (the folder changed between
// the two steps), replacing stops there and the result tells which files
// are new and which still hold their old content.
class FileSetWriter
{
public:
    struct Result
    {
        // In the order added; a file that failed has ok false and the reason.
        QList<WriteResult> files;
        // The files replaced, counted from the first; all of them when the
        // set was written, none when a file failed before replacing began.
        qsizetype replacedCount = 0;

        bool ok() const { return replacedCount == files.size(); }
        QStringList replaced() const; // native paths now holding the new content
        QStringList kept() const;     // native paths still holding the old content
        QStringList failed() const;   // native paths of the files that failed
    };

    // A failure made to happen, for tests: the write of one file (before
    // anything is replaced) or its replacement.
    struct Fault
    {
        enum class Step { None, Write, Replace };
        Step step = Step::None;
        int file = -1; // index in the order added
    };

    // One file of a set about to be replaced: what it held and will hold.
    struct Change
    {
        QString path; // native
        bool existed = false;
        QByteArray before;
        QByteArray after;
    };
    // What the journal made of a set's changes: refused them (an error text;
    // no file is then replaced) or recorded them, each under an entry
    // (in the order of the changes; 0 where a change was not recorded).
    struct JournalReceipt
    {
        QString refused;
        QList<qint64> entries;
    };
    // Records the changes of a set before its files are replaced (the journal
    // of changes, which the program installs once). Empty: nothing is
    // recorded.
    using Journal = std::function<JournalReceipt(const QList<Change> &changes)>;
    // Takes back the entries of changes whose files were not replaced after
    // all, so the journal never shows a save that did not happen; an error
    // text when it cannot (the failed file's error then names it).
    using Withdraw = std::function<QString(const QList<qint64> &entries)>;
    static void setJournal(Journal journal, Withdraw withdraw = {});

    void add(const QString &legacyPath, const QByteArray &bytes);
    void injectFault(Fault fault) { m_fault = fault; }

    Result write() const;

private:
    struct Entry
    {
        QString legacyPath;
        QByteArray bytes;
    };
    QList<Entry> m_entries;
    Fault m_fault;
};
