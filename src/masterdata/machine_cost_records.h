#pragma once

#include "masterdata/db_error.h"
#include "masterdata/table_record.h"

#include <QList>
#include <QString>

#include <optional>

class DatabaseConnection;
struct SessionEdit;
class DialogTexts;
class MessagePort;
struct TableSchema;

// The records of the table Maschinenkosten: the list the machine cost window
// shows, new and deleted records and the single-field write.
namespace MachineCostRecords {

const TableSchema &table();

// The field the record list is sorted by (then by storage order).
inline QString listOrder()
{
    return QStringLiteral("Masch_Nr");
}

// Every record in list order (by Masch_NR, then storage order).
DbError readList(DatabaseConnection &db, QList<TableRecord> &records, QChar decimalSeparator);

// Adds one record with the machine number "09999" when the table has none.
DbError ensureNotEmpty(DatabaseConnection &db, bool *added = nullptr);

// RecordNew: adds a record without setting any field; id is its ID.
DbError RecordNew(DatabaseConnection &db, QString *id = nullptr);

// RecordDel: asks first (title "VARENO-" C301/52, text C301/54, No by default);
// deletes the record with that ID on Yes. deleted tells whether it went.
DbError RecordDel(DatabaseConnection &db, const QString &id, const DialogTexts &texts,
                  MessagePort &port, bool *deleted = nullptr);

// The field an edit code of the single-field write stores (1 … 39); empty otherwise.
QString fieldOfEditCode(int code);
// Codes 1 … 10 are text fields, 11 … 39 number fields.
inline bool isTextEditCode(int code)
{
    return code >= 1 && code <= 10;
}

// The edit code for a cell of the calculation grid that the user left
// (column, row as the grid counts them, from 1); 0 when the cell is no input.
int editCodeOfCell(int column, int row);
// Whether leaving that cell recalculates (also when nothing is written).
bool recalculatesAfterCell(int column, int row);

// DatensatzSchreiben: stores the cell text into the field of the edit code
// of the record with that ID (text fields as text, number fields converted
// to single precision). Nothing is written when the text is refused. With
// shown (the record as the window read it), nothing is written either when
// the field no longer holds what it held then (DbError::Code::Changed).
// The write is journalled in its transaction; edit, when given, receives it
// for the window's edit stack (MasterTableModel::pushEdit).
DbError DatensatzSchreiben(DatabaseConnection &db, const QString &id, int editCode,
                           const QString &cellText, QChar decimalSeparator,
                           const TableRecord *shown = nullptr, SessionEdit *edit = nullptr);

// The row (0-based) of the record with that ID in a list; empty when absent.
std::optional<int> rowOfId(const QList<TableRecord> &records, const QString &id);

} // namespace MachineCostRecords
