#include "import/import_run.h"

#include "calcconfig/calc_config.h"
#include "import/article_importer.h"
#include "import/article_list_files.h"
#include "import/fixed_width_cut.h"
#include "import/fixed_width_list.h"
#include "import/record_type.h"
#include "import/workbook_cell_text.h"
#include "import/workbook_list.h"
#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_texts.h"
#include "store/progress.h"

#include <QDateTime>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString fixedWidthFormat = u"FixedWidth"_s;
const QString workbookFormat = u"EXCEL"_s;

// Rows committed together; a crash loses at most one batch, and a failing
// commit takes back only the rows of its batch.
constexpr int batchSize = 10000;
// Rows sent to a server in one exchange: enough that the wait for the
// server's answer no longer counts, few enough that the answers to one
// exchange never fill the connection's buffers.
constexpr int serverGroup = 500;

// A workbook row fills what the list left blank before it is written.
ImportRecord withWorkbookDefaults(ImportRecord record, const QDate &today)
{
    if (ArticleImporter::trimBlanks(record.field[2]).isEmpty())
        record.field[2] = u"-"_s;
    if (ArticleImporter::trimBlanks(record.field[3]).isEmpty())
        record.field[3] = WorkbookCellText::date(today);
    if (ArticleImporter::trimBlanks(record.field[4]).isEmpty())
        record.field[4] = u"-"_s;
    return record;
}

QChar decimalSeparatorOf(const CalcConfig &config)
{
    return config.Dezimaltrennung.isEmpty() ? QChar(u',') : config.Dezimaltrennung.at(0);
}

// Writes rows one at a time into an open database: one transaction for the
// run, committed in batches. Counts into the result.
class RowWriter
{
public:
    RowWriter(DatabaseConnection &db, const ImportDefinition &definition,
              const ImportOptions &options, QChar decimalSeparator, const QList<int> &fieldsNotRead,
              ImportRunResult &result, Progress &progress)
        : m_db(db)
        , m_definition(definition)
        , m_options(options)
        , m_importer(db, definition, options, decimalSeparator, fieldsNotRead)
        , m_result(result)
        , m_progress(progress)
        , m_journal(db)
    {
    }

    // False when the database cannot be written at all (databaseError set).
    bool begin()
    {
        if (!m_db.isOpen()) {
            m_result.databaseError = m_db.error().message;
            return false;
        }
        // A large list touches many index pages; a page cache of 32 MB keeps
        // the engine from writing pages out before the commit. Only a speed
        // matter, so a refusal is ignored.
        if (!m_db.isServer())
            m_db.exec(u"PRAGMA cache_size = -32768"_s);
        if (DbError e = m_journal.open(); !e.ok()) {
            m_result.databaseError = e.message;
            return false;
        }
        if (DbError e = m_db.beginWrite(m_progress); !e.ok()) {
            m_result.databaseError = e.message;
            return false;
        }
        // The run's entry and the values it changes, in its first batch.
        QJsonObject options;
        options.insert(u"format"_s, m_definition.DatenFormat);
        options.insert(u"source"_s, m_result.sourcePath);
        options.insert(u"removeSortCharacter"_s, m_options.removeSortCharacter);
        options.insert(u"extraFields"_s, m_options.extraFields);
        if (m_options.costBasisOverride)
            options.insert(u"costBasis"_s, m_options.costBasis);
        m_run.emplace(m_journal, u"import"_s, options);
        DbError e = m_run->start();
        for (const RecordType type : {RecordType::Plastics, RecordType::Colours,
                                      RecordType::Packaging, RecordType::AdditionalParts}) {
            const TableSchema *table = DatabaseSchema::table(RecordTypes::tableName(type));
            if (e.ok() && table && m_db.requireTable(table->name).ok())
                e = m_run->watch(*table);
        }
        if (!e.ok()) {
            m_db.rollback();
            m_run.reset();
            m_result.databaseError = e.message;
            return false;
        }
        return true;
    }

    // Writes the row; false when the database failed and the run must end.
    // On the server the rows wait until a group of them can go in one
    // exchange; a row of the group is then written or lost with the group.
    bool write(const ImportRecord &row)
    {
        if (!m_db.isServer())
            return take(row, m_importer.importRecord(row));
        m_pending.append(row);
        return m_pending.size() < serverGroup || writePending();
    }

