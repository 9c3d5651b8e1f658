/*
 * Writes chosen panel values into the machine cost table and, for the panel, into the table layout
 * settings as well. update() works in one transaction: it builds one UPDATE from the marked rows,
 * journals and changes the records slice by slice, calls the optional keep step, closes the
 * journal run and commits. apply() passes no keep step; applyAndKeep() passes one that writes and
 * journals the new settings file, and puts that file in place only once the records are committed.
 * applyWithMessage() and applyPanel() add the messages. In marked and values, index i is panel row
 * i + 1.
 */
#include "masterdata/machine_cost_bulk_update.h"

#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/field_value.h"
#include "masterdata/machine_cost_records.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/progress.h"
#include "store/settings_write_report.h"
#include "store/table_layout_file.h"
#include "store/table_layout_settings.h"
#include "store/user_folder.h"
#include "store/write_target.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSqlError>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace MachineCostBulkUpdate {

// The position ties things together: entry i belongs to marked[i], values[i], label row i + 1 and
// C310Autowerte[i + 1], so a moved entry would send a value to another field. The list is built on
// the first call and shared from then on.
const std::array<Row, MaxRows> &rows()
{
    static const std::array<Row, MaxRows> all{{
        {u"Kalk_Abschr_1S_J"_s, 1, false, true},
        {u"Kalk_Abschr_2S_J"_s, 1, false, true},
        {u"Kalk_Abschr_3S_J"_s, 1, false, true},
        {u"Kalk_Abschr_4S_J"_s, 1, false, true},
        {u"Kalk_Abschr_5S_J"_s, 1, false, true},
        {u"Stunden_1S"_s, 0, true, true},
        {u"Stunden_2S"_s, 0, true, true},
        {u"Stunden_3S"_s, 0, true, true},
        {u"Stunden_4S"_s, 0, true, true},
        {u"Stunden_5S"_s, 0, true, true},
        {u"Zinsen"_s, 2, false, true},
        {u"Miete_/_FE"_s, 2, false, true},
        {u"Wasser_K/E"_s, 2, false, false},
        {u"Strom_/_KWh"_s, 2, false, false},
        {u"Wartung"_s, 2, false, false},
    }};
    return all;
}

int rowCount(int maintenanceMode)
{
    return maintenanceMode == 1 ? 15 : 14;
}

// Rows 1 to 10 are put together from a shared heading and the number of the shift model. The hours
// count from row 6, so row 8 reads entry 20, " / 3 " and entry 14. A row outside 1 to 15 gives an
// empty label.
QString rowLabel(int row, const DialogTexts &texts, const QString &waehrungsAnzeige)
{
    const auto c301 = [&texts](int entry) { return texts.text(u"C301"_s, entry); };
    if (row >= 1 && row <= 5)
        return c301(17) + u" / "_s + QString::number(row) + u" "_s + c301(14);
    if (row >= 6 && row <= 10)
        return c301(20) + u" / "_s + QString::number(row - 5) + u" "_s + c301(14);
    switch (row) {
    case 11:
        return c301(33);
    case 12:
        return c301(21) + u" ["_s + waehrungsAnzeige + u"/m²]"_s;
    case 13:
        return c301(22) + u" ["_s + waehrungsAnzeige + u"/m³]"_s;
    case 14:
        return c301(63) + u" ["_s + waehrungsAnzeige + u"/kWh]"_s;
    case 15:
        return c301(66) + u" (% "_s + c301(68) + u"/"_s + c301(69) + u")"_s;
    default:
        return {};
    }
}

