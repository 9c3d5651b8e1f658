/*
 * Adds, deletes and edits single records of the machine cost table and maps cells of the
 * calculation grid to its fields. A left cell becomes an edit code, the code a field name, and the
 * write stores the cell text in that field. The four writing functions share one pattern: begin
 * the transaction, change the table, commit with a journal entry; a delete or an edit reads the
 * old values before its change. A new ID or a session edit is handed out only after the commit, so
 * a failure leaves the caller's variable as it was.
 */
#include "masterdata/machine_cost_records.h"

#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/edit_stack.h"
#include "masterdata/table_records.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"

using namespace Qt::StringLiterals;

namespace MachineCostRecords {

namespace {

// Edit codes 1 … 39 in order.
const QStringList &editCodeFields()
{
    // The position is the code: code n stands at index n - 1, so Masch_Nr at index 8 is code 9.
    // editCodeOfCell() returns these numbers and isTextEditCode() takes the first ten as text, so
    // a field moved or inserted here shifts both.
    static const QStringList fields{
        u"Zusatz_01_Bez"_s,
        u"Zusatz_02_Bez"_s,
        u"Zusatz_03_Bez"_s,
        u"Zusatz_04_Bez"_s,
        u"Fix_Zusatzbezeichnung1"_s,
        u"Fix_Zusatzbezeichnung2"_s,
        u"Var_Zusatzbezeichnung1"_s,
        u"Var_Zusatzbezeichnung2"_s,
        u"Masch_Nr"_s,
        u"Bezeichnung"_s,
        u"S_Kraft_KN"_s,
        u"Grundpreis"_s,
        u"Zusatz_01_Kosten"_s,
        u"Zusatz_02_Kosten"_s,
        u"Zusatz_03_Kosten"_s,
        u"Zusatz_04_Kosten"_s,
        u"Zinsen"_s,
        u"Flaeche"_s,
        u"Miete_/_FE"_s,
        u"Fix_Zusatzkosten1"_s,
        u"Fix_Zusatzkosten2"_s,
        u"Stromanschlusswert_KW"_s,
        u"Stromanteil_%"_s,
        u"Strom_/_KWh"_s,
        u"Wasser_K/E"_s,
        u"Wasser_m3"_s,
        u"Wartung"_s,
        u"Var_Zusatzkosten1"_s,
        u"Var_Zusatzkosten2"_s,
        u"Kalk_Abschr_1S_J"_s,
        u"Kalk_Abschr_2S_J"_s,
        u"Kalk_Abschr_3S_J"_s,
        u"Kalk_Abschr_4S_J"_s,
        u"Kalk_Abschr_5S_J"_s,
        u"Stunden_1S"_s,
        u"Stunden_2S"_s,
        u"Stunden_3S"_s,
        u"Stunden_4S"_s,
        u"Stunden_5S"_s,
    };
    return fields;
}

// Text that is no number and a number without a record both give MissingRecord, so after an ok
// result rowId holds a value and callers dereference it untested.
DbError findById(DatabaseConnection &db, const QString &id, std::optional<qint64> &rowId)
{
    bool ok = false;
    const qint64 number = id.trimmed().toLongLong(&ok);
    if (!ok) {
        rowId.reset();
        return DbError::make(DbError::Code::MissingRecord, u"no machine cost record %1"_s.arg(id));
    }
    if (DbError e = TableRecords::findFirst(db, table(), u"ID"_s, number, rowId); !e.ok())
        return e;
    if (!rowId)
        return DbError::make(DbError::Code::MissingRecord, u"no machine cost record %1"_s.arg(id));
    return {};
}

} // namespace

const TableSchema &table()
{
    return *DatabaseSchema::table(QLatin1String(DatabaseSchema::MachineCostTable));
}

DbError readList(DatabaseConnection &db, QList<TableRecord> &records, QChar decimalSeparator)
{
    return TableRecords::readAll(db, table(), listOrder(), records, decimalSeparator);
}

DbError ensureNotEmpty(DatabaseConnection &db, bool *added)
{
    if (added)
        *added = false;
    std::optional<qint64> first;
    // One exit for two cases: a failed lookup returns its error, and a table that has a record
    // returns e, which is ok then, with added still false.
    if (DbError e = TableRecords::first(db, table(), first); !e.ok() || first)
        return e;
    TableRecord r(table(), u',');
    r.setValue(u"Masch_Nr"_s, u"09999"_s);
    JournalledWrite write(db);
    if (DbError e = write.begin(); !e.ok())
        return e;
    if (DbError e = TableRecords::save(db, r); !e.ok())
        return e;
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::NewRecord;
    entry.table = table().name;
    entry.recordId = *r.rowId();
    entry.recordKey = u"09999"_s;
    JournalRecords::Values values;
    // The journal text comes from the stored row, not from r, so it holds the record as the
    // database keeps it, fields nobody set included.
    if (DbError e = JournalRecords::read(db, table(), *r.rowId(), values); !e.ok())
        return e;
    entry.newValue = JournalRecords::toText(values);
    if (DbError e = write.commit(entry); !e.ok())
        return e;
    if (added)
        *added = true;
    return {};
}

DbError RecordNew(DatabaseConnection &db, QString *id)
{
    TableRecord r(table(), u',');
    JournalledWrite write(db);
    if (DbError e = write.begin(); !e.ok())
        return e;
    if (DbError e = TableRecords::save(db, r); !e.ok())
        return e;
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::NewRecord;
    entry.table = table().name;
    // No recordKey is set, as the new record has no machine number yet.
    entry.recordId = *r.rowId();
    JournalRecords::Values values;
    if (DbError e = JournalRecords::read(db, table(), *r.rowId(), values); !e.ok())
        return e;
    entry.newValue = JournalRecords::toText(values);
    if (DbError e = write.commit(entry); !e.ok())
        return e;
    if (id)
        *id = QString::number(*r.rowId());
    return {};
}

DbError RecordDel(DatabaseConnection &db, const QString &id, const DialogTexts &texts,
                  MessagePort &port, bool *deleted)
{
    if (deleted)
        *deleted = false;
    // The question comes before the lookup and the transaction, so nothing is held open while the
    // user decides. A No returns ok with deleted false.
    const MessagePort::Answer answer =
        port.ask(texts.text(u"C301"_s, 54), u"VARENO-"_s + texts.text(u"C301"_s, 52),
                 MessagePort::Icon::Question, MessagePort::Answer::No);
    if (answer != MessagePort::Answer::Yes)
        return {};
    std::optional<qint64> rowId;
    if (DbError e = findById(db, id, rowId); !e.ok())
        return e;
    JournalledWrite write(db);
    if (DbError e = write.begin(); !e.ok())
        return e;
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::DeletedRecord;
    entry.table = table().name;
    entry.recordId = *rowId;
    JournalRecords::Values values;
    // Read before the remove: afterwards there is no row left to take the old values and the
    // machine number from.
    if (DbError e = JournalRecords::read(db, table(), *rowId, values); !e.ok())
        return e;
    for (const auto &[name, value] : values)
        if (name == u"Masch_Nr"_s)
            entry.recordKey = value.toString();
    entry.oldValue = JournalRecords::toText(values);
    if (DbError e = TableRecords::remove(db, table(), *rowId); !e.ok())
        return e;
    if (DbError e = write.commit(entry); !e.ok())
        return e;
    if (deleted)
        *deleted = true;
    return {};
}

QString fieldOfEditCode(int code)
{
    const QStringList &fields = editCodeFields();
    // The range test keeps at() inside the list. The empty name for other codes, 0 included, is
    // what DatensatzSchreiben() turns into MissingField.
    return code >= 1 && code <= fields.size() ? fields.at(code - 1) : QString();
}

int editCodeOfCell(int column, int row)
{
    // Column 1 holds the names of the cost items: row 7 gives 1, row 15 gives 5 and row 24 gives
    // 7. The amount stands beside its name in column 2, so row 7 there gives 13, Zusatz_01_Kosten.
    if (column == 1) {
        switch (row) {
        case 7:
        case 8:
        case 9:
        case 10:
            return row - 6; // Zusatz_01_Bez … Zusatz_04_Bez
        case 15:
        case 16:
            return row - 10; // Fix_Zusatzbezeichnung1, 2
        case 24:
        case 25:
            return row - 17; // Var_Zusatzbezeichnung1, 2
        default:
            return 0;
        }
    }
    if (column == 2) {
        // Indexed by the row itself, with 0 for rows without an input: row 2 gives 9 (Masch_Nr),
        // row 12 gives 17 (Zinsen), row 25 gives 29.
        static const int codes[26] = {
            0,  0,  9,  10, 11, 12, 0,  13, 14, 15, 16, 0,  17, // rows 0 … 12
            18, 19, 20, 21, 0,  22, 23, 24, 25, 26, 27, 28, 29, // rows 13 … 25
        };
        return row >= 0 && row <= 25 ? codes[row] : 0;
    }
    // Columns 4 to 8 are the five shift models: column 4 in row 5 gives 30, column 8 in row 12
    // gives 39.
    if (column >= 4 && column <= 8) {
        if (row == 5)
            return 30 + column - 4; // Kalk_Abschr_1S_J …
        if (row == 12)
            return 35 + column - 4; // Stunden_1S …
    }
    return 0;
}

bool recalculatesAfterCell(int column, int row)
{
    if (column == 1)
        return false;
    if (column == 2)
        return true;
    // Column 3 has no edit code, so leaving it in these rows recalculates without a write.
    if (column == 3)
        return row == 5 || row == 12;
    if (column >= 4 && column <= 8)
        return row == 5 || row == 12;
    return false;
}

DbError DatensatzSchreiben(DatabaseConnection &db, const QString &id, int editCode,
                           const QString &cellText, QChar decimalSeparator,
                           const TableRecord *shown, SessionEdit *edit)
{
    const QString field = fieldOfEditCode(editCode);
    if (field.isEmpty())
        return DbError::make(DbError::Code::MissingField,
                             u"no field for edit code %1"_s.arg(editCode));
    std::optional<qint64> rowId;
    if (DbError e = findById(db, id, rowId); !e.ok())
        return e;
    // Only the one field is written; the others stay as they are, in one
    // transaction with its journal entry.
    TableRecord r(table(), decimalSeparator);
    r.loadStored(*rowId, {});
    // Converted before the transaction begins, so refused text returns with nothing started.
    if (DbError e = r.setText(field, cellText); !e.ok())
        return e;
    JournalledWrite write(db);
    if (DbError e = write.begin(); !e.ok())
        return e;
    JournalRecords::Values before;
    if (DbError e = JournalRecords::read(db, table(), *rowId, before); !e.ok())
        return e;
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::Edit;
    entry.table = table().name;
    entry.recordId = *rowId;
    entry.field = field;
    // One pass finds the old value and the journal key. The key is the machine number before the
    // edit, so a change of Masch_Nr itself is filed under the old number.
    for (const auto &[name, value] : before) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            entry.oldValue = value;
        if (name == u"Masch_Nr"_s)
            entry.recordKey = value.toString();
    }
    entry.newValue = r.value(field);
    // With shown, the write depends on the field still holding the value the window read. Without
    // it, r is saved whatever the field holds now.
    const DbError written = shown ? TableRecords::writeFieldIfUnchanged(
                                        db, table(), *rowId, db.columnName(table().name, field),
                                        r.value(field), shown->value(field))
                                  : TableRecords::save(db, r);
    if (!written.ok())
        return written;
    if (DbError e = write.commit(entry); !e.ok())
        return e;
    if (edit) {
        edit->kind = SessionEdit::Kind::Edit;
        edit->table = &table();
        edit->recordId = *rowId;
        edit->recordKey = entry.recordKey;
        edit->field = field;
        edit->oldValue = entry.oldValue;
        edit->newValue = entry.newValue;
        edit->journalId = entry.id;
    }
    return {};
}

std::optional<int> rowOfId(const QList<TableRecord> &records, const QString &id)
{
    // Compares text, unlike findById(), which compares numbers: "007" finds no record with ID 7
    // here. The first match wins.
    const QString wanted = id.trimmed();
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records.at(i).text(u"ID"_s).trimmed() == wanted)
            return int(i);
    return std::nullopt;
}

} // namespace MachineCostRecords