    // Commits a full batch and begins the next; false when the commit failed.
    bool closeFullBatch()
    {
        if (m_batch.size() < batchSize)
            return true;
        if (DbError e = closeBatch(false); !e.ok()) {
            m_result.databaseError = e.message;
            return false;
        }
        return true;
    }

    // A row the database failure keeps from being written; a row without a
    // record type would not have been written anyway.
    void lose(const ImportRecord &row)
    {
        const QString &reason = m_result.databaseError;
        const bool typed = RecordTypes::of(row.source, m_definition.Zuordnung) != RecordType::None;
        m_result.skipped.append({row.lineNumber,
                                 ArticleImporter::keyOf(row, m_options.removeSortCharacter),
                                 typed ? reason : u"the key matches no record type"_s});
        if (typed)
            ++m_result.lostRows;
    }

    // Writes the rows still waiting and commits the last batch.
    void finish()
    {
        if (!m_pending.isEmpty() && m_db.inTransaction())
            writePending();
        if (m_db.inTransaction()) {
            if (m_run) {
                QJsonObject counts;
                counts.insert(u"added"_s, m_result.added);
                counts.insert(u"updated"_s, m_result.updated);
                counts.insert(u"skipped"_s, int(m_result.skipped.size()));
                counts.insert(u"lostRows"_s, m_result.lostRows);
                counts.insert(u"rowsDone"_s, m_result.rowsDone);
                counts.insert(u"cancelled"_s, m_result.cancelled);
                if (DbError e = m_run->finish(counts); !e.ok()) {
                    // Nothing of the batch stays unrecorded.
                    m_db.rollback();
                    for (const Written &w : std::as_const(m_batch)) {
                        (w.added ? m_result.added : m_result.updated) -= 1;
                        m_result.skipped.append({w.line, w.key, e.message});
                    }
                    m_result.lostRows += int(m_batch.size());
                    m_batch.clear();
                    if (m_result.databaseError.isEmpty())
                        m_result.databaseError = e.message;
                    return;
                }
            }
            ChangeJournal::testStopPoint();
            if (DbError e = closeBatch(true); !e.ok() && m_result.databaseError.isEmpty())
                m_result.databaseError = e.message;
        }
    }

private:
    // Counts what came of a row; false when the database failed.
    bool take(const ImportRecord &row, const ArticleImporter::Result &r)
    {
        switch (r.outcome) {
        case ArticleImporter::Outcome::Added:
        case ArticleImporter::Outcome::Updated: {
            const bool added = r.outcome == ArticleImporter::Outcome::Added;
            ++(added ? m_result.added : m_result.updated);
            m_batch.append({row.lineNumber, r.key, added});
            break;
        }
        case ArticleImporter::Outcome::NoRecordType:
        case ArticleImporter::Outcome::Failed:
            m_result.skipped.append({row.lineNumber, r.key, r.reason});
            break;
        case ArticleImporter::Outcome::DatabaseFailed:
            // Locked, read-only, full: no later row would fare better. The
            // rows written before it are still committed.
            m_result.databaseError = r.reason;
            lose(row);
            return false;
        }
        return true;
    }

    // The waiting rows written; false when the database failed, and the
    // rows after the failure are lost.
    bool writePending()
    {
        const QList<ArticleImporter::Result> results = m_importer.importRecords(m_pending);
        bool ok = true;
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            if (ok && i < results.size())
                ok = take(m_pending.at(i), results.at(i));
            else
                lose(m_pending.at(i));
        }
        m_pending.clear();
        return ok;
    }

    // The rows of the open batch, so that a failed commit can count them back.
    struct Written
    {
        int line;
        QString key;
        bool added;
    };

    // A failed commit loses the rows of its batch: they are counted back and
    // the run ends with the error.
    DbError closeBatch(bool last)
    {
        if (DbError e = m_db.commit(); !e.ok()) {
            m_db.rollback();
            for (const Written &w : std::as_const(m_batch)) {
                (w.added ? m_result.added : m_result.updated) -= 1;
                m_result.skipped.append({w.line, w.key, e.message});
            }
            m_result.lostRows += int(m_batch.size());
            m_batch.clear();
            return e;
        }
        m_batch.clear();
        if (!last)
            return m_db.beginWrite(m_progress);
        return DbError{};
    }

    DatabaseConnection &m_db;
    const ImportDefinition &m_definition;
    const ImportOptions &m_options;
    ArticleImporter m_importer;
    ImportRunResult &m_result;
    Progress &m_progress;
    QList<Written> m_batch;
    QList<ImportRecord> m_pending; // on the server, not yet sent
    ChangeJournal m_journal;
    std::optional<JournalRun> m_run;
};

