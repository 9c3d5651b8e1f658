#include "import/fixed_width_list.h"

#include "import/article_list_files.h"
#include "store/cp1252_codec.h"
#include "store/legacy_path.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace FixedWidthList {

namespace {

constexpr qint64 blockSize = 1 << 20;

} // namespace

namespace {

// The rows of a reader that open() or openBytes() has just been called on.
ArticleListRows takeRows(Reader &reader, bool opened, const QString &path)
{
    ArticleListRows rows;
    rows.path = path;
    if (!opened) {
        rows.problem = reader.problem();
        return rows;
    }
    rows.read = true;
    rows.records.reserve(reader.lineCount());
    ImportRecord record;
    while (reader.next(record))
        rows.records.append(record);
    return rows;
}

} // namespace

ArticleListRows read(const QString &dataPath, const ImportDefinition &definition)
{
    const QString path = ArticleListFiles::below(dataPath, ArticleListFiles::fixedWidthList());
    Reader reader(definition);
    const bool opened = reader.open(path);
    return takeRows(reader, opened, path);
}

ArticleListRows readBytes(const QByteArray &bytes, const ImportDefinition &definition)
{
    Reader reader(definition);
    const bool opened = reader.openBytes(bytes);
    return takeRows(reader, opened, QString());
}

Reader::Reader(const ImportDefinition &definition)
    : m_borders(definition)
{
}

bool Reader::open(const QString &legacyPath)
{
    m_file.setFileName(LegacyPath::resolve(legacyPath));
    const QFileInfo info(m_file.fileName());
    if (!info.exists()) {
        m_problem = ListProblem::Missing;
        return false;
    }
    if (!info.isFile() || !m_file.open(QIODevice::ReadOnly)) {
        m_problem = ListProblem::Unreadable;
        return false;
    }
    m_in = &m_file;
    return start();
}

bool Reader::openBytes(const QByteArray &bytes)
{
    m_buffer.setData(bytes);
    if (!m_buffer.open(QIODevice::ReadOnly)) {
        m_problem = ListProblem::Unreadable;
        return false;
    }
    m_in = &m_buffer;
    return start();
}

bool Reader::start()
{
    // Counted first, a block at a time, so that progress can say "n of m". A
    // short list takes blocks no larger than itself (4 KB at least); one that
    // grows meanwhile takes more of them.
    m_blockSize = std::clamp<qint64>(m_in->size(), 4096, blockSize);
    QByteArray block(m_blockSize, Qt::Uninitialized);
    char last = '\n';
    for (;;) {
        const qint64 got = m_in->read(block.data(), m_blockSize);
        if (got < 0) {
            m_problem = ListProblem::Unreadable;
            return false;
        }
        if (got == 0)
            break;
        // A workbook or other binary file under the list's name is refused
        // before a row of it is cut into fields.
        if (std::memchr(block.constData(), '\0', std::size_t(got))) {
            m_problem = ListProblem::NotText;
            return false;
        }
        m_size += got;
        for (const char *p = block.constData(), *end = p + got;
             (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
            ++m_lines;
        last = block.at(got - 1);
    }
    if (last != '\n')
        ++m_lines; // the last line without its end
    if (!m_in->seek(0)) {
        m_problem = ListProblem::Unreadable;
        return false;
    }
    return true;
}

bool Reader::fill()
{
    if (m_atEnd)
        return false;
    m_block.remove(0, m_at);
    m_at = 0;
    const qsizetype kept = m_block.size();
    m_block.resize(kept + m_blockSize);
    const qint64 got = m_in->read(m_block.data() + kept, m_blockSize);
    m_block.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) {
        m_failed = got < 0;
        m_atEnd = true;
        return false;
    }
    return true;
}

bool Reader::next(ImportRecord &record)
{
    // Lines appended to the file after open() counted it are not given.
    if (m_given >= m_lines)
        return false;
    qsizetype end = -1;
    for (;;) {
        // A line may span several blocks; fill() moves its start to the front and resets m_at, so
        // each search begins there again.
        end = m_block.indexOf('\n', m_at);
        if (end >= 0 || !fill())
            break;
    }
    const qsizetype stop = end >= 0 ? end : m_block.size();
    if (stop == m_at && end < 0)
        return false; // nothing left although lines were counted: the file shrank
    qsizetype length = stop - m_at;
    if (length > 0 && m_block.at(m_at + length - 1) == '\r')
        --length;
    const QString line = Cp1252::decode(QByteArrayView(m_block.constData() + m_at, length));
    // The line end is taken but not decoded: for "AB" with CR LF, length is 2 and taken is 4.
    const qsizetype taken = (end >= 0 ? end + 1 : stop) - m_at;
    m_consumed += taken;
    m_at += taken;
    FixedWidthCut::cutLine(line, m_borders, record);
    record.lineNumber = int(++m_given);
    return true;
}

} // namespace FixedWidthList
