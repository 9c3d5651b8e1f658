#pragma once

#include "calcconfig/import_definition.h"
#include "import/article_list_rows.h"
#include "import/fixed_width_cut.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

namespace FixedWidthList {

// Reads DataPath + "VQ_MATDAT\ARTLIST.TXT" (Windows-1252, CR LF) and cuts every
// line into the ten fields of the definition. A missing or unreadable file,
// or one that is no text, gives no rows and says why.
ArticleListRows read(const QString &dataPath, const ImportDefinition &definition);
// The rows of the list's bytes, as read() gives them (path empty).
ArticleListRows readBytes(const QByteArray &bytes, const ImportDefinition &definition);

// The list read line by line in blocks, so that a long list costs the memory
// of one block and one row: open() counts the lines, next() gives them one at
// a time, cut into the fields of the definition. Lines end at LF, a CR before
// it is dropped, and a last line without its end counts like any other.
class Reader
{
public:
    explicit Reader(const ImportDefinition &definition);

    // False when the file cannot be opened or read, or holds no text (a NUL
    // byte, which a text list never holds); problem() says which.
    bool open(const QString &legacyPath);
    // The same over the bytes of a list held in memory.
    bool openBytes(const QByteArray &bytes);
    ListProblem problem() const { return m_problem; }
    qint64 lineCount() const { return m_lines; }
    qint64 bytesRead() const { return m_consumed; }
    qint64 size() const { return m_size; }

    // The next line cut into the record (numbered from 1); false at the end
    // or when the file could no longer be read.
    bool next(ImportRecord &record);
    // The file could not be read to its end.
    bool failed() const { return m_failed; }

private:
    bool start(); // counts the lines of m_in and goes back to its start
    bool fill();

    FixedWidthCut::Borders m_borders;
    QFile m_file;
    QBuffer m_buffer;
    QIODevice *m_in = &m_file;
    QByteArray m_block;
    qsizetype m_at = 0; // first byte of the block not yet taken
    qint64 m_blockSize = 0;
    qint64 m_lines = 0;
    qint64 m_given = 0;
    qint64 m_consumed = 0;
    qint64 m_size = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    ListProblem m_problem = ListProblem::None;
};

} // namespace FixedWidthList