// Writes the rows next() hands over, total of them, into the database. A
// database failure ends the writing: the rows after it are still read and
// listed as lost. A cancel (asked about every hundredth of the rows) commits
// the rows written so far and reads no further.
template<typename Next>
void writeRows(DatabaseConnection &db, Next next, qint64 total, const ImportDefinition &definition,
               const ImportOptions &options, QChar decimalSeparator,
               const QList<int> &fieldsNotRead, ImportRunResult &result, Progress &progress)
{
    // No other run writes to the tables meanwhile (two imports of the same
    // keys would each add them); a second one waits or is refused.
    const RunLock lock(db, progress);
    RowWriter writer(db, definition, options, decimalSeparator, fieldsNotRead, result, progress);
    ImportRecord row;
    if (!lock.error().ok()) {
        result.databaseError = lock.error().message;
        while (next(row))
            writer.lose(row);
        return;
    }
    if (!writer.begin()) {
        while (next(row))
            writer.lose(row);
        return;
    }
    const qint64 stride = progressStride(total);
    qint64 done = 0;
    bool writing = true;
    while (true) {
        if (writing && done % stride == 0 && progress.cancelled()) {
            result.cancelled = true;
            break;
        }
        if (!next(row))
            break;
        if (!writing) {
            writer.lose(row);
            continue;
        }
        if (!writer.write(row)) {
            writing = false;
            continue;
        }
        result.rowsDone = int(++done);
        if (done % stride == 0 || done == total)
            progress.step(done, total, result.sourcePath);
        if (done < total && !writer.closeFullBatch())
            writing = false;
    }
    writer.finish();
    // Rows taken back by a failed commit join the list in line order.
    std::stable_sort(result.skipped.begin(), result.skipped.end(),
                     [](const ImportRunResult::SkippedRow &a,
                        const ImportRunResult::SkippedRow &b) { return a.line < b.line; });
}

} // namespace

namespace ImportRun {

ArticleListRows readSource(const DataPaths &paths, const ImportDefinition &definition,
                           bool extraFields, MessagePort &port)
{
    if (definition.DatenFormat == fixedWidthFormat)
        return FixedWidthList::read(paths.DataPath, definition);
    if (definition.DatenFormat == workbookFormat)
        return WorkbookList::read(paths.DataPath, extraFields, paths.StartDirectory, port);
    return {};
}

void importRows(DatabaseConnection &db, const QList<ImportRecord> &rows,
                const ImportDefinition &definition, const ImportOptions &options,
                QChar decimalSeparator, ImportRunResult &result, Progress &progress)
{
    result.rowsRead += int(rows.size());
    qsizetype at = 0;
    const auto next = [&rows, &at](ImportRecord &row) {
        if (at >= rows.size())
            return false;
        row = rows.at(at++);
        return true;
    };
    writeRows(db, next, rows.size(), definition, options, decimalSeparator, {}, result, progress);
}

} // namespace ImportRun