namespace {

// The records in storage order, by the hidden column that names them.
DbError recordIds(DatabaseConnection &db, const QString &table, QList<qint64> &ids)
{
    DbError error;
    QSqlQuery *q = db.prepared(u"SELECT "_s + DatabaseConnection::rowIdColumn() + u" FROM "_s +
                                   quotedIdentifier(table) + u" ORDER BY "_s +
                                   DatabaseConnection::rowIdColumn(),
                               error);
    if (!q)
        return error;
    if (!q->exec())
        error = db.errorFrom(q->lastError(), u"records of "_s + table);
    while (error.ok() && q->next())
        ids.append(q->value(0).toLongLong());
    q->finish();
    return error;
}

// The update inside a transaction; before the commit, keep may write what
// belongs with it. A failure of either takes every change back.
Result update(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
              const std::array<float, MaxRows> &values, int maintenanceMode, Progress &progress,
              const std::function<DbError()> &keep)
{
    Result result;
    const TableSchema &table = MachineCostRecords::table();
    if (!db.isOpen()) {
        result.error = db.error();
        return result;
    }
    QStringList sets;
    QVariantList bound;
    QList<QPair<QString, QVariant>> journalled;
    for (int i = 0; i < rowCount(maintenanceMode); ++i) {
        if (!marked[i])
            continue;
        const QString &field = rows()[i].field;
        if (result.error = db.requireField(table.name, field); !result.error.ok())
            return result;
        sets.append(quotedIdentifier(db.columnName(table.name, field)) + u" = ?"_s);
        bound.append(FieldValue::fromSingle(values[i]));
        journalled.append({field, bound.last()});
    }
    // Held until the function returns, thus past the commit or rollback. As it is declared before
    // the journal and the run, it is also destroyed after them.
    const RunLock lock(db, progress);
    if (result.error = lock.error(); !result.error.ok())
        return result;
    ChangeJournal journal(db);
    if (result.error = journal.open(); !result.error.ok())
        return result;
    if (result.error = db.beginWrite(progress); !result.error.ok())
        return result;
    QJsonObject options;
    options.insert(u"maintenanceMode"_s, maintenanceMode);
    QJsonObject rowValues;
    for (int i = 0; i < rowCount(maintenanceMode); ++i)
        if (marked[i])
            rowValues.insert(QString::number(i + 1), double(values[i]));
    options.insert(u"rows"_s, rowValues);
    JournalRun run(journal, u"bulk-update"_s, options);
    // From here on the transaction is open, so a failure has to roll back before it returns; the
    // returns above come before beginWrite() has succeeded and need none.
    if (result.error = run.start(); !result.error.ok()) {
        db.rollback();
        return result;
    }
    QList<qint64> ids;
    result.error = recordIds(db, table.name, ids);
    result.total = ids.size();
    // With nothing marked there is no SET part to build a statement from. The run still goes on to
    // keep(), the journal's finish and the commit, so the panel values are kept although no record
    // changes.
    if (result.error.ok() && sets.isEmpty()) {
        // No mark: every record is still visited without change.
        result.count = result.total;
        progress.step(result.count, result.total, table.name);
    } else if (result.error.ok()) {
        const QString sql = u"UPDATE "_s + quotedIdentifier(table.name) + u" SET "_s +
                            sets.join(u", "_s) + u" WHERE "_s + DatabaseConnection::rowIdColumn() +
                            u" BETWEEN ? AND ?"_s;
        const qint64 stride = progressStride(result.total);
        QSqlQuery *q = db.prepared(sql, result.error);
        // The slices are cut from the sorted id list, not by adding to an id, so gaps in the ids
        // do not matter. With 10 records and a stride of 4 they cover positions 0 to 3, 4 to 7 and
        // 8 to 9, the last one shortened by std::min.
        for (qint64 first = 0; q && first < result.total; first += stride) {
            // Asked between slices only. The break sets no error, so what was updated so far still
            // goes through keep(), finish() and the commit.
            if (progress.cancelled()) {
                result.cancelled = true;
                break;
            }
            const qint64 last = std::min(first + stride, result.total) - 1;
            // The old values of the slice go to the journal first, set-based.
            if (result.error = run.beforeUpdate(table, journalled, ids.at(first), ids.at(last));
                !result.error.ok())
                break;
            // Values first, then the two ends of the range, in the order of the question marks:
            // with three marks the values take positions 0 to 2 and the ids 3 and 4.
            for (qsizetype i = 0; i < bound.size(); ++i)
                q->bindValue(int(i), bound.at(i));
            q->bindValue(int(bound.size()), ids.at(first));
            q->bindValue(int(bound.size()) + 1, ids.at(last));
            if (!q->exec()) {
                result.error = db.errorFrom(q->lastError(), u"bulk update of "_s + table.name);
                break;
            }
            result.count += q->numRowsAffected();
            progress.step(result.count, result.total, table.name);
        }
        if (q)
            q->finish();
    }
    // Still inside the transaction: an error from keep() takes the same way out as a failed slice,
    // and keep() is not called once an error is set.
    if (result.error.ok() && keep)
        result.error = keep();
    if (result.error.ok()) {
        QJsonObject counts;
        counts.insert(u"count"_s, result.count);
        counts.insert(u"total"_s, result.total);
        counts.insert(u"cancelled"_s, result.cancelled);
        result.error = run.finish(counts);
    }
    if (!result.error.ok()) {
        db.rollback();
        result.count = 0;
        return result;
    }
    ChangeJournal::testStopPoint();
    if (result.error = db.commit(); !result.error.ok()) {
        db.rollback();
        result.count = 0;
    }
    return result;
}

} // namespace

