#include "store/file_set_writer.h"

#include "store/legacy_path.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Renaming over a read-only file would succeed (even more so as root);
// respect the read-only flag instead.
QString refusal(const QString &native)
{
    const QFileInfo existing(native);
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.exists() &&
        (!existing.isFile() || !existing.isWritable() || !(existing.permissions() & anyWrite)))
        return u"The file is read-only."_s;
    return {};
}

// Writes the bytes to the temporary file of a save. The write and the flush
// are checked on their own: QSaveFile::commit() of Qt 6.4 reports success
// after a buffered write that failed (disk full) and renames the short file
// over the old one.
QString writeTemporary(QSaveFile &file, const QByteArray &bytes)
{
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush()) {
        // A short write sets no error of its own.
        const QString why =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : u"Only %1 of %2 bytes could be written."_s.arg(qMax<qint64>(written, 0))
                      .arg(bytes.size());
        file.cancelWriting();
        return why;
    }
    return {};
}

const QString faultText = u"Failure made by a test."_s;

} // namespace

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
    // Every file goes to its temporary file first; the temporary files of a
    // set that is not replaced are removed when their saves are destroyed.
    std::vector<std::unique_ptr<QSaveFile>> saves;
    bool allWritten = true;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        WriteResult file;
        file.path = LegacyPath::resolve(m_entries.at(i).legacyPath);
        auto save = std::make_unique<QSaveFile>(file.path);
        QString error = refusal(file.path);
        if (error.isEmpty() && m_fault.step == Fault::Step::Write && m_fault.file == i)
            error = faultText;
        if (error.isEmpty())
            error = writeTemporary(*save, m_entries.at(i).bytes);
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

    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QSaveFile &save = *saves.at(std::size_t(i));
        QString error;
        if (m_fault.step == Fault::Step::Replace && m_fault.file == i)
            error = faultText;
        else if (!save.commit())
            error = save.errorString();
        if (!error.isEmpty()) {
            result.files[i].ok = false;
            result.files[i].error = error;
            break;
        }
        ++result.replacedCount;
    }
    return result;
}