namespace {

// The start of every run: format, database and, for the fixed-width list,
// the fields it cannot read. Gives false for a format the import does not know.
bool startResult(ImportRunResult &result, const DataPaths &paths,
                 const ImportDefinition &definition)
{
    result.format = definition.DatenFormat;
    result.formatKnown =
        definition.DatenFormat == fixedWidthFormat || definition.DatenFormat == workbookFormat;
    result.databasePath = paths.MasterDatabasePath;
    if (definition.DatenFormat == fixedWidthFormat)
        result.fieldsWithoutBorders = FixedWidthCut::fieldsWithoutBorders(definition);
    return result.formatKnown;
}

// The report lies beside the lists, also when the list itself is missing.
void writeReport(const DataPaths &paths, ImportRunResult &result, const DialogTexts *texts)
{
    const QString report =
        ArticleListFiles::below(paths.DataPath, ArticleListFiles::importReport());
    LegacyPath::makePath(ArticleListFiles::below(paths.DataPath, u"VQ_matdat"_s));
    const WriteResult written =
        LegacyTextWriter::writeLines(report, ImportRun::reportLines(result, texts));
    result.reportPath = written.path;
    if (!written.ok)
        result.reportError = written.error;
}

QString fieldName(int field)
{
    static const std::array<const char16_t *, ImportRecord::BaseFieldCount + 1> names{
        u"",        u"key",        u"designation", u"date",       u"supplier", u"quantity 1",
        u"value 1", u"quantity 2", u"value 2",     u"quantity 3", u"value 3"};
    return field >= 1 && field <= ImportRecord::BaseFieldCount
               ? u"%1 (%2)"_s.arg(field).arg(QString::fromUtf16(names[std::size_t(field)]))
               : QString::number(field);
}

QString problemName(ListProblem problem)
{
    switch (problem) {
    case ListProblem::None:
        break;
    case ListProblem::Missing:
        return u"missing"_s;
    case ListProblem::Unreadable:
        return u"cannot be read"_s;
    case ListProblem::NotText:
        return u"not a text file"_s;
    }
    return {};
}

// A workbook list into the database: next() hands its count records over.
// A workbook that could not be read has been told already; the database is
// not touched then.
template<typename Next>
ImportRunResult importWorkbook(const DataPaths &paths, const CalcConfig &config,
                               const ImportOptions &options, const QString &sourcePath, bool read,
                               qsizetype count, Next next, Progress &progress)
{
    ImportRunResult result;
    CalcConfig workbook = config;
    workbook.import.DatenFormat = workbookFormat;
    startResult(result, paths, workbook.import);
    result.sourcePath = sourcePath;
    result.sourceRead = read;
    if (read) {
        const auto withDefaults = [&next, &options](ImportRecord &row) {
            if (!next(row))
                return false;
            row = withWorkbookDefaults(std::move(row), options.today);
            return true;
        };
        result.rowsRead = int(count);
        DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        writeRows(db, withDefaults, count, workbook.import, options, decimalSeparatorOf(config), {},
                  result, progress);
    }
    writeReport(paths, result, options.reportTexts);
    return result;
}

} // namespace

