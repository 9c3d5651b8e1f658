#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The tables of the firm databases, declared once: creating empty databases,
// the field order the master-data editor shows and the type every field write
// converts to all come from here.

enum class DatabaseKind { Master, Project, Document };

enum class FieldType {
    Text,    // up to Field::size characters
    Single,  // number, stored and read as a single-precision value
    Integer, // 32-bit whole number
    YesNo,   // stored as -1 (yes) or 0 (no)
    Date,    // stored as ISO text "yyyy-MM-dd" (with " hh:mm:ss" when a time is given)
    Memo,    // text without length limit
    Counter, // unique record identifier assigned by the database
};

struct Field
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 255; // maximum characters of a Text field
    // How the master data grid shows the field where its type does not say
    // it; what the field may hold stays as its type says.
    std::optional<int> decimals; // Single, Integer: a number with these decimals
    bool multiLine = false;      // Text, Memo: on several lines
};

struct TableSchema
{
    int slot = 0;       // table slot of the master-data editor; 0 = none
    int labelTable = 0; // label table of the field labels
    QString name;
    DatabaseKind database = DatabaseKind::Master;
    QString keyField;
    QList<Field> fields; // in table order
    // Field index by the name as spelled in fields; filled by DatabaseSchema::tables().
    QHash<QString, int> byName;

    // Index of a field, compared case-insensitively as the database does; -1 when absent.
    int indexOf(const QString &fieldName) const;
    const Field *field(const QString &fieldName) const;
};

namespace DatabaseSchema {

// Every table of the firm databases.
const QList<TableSchema> &tables();
// The table of an editor slot (1 … 10, 12 … 15); nullptr for other numbers.
const TableSchema *tableBySlot(int slot);
// The table of that name (case-insensitive); nullptr when unknown.
const TableSchema *table(const QString &name);
// The tables that live in one database.
QList<const TableSchema *> tablesOf(DatabaseKind kind);

// Table names used by the engine.
inline constexpr auto MachineCostTable = "Maschinenkosten";
inline constexpr auto InjectionMachineTable = "SpritzgiessMaschinen1";
inline constexpr auto ProductionMachineTable = "Fertigung_Maschinen";

} // namespace DatabaseSchema

// Quoted SQL identifier ("Miete_/_FE" stays one name).
QString quotedIdentifier(const QString &name);