Result apply(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
             const std::array<float, MaxRows> &values, int maintenanceMode, Progress &progress)
{
    return update(db, marked, values, maintenanceMode, progress, {});
}

PanelResult applyAndKeep(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
                         const std::array<float, MaxRows> &panelValues, int maintenanceMode,
                         TableLayoutSettings &layout, const QString &dataPath, Progress &progress)
{
    PanelResult out;
    const TableLayoutSettings before = layout;
    // The new values are set on a copy, and layout itself is replaced at the very end, so a failed
    // update leaves the caller's settings unchanged. Unmarked rows are copied too; in mode 0 slot
    // 15 keeps its old value.
    TableLayoutSettings after = layout;
    for (int i = 0; i < rowCount(maintenanceMode); ++i)
        after.C310Autowerte[std::size_t(i) + 1] = panelValues[std::size_t(i)];
    // The values go to a new file beside config.cfi before the commit (a
    // file that cannot be written fails the update), and take its place only
    // after the commit: a run stopped before the commit leaves the file as
    // it was, as the records.
    WriteResult kept;
    kept.path = LegacyPath::resolve(TableLayoutPath(dataPath));
    std::unique_ptr<WriteTarget::SaveFile> save;
    qint64 fileEntry = 0; // the file's journal entry
    // Runs as the keep step of update(), after the last slice and before the commit. It captures
    // the locals by reference, so that save and fileEntry carry its outcome to the code after the
    // commit.
    const auto prepare = [&] {
        if (dataPath.isEmpty() || !EnsureUserFolder(dataPath)) {
            kept.ok = false;
            kept.error =
                u"the folder %1 is missing"_s.arg(LegacyPath::resolve(UserFolderPath(dataPath)));
        } else {
            save = std::make_unique<WriteTarget::SaveFile>(kept.path, WriteTarget::Links::Refuse);
            if (!save->open() || !save->write(TableLayoutBytes(after))) {
                kept.ok = false;
                kept.error = save->reason();
            }
        }
        if (kept.ok) {
            // The file's change is journalled with the records'.
            FileSetWriter::Change change;
            change.path = kept.path;
            const QFileInfo info(kept.path);
            change.existed = info.isFile() && !info.isSymLink();
            if (QFile old(kept.path); change.existed && old.open(QIODevice::ReadOnly))
                change.before = old.readAll();
            change.after = TableLayoutBytes(after);
            // The same bytes make no journal entry, and fileEntry stays 0. The file is still put
            // in place after the commit, since save is set.
            if (change.existed && change.before == change.after)
                return DbError{};
            JournalEntry entry = ChangeJournal::fileSaveEntry(dataPath, change);
            // Works on the same connection, so the entry falls under the open transaction of
            // update() and goes with it on a rollback. Its id is kept in case the file cannot be
            // put in place later.
            ChangeJournal journal(db);
            const DbError added = journal.add(entry);
            fileEntry = entry.id;
            return added;
        }
        out.kept = kept;
        return DbError::make(DbError::Code::Failed,
                             u"the bulk update values cannot be kept in %1 (%2); no record "
                             u"was changed"_s.arg(kept.path, kept.error));
    };
    out.update = update(db, marked, panelValues, maintenanceMode, progress, prepare);
    if (!out.update.error.ok() || !save)
        return out;
    // The records are committed by now and no rollback reaches them. A failure here can only be
    // reported, and the file's journal entry, committed along with them, has to be withdrawn
    // separately.
    if (!save->commit()) {
        kept.ok = false;
        kept.error = save->reason();
        out.kept = kept;
        QString message =
            u"the records were updated, but the bulk update values cannot be kept in %1 (%2)"_s.arg(
                kept.path, kept.error);
        // The journal lists the records' changes, not the file's.
        if (fileEntry != 0) {
            if (const DbError withdrawn = ChangeJournal::withdrawFileSaves(db, {fileEntry});
                !withdrawn.ok())
                message +=
                    u"; the journal of changes still lists the file's save: "_s + withdrawn.message;
        }
        out.update.error = DbError::make(DbError::Code::Failed, message);
        return out;
    }
    layout = after;
    out.kept = kept;
    return out;
}

