/*
 * Replaces a set of files in stages: write() saves each entry to a temporary file, hands the
 * changes to the installed journal, and only then commits the saves in the order of add().
 * Result::files keeps that order, so one index names an entry, its save, its journal entry and its
 * result. The journal and withdraw functions are shared by all writers, so setJournal has to run
 * before the first write() that is to be recorded.
 */
#include "store/file_set_writer.h"

#include "store/legacy_path.h"
#include "store/write_target.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString faultText = u"Failure made by a test."_s;

FileSetWriter::Journal &journal()
{
    static FileSetWriter::Journal j;
    return j;
}

FileSetWriter::Withdraw &withdraw()
{
    static FileSetWriter::Withdraw w;
    return w;
}

} // namespace

void FileSetWriter::setJournal(Journal j, Withdraw w)
{
    journal() = std::move(j);
    withdraw() = std::move(w);
}

// Commits run from the front and stop at the first failure, so a count is enough to split the
// list: with three files and replacedCount 1, this gives file 0 and kept() gives files 1 and 2.
QStringList FileSetWriter::Result::replaced() const
{
    QStringList paths;
    for (qsizetype i = 0; i < replacedCount; ++i)
        paths.append(files.at(i).path);
    return paths;
}

QStringList FileSetWriter::Result::kept() const
{
    QStringList paths;
    for (qsizetype i = replacedCount; i < files.size(); ++i)
        paths.append(files.at(i).path);
    return paths;
}

QStringList FileSetWriter::Result::failed() const
{
    QStringList paths;
    for (const WriteResult &file : files)
        if (!file.ok)
            paths.append(file.path);
    return paths;
}

void FileSetWriter::add(const QString &legacyPath, const QByteArray &bytes)
{
    m_entries.append({legacyPath, bytes});
}

FileSetWriter::Result FileSetWriter::write() const
{
    Result result;
    // Every file goes to its temporary file first (only a regular file of the
    // data root or a new name, never through a link); the temporary files of a
    // set that is not replaced are removed when their saves are destroyed.
    std::vector<std::unique_ptr<WriteTarget::SaveFile>> saves;
    bool allWritten = true;
    // The loop goes on after a failure, so that failed() can name every file that could not be
    // written and not just the first.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        WriteResult file;
        file.path = LegacyPath::resolve(m_entries.at(i).legacyPath);
        auto save = std::make_unique<WriteTarget::SaveFile>(file.path, WriteTarget::Links::Refuse);
        QString error;
        if (!save->open())
            error = save->reason();
        else if (m_fault.step == Fault::Step::Write && m_fault.file == i)
            error = faultText;
        else if (!save->write(m_entries.at(i).bytes))
            error = save->reason();
        if (!error.isEmpty()) {
            file.ok = false;
            file.error = error;
            allWritten = false;
        }
        result.files.append(file);
        saves.push_back(std::move(save));
    }
    if (!allWritten)
        return result;

    // The changes are recorded before any file is replaced; a journal that
    // refuses them keeps every old file.
    QList<qint64> entryOfFile(m_entries.size(), 0);
    if (journal()) {
        QList<Change> changes;
        // Unchanged files are left out of the changes, so the two indexes drift apart: if file 1
        // of three is unchanged, fileOfChange is {0, 2} and the second receipt entry belongs to
        // file 2.
        QList<qsizetype> fileOfChange;
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            Change c;
            c.path = result.files.at(i).path;
            QFile old(c.path);
            const QFileInfo info(c.path);
            // isFile() follows links, so a link to a file needs its own test to count as not
            // existing.
            c.existed = info.isFile() && !info.isSymLink();
            if (c.existed && old.open(QIODevice::ReadOnly))
                c.before = old.readAll();
            c.after = m_entries.at(i).bytes;
            // A new file is recorded even when it will be empty, where before and after are equal.
            if (!c.existed || c.before != c.after) {
                changes.append(c);
                fileOfChange.append(i);
            }
        }
        if (!changes.isEmpty()) {
            const JournalReceipt receipt = journal()(changes);
            if (!receipt.refused.isEmpty()) {
                for (WriteResult &file : result.files) {
                    file.ok = false;
                    file.error = receipt.refused;
                }
                return result;
            }
            // A receipt may hold fewer entries than there were changes; the files without one keep
            // 0 and are passed over by the withdrawal.
            for (qsizetype k = 0; k < receipt.entries.size() && k < fileOfChange.size(); ++k)
                entryOfFile[fileOfChange.at(k)] = receipt.entries.at(k);
        }
    }

    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        WriteTarget::SaveFile &save = *saves.at(std::size_t(i));
        QString error;
        if (m_fault.step == Fault::Step::Replace && m_fault.file == i)
            error = faultText;
        else if (!save.commit())
            error = save.reason();
        if (!error.isEmpty()) {
            result.files[i].ok = false;
            result.files[i].error = error;
            break;
        }
        ++result.replacedCount;
    }
    // The files from the one that failed on keep their old content: their
    // entries go again.
    QList<qint64> notSaved;
    for (qsizetype i = result.replacedCount; i < m_entries.size(); ++i)
        if (entryOfFile.at(i) != 0)
            notSaved.append(entryOfFile.at(i));
    // Entries are left over only when the loop above broke off, so replacedCount is then the index
    // of the file that failed.
    if (!notSaved.isEmpty() && withdraw()) {
        if (const QString kept = withdraw()(notSaved); !kept.isEmpty())
            result.files[result.replacedCount].error +=
                u"\n"_s + u"The journal of changes still lists this save: "_s + kept;
    }
    return result;
}