namespace ImportRun {

ImportRunResult run(const DataPaths &paths, const CalcConfig &config, const ImportOptions &given,
                    MessagePort &port, Progress &progress, const WorkbookReaderLaunch &launch)
{
    const ImportDefinition &definition = config.import;
    if (definition.DatenFormat == workbookFormat) {
        // The records are made from the workbook as they are written.
        WorkbookList::Reader reader;
        const bool read =
            reader.open(paths.DataPath, given.extraFields, paths.StartDirectory, port, launch);
        const auto next = [&reader](ImportRecord &row) { return reader.next(row); };
        return importWorkbook(paths, config, given, reader.path(), read, reader.recordCount(), next,
                              progress);
    }

    ImportRunResult result;
    if (!startResult(result, paths, definition))
        return result;
    ImportOptions options = given;
    options.extraFields = false; // the fixed-width list has ten fields only

    // The list is read as it is written, a block at a time.
    result.sourcePath = ArticleListFiles::below(paths.DataPath, ArticleListFiles::fixedWidthList());
    FixedWidthList::Reader reader(definition);
    result.sourceRead = reader.open(result.sourcePath);
    result.sourceProblem = reader.problem();
    if (result.sourceRead) {
        result.rowsRead = int(reader.lineCount());
        const auto next = [&reader](ImportRecord &row) { return reader.next(row); };
        DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
        writeRows(db, next, result.rowsRead, definition, options, decimalSeparatorOf(config),
                  result.fieldsWithoutBorders, result, progress);
    }
    writeReport(paths, result, given.reportTexts);
    return result;
}

ImportRunResult runWorkbookRows(const DataPaths &paths, const CalcConfig &config,
                                const ImportOptions &options, ArticleListRows list,
                                Progress &progress)
{
    // The window's preview shares the records: they are copied one at a time,
    // never the list as a whole.
    const QList<ImportRecord> &records = list.records;
    qsizetype at = 0;
    const auto next = [&records, &at](ImportRecord &row) {
        if (at >= records.size())
            return false;
        row = records.at(at++);
        return true;
    };
    return importWorkbook(paths, config, options, list.path, list.read, list.records.size(), next,
                          progress);
}

QStringList reportLines(const ImportRunResult &result, const DialogTexts *texts)
{
    // The report is written in the dialog language of the window that ran
    // the import; without its texts in English.
    const auto t = [texts](MessageTexts::Entry e) -> QString {
        return texts ? MessageTexts::text(*texts, e) : MessageTexts::builtIn(e, u".ENG"_s);
    };
    const auto line = [&t](MessageTexts::Entry e, const QString &value) -> QString {
        return t(e) + u' ' + value;
    };
    QString notRead;
    if (!result.sourceRead)
        notRead =
            u' ' +
            (result.sourceProblem == ListProblem::None
                 ? t(MessageTexts::ReportNotRead)
                 : t(MessageTexts::ReportNotReadBecause).arg(problemName(result.sourceProblem)));
    QStringList lines{
        t(MessageTexts::ReportTitle),
        line(MessageTexts::ReportDate,
             QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)),
        line(MessageTexts::ReportFormat, result.format),
        // Paths in the platform's form, as every message shows them.
        line(MessageTexts::ReportList, LegacyPath::forDisplay(result.sourcePath) + notRead),
        line(MessageTexts::ReportDatabase, LegacyPath::forDisplay(result.databasePath)),
    };
    if (!result.fieldsWithoutBorders.isEmpty()) {
        QStringList fields;
        for (const int field : result.fieldsWithoutBorders)
            fields.append(fieldName(field));
        lines.append(line(MessageTexts::ReportFieldsWithoutBorders, fields.join(u", "_s)));
    }
    if (!result.databaseError.isEmpty())
        lines << line(MessageTexts::ReportDatabaseError, result.databaseError)
              << line(MessageTexts::ReportLostRows, QString::number(result.lostRows));
    if (result.cancelled)
        lines.append(t(MessageTexts::ReportCancelled).arg(result.rowsDone).arg(result.rowsRead));
    lines << line(MessageTexts::ReportRowsRead, QString::number(result.rowsRead))
          << line(MessageTexts::ReportUpdated, QString::number(result.updated))
          << line(MessageTexts::ReportAdded, QString::number(result.added))
          << line(MessageTexts::ReportSkipped, QString::number(result.skipped.size()));
    if (!result.skipped.isEmpty()) {
        lines.append(t(MessageTexts::ReportSkippedRows));
        for (const ImportRunResult::SkippedRow &s : result.skipped)
            lines.append(t(MessageTexts::ReportSkippedRow).arg(s.line).arg(s.key, s.reason));
    }
    return lines;
}

QString listProblemText(ListProblem problem, const QString &legacyPath, const DialogTexts &texts)
{
    const QString path = LegacyPath::resolve(legacyPath);
    switch (problem) {
    case ListProblem::None:
        break;
    case ListProblem::Missing:
        return MessageTexts::text(texts, MessageTexts::ArticleListMissing).arg(path);
    case ListProblem::Unreadable:
        return MessageTexts::text(texts, MessageTexts::ArticleListUnreadable).arg(path);
    case ListProblem::NotText:
        return MessageTexts::text(texts, MessageTexts::ArticleListNotText).arg(path);
    }
    return {};
}

QString cancelledText(const ImportRunResult &result, const DialogTexts &texts)
{
    if (!result.cancelled)
        return {};
    return MessageTexts::text(texts, MessageTexts::ImportCancelled)
        .arg(result.rowsDone)
        .arg(result.rowsRead);
}

} // namespace ImportRun