QString closingText(const Result &result, const DialogTexts &texts)
{
    QString text = QString::number(result.count) + u" "_s + texts.text(u"C301"_s, 27);
    // After a cancel, count is what was updated and total what the table holds, such as 120 of
    // 300. arg() fills the lowest placeholder number first, so count goes in before total.
    if (result.cancelled)
        text += u"\n"_s + MessageTexts::text(texts, MessageTexts::RecordsCancelled)
                              .arg(result.count)
                              .arg(result.total);
    return text;
}

Result applyWithMessage(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
                        const std::array<float, MaxRows> &values, int maintenanceMode,
                        const DialogTexts &texts, MessagePort &port, Progress &progress)
{
    const Result result = apply(db, marked, values, maintenanceMode, progress);
    if (!result.error.ok()) {
        port.tell(result.error.message, u"VARENO-Error"_s, MessagePort::Icon::Critical);
        return result;
    }
    port.tell(closingText(result, texts), u"VARENO-"_s + texts.text(u"C301"_s, 26),
              MessagePort::Icon::None);
    return result;
}

std::array<float, MaxRows> rememberedValues(const TableLayoutSettings &layout)
{
    std::array<float, MaxRows> values{};
    // The settings count from 1: slot 1 gives values[0] and slot 15 gives values[14]. Slot 0 is
    // not read, and the fifteenth value is given whatever the maintenance mode.
    for (int i = 0; i < MaxRows; ++i)
        values[std::size_t(i)] = layout.C310Autowerte[std::size_t(i) + 1];
    return values;
}

WriteResult Datensichern(const std::array<float, MaxRows> &panelValues, int maintenanceMode,
                         TableLayoutSettings &layout, const QString &dataPath)
{
    // Only the rows the panel has: in maintenance mode 0 value 15 stays.
    for (int i = 0; i < rowCount(maintenanceMode); ++i)
        layout.C310Autowerte[std::size_t(i) + 1] = panelValues[std::size_t(i)];
    return WriteTableLayout(layout, dataPath);
}

Result applyPanel(DatabaseConnection &db, const std::array<bool, MaxRows> &marked,
                  const std::array<float, MaxRows> &panelValues, int maintenanceMode,
                  TableLayoutSettings &layout, const QString &dataPath, const DialogTexts &texts,
                  MessagePort &port, Progress &progress)
{
    const PanelResult r =
        applyAndKeep(db, marked, panelValues, maintenanceMode, layout, dataPath, progress);
    if (r.kept && !r.kept->ok) {
        // The write of the values is told; the records were left as they were.
        reportSettingsWrite(*r.kept, texts, port);
        return r.update;
    }
    if (!r.update.error.ok()) {
        // Here kept is empty: update() failed before the values had their turn, or after it, in
        // closing the journal run or in committing.
        port.tell(r.update.error.message, u"VARENO-Error"_s, MessagePort::Icon::Critical);
        return r.update;
    }
    if (r.kept)
        reportSettingsWrite(*r.kept, texts, port); // replaced characters, if any
    port.tell(closingText(r.update, texts), u"VARENO-"_s + texts.text(u"C301"_s, 26),
              MessagePort::Icon::None);
    return r.update;
}

} // namespace MachineCostBulkUpdate
