#include "import/import_run.h"

#include "calcconfig/calc_config.h"
#include "import/article_importer.h"
#include "import/article_list_files.h"
#include "import/fixed_width_list.h"
#include "import/workbook_cell_text.h"
#include "import/workbook_list.h"
#include "masterdata/database_connection.h"
#include "store/data_paths.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_texts.h"
#include "store/progress.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString fixedWidthFormat = u"FixedWidth"_s;
const QString workbookFormat = u"EXCEL"_s;

// Rows committed together; a crash loses at most one batch, and a failing
// commit takes back only the rows of its batch.
constexpr int batchSize = 10000;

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

// The rows the database failure keeps from being written; a row without a
// record type would not have been written anyway.
void skipAll(const QList<ImportRecord> &rows, const ImportDefinition &definition,
             const ImportOptions &options, const QString &reason, ImportRunResult &result)
{
    for (const ImportRecord &row : rows) {
        const bool typed = RecordTypes::of(row.source, definition.Zuordnung) != RecordType::None;
        result.skipped.append({row.lineNumber,
                               ArticleImporter::keyOf(row, options.removeSortCharacter),
                               typed ? reason : u"the key matches no record type"_s});
        if (typed)
            ++result.lostRows;
    }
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
    if (!db.isOpen()) {
        result.databaseError = db.error().message;
        skipAll(rows, definition, options, result.databaseError, result);
        return;
    }
    // A large list touches many index pages; a page cache of 64 MB keeps the
    // engine from writing pages out before the commit. Only a speed matter, so
    // a refusal is ignored.
    db.exec(u"PRAGMA cache_size = -65536"_s);
    ArticleImporter importer(db, definition, options, decimalSeparator);

    // The rows of the open batch, so that a failed commit can count them back.
    struct Written
    {
        int line;
        QString key;
        bool added;
    };
    QList<Written> batch;
    // A failed commit loses the rows of its batch: they are counted back and
    // the run ends with the error.
    auto closeBatch = [&](bool last) {
        if (DbError e = db.commit(); !e.ok()) {
            db.rollback();
            for (const Written &w : std::as_const(batch)) {
                (w.added ? result.added : result.updated) -= 1;
                result.skipped.append({w.line, w.key, e.message});
            }
            result.lostRows += int(batch.size());
            batch.clear();
            return e;
        }
        batch.clear();
        if (!last)
            return db.begin();
        return DbError{};
    };

    if (DbError e = db.begin(); !e.ok()) {
        result.databaseError = e.message;
        skipAll(rows, definition, options, e.message, result);
        return;
    }
    const int total = int(rows.size());
    const qint64 stride = progressStride(total);
    for (int i = 0; i < total; ++i) {
        if (i % stride == 0 && progress.cancelled()) {
            result.cancelled = true;
            break;
        }
        const ImportRecord &row = rows.at(i);
        const ArticleImporter::Result r = importer.importRecord(row);
        switch (r.outcome) {
        case ArticleImporter::Outcome::Added:
        case ArticleImporter::Outcome::Updated: {
            const bool added = r.outcome == ArticleImporter::Outcome::Added;
            ++(added ? result.added : result.updated);
            batch.append({row.lineNumber, r.key, added});
            break;
        }
        case ArticleImporter::Outcome::NoRecordType:
        case ArticleImporter::Outcome::Failed:
            result.skipped.append({row.lineNumber, r.key, r.reason});
            break;
        case ArticleImporter::Outcome::DatabaseFailed:
            // Locked, read-only, full: no later row would fare better. The
            // rows written before it are still committed.
            result.databaseError = r.reason;
            skipAll(rows.mid(i), definition, options, r.reason, result);
            break;
        }
        if (!result.databaseError.isEmpty())
            break;
        result.rowsDone = i + 1;
        if ((i + 1) % stride == 0 || i + 1 == total)
            progress.step(i + 1, total, result.sourcePath);
        if (batch.size() >= batchSize && i + 1 < total) {
            if (DbError e = closeBatch(false); !e.ok()) {
                result.databaseError = e.message;
                skipAll(rows.mid(i + 1), definition, options, e.message, result);
                break;
            }
        }
    }
    if (db.inTransaction()) {
        if (DbError e = closeBatch(true); !e.ok() && result.databaseError.isEmpty())
            result.databaseError = e.message;
    }
    // Rows taken back by a failed commit join the list in line order.
    std::stable_sort(result.skipped.begin(), result.skipped.end(),
                     [](const ImportRunResult::SkippedRow &a,
                        const ImportRunResult::SkippedRow &b) { return a.line < b.line; });
}

ImportRunResult run(const DataPaths &paths, const CalcConfig &config, const ImportOptions &given,
                    MessagePort &port, Progress &progress)
{
    ImportRunResult result;
    const ImportDefinition &definition = config.import;
    result.format = definition.DatenFormat;
    result.formatKnown =
        definition.DatenFormat == fixedWidthFormat || definition.DatenFormat == workbookFormat;
    if (!result.formatKnown)
        return result;

    ImportOptions options = given;
    const bool workbook = definition.DatenFormat == workbookFormat;
    if (!workbook)
        options.extraFields = false; // the fixed-width list has ten fields only

    ArticleListRows list = readSource(paths, definition, options.extraFields, port);
    result.sourcePath = list.path;
    result.sourceRead = list.read;
    if (workbook)
        for (ImportRecord &row : list.records)
            row = withWorkbookDefaults(std::move(row), options.today);

    result.databasePath = paths.MasterDatabasePath;
    DatabaseConnection db(paths, DatabaseKind::Master, DatabaseConnection::Access::ReadWrite);
    importRows(db, list.records, definition, options, decimalSeparatorOf(config), result, progress);

    // The report lies beside the lists, also when the list itself is missing.
    const QString report =
        ArticleListFiles::below(paths.DataPath, ArticleListFiles::importReport());
    LegacyPath::makePath(ArticleListFiles::below(paths.DataPath, u"VQ_matdat"_s));
    const WriteResult written = LegacyTextWriter::writeLines(report, reportLines(result));
    result.reportPath = written.path;
    if (!written.ok)
        result.reportError = written.error;
    return result;
}

QStringList reportLines(const ImportRunResult &result)
{
    QStringList lines{
        u"Article import report"_s,
        u"Date: "_s + QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s),
        u"Format: "_s + result.format,
        u"Article list: "_s + result.sourcePath + (result.sourceRead ? u""_s : u" (not read)"_s),
        u"Database: "_s + result.databasePath,
    };
    if (!result.databaseError.isEmpty())
        lines << u"Database error: "_s + result.databaseError
              << u"Rows not imported because of it: "_s + QString::number(result.lostRows);
    if (result.cancelled)
        lines.append(u"Cancelled after row %1 of %2; the rows after it were not imported"_s
                         .arg(result.rowsDone)
                         .arg(result.rowsRead));
    lines << u"Rows read: "_s + QString::number(result.rowsRead)
          << u"Updated: "_s + QString::number(result.updated)
          << u"Added: "_s + QString::number(result.added)
          << u"Skipped: "_s + QString::number(result.skipped.size());
    if (!result.skipped.isEmpty()) {
        lines.append(u"Skipped rows:"_s);
        for (const ImportRunResult::SkippedRow &s : result.skipped)
            lines.append(u"Line %1 (key \"%2\"): %3"_s.arg(s.line).arg(s.key, s.reason));
    }
    return lines;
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
