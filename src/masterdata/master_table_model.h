#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"
#include "masterdata/edit_stack.h"
#include "masterdata/journal_entry.h"
#include "masterdata/table_record.h"

#include <QAbstractTableModel>
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class ChangeJournal;
class DatabaseConnection;
class MessagePort;
struct CalcConfig;
struct ConfigState;
struct DataPaths;

// How a column of a master table is shown and edited.
struct MasterColumn
{
    enum class Kind {
        Text,          // one line, at most maxLength characters
        MultiLineText, // memo fields and the text fields the schema shows so
        Number,        // decimals after the point
        Integer,
        YesNo,    // a check box; stored as -1 / 0
        Date,     // edited as text, stored as "yyyy-MM-dd"
        ReadOnly, // the record identifier the database assigns
    };

    QString field;   // as the database spells it
    QString heading; // the field label, or the field name
    Kind kind = Kind::Text;
    FieldType type = FieldType::Text; // as the schema declares it
    int maxLength = 0;                // Text, MultiLineText: 0 = no limit
    int decimals = 2;                 // Number
    bool key = false;
};

// The words of the messages the model gives when a write fails; the caller
// fills them in the user's language.
struct MasterTableTexts
{
    QString title = QStringLiteral("VARENO-Error");
    QString noteTitle = QStringLiteral("VARENO-Hinweis");
    QString writeFailed = QStringLiteral("Der Wert wurde nicht gespeichert.");
    QString recordGone =
        QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Programm gelöscht.");
    QString valueChanged =
        QStringLiteral("Der Wert wurde inzwischen an einem anderen Arbeitsplatz geändert und "
                       "nicht überschrieben; die Tabelle wird neu gelesen.");
    QString emptyKey = QStringLiteral("Das Schlüsselfeld darf nicht leer sein.");
    QString duplicateKey = QStringLiteral("Ein anderer Datensatz hat denselben Schlüssel: %1");
    QString databaseGone = QStringLiteral("Die Datenbank ist nicht mehr vorhanden: %1");
    QString databaseReadOnly = QStringLiteral("Die Datenbank ist schreibgeschützt: %1");
    QString journalFailed = QStringLiteral("Die Änderung wurde nicht gespeichert: das "
                                           "Änderungsprotokoll kann nicht geschrieben werden.");
};

// One master table of a firm database as a table model, for the master data
// grid, for printing and for the spreadsheet export. Rows are read in pages
// in the order of the sort column and the row id, and only a few pages are
// kept; a table of a million records opens with its first page. A record is
// named by its row id (keys repeat: every new record starts as "-"), so every
// write names the row id. An edit is written at once into that one field of
// that one record; a write that fails is told through the message port and
// the cell keeps the stored value.
//
// Values: the edit role gives the stored value in the form the grid cells
// use (double for numbers, qlonglong for whole numbers, int 0/1 for yes/no,
// QString for texts; invalid when the field is empty), the display role the
// text a grid shows.
class MasterTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 200;
    static constexpr int MaxCachedPages = 24;

    explicit MasterTableModel(QObject *parent = nullptr);
    ~MasterTableModel() override;

    // The headings of a label table: labels 1 … n of the calculation
    // configuration (tables 1 … 14); empty for the project tables, which show
    // field names.
    static QStringList labelsFor(const CalcConfig &calc, int labelTable);
    // The same as shown in the dialog language: a label that is a language
    // default shows in the language in use, a renamed one as it was renamed
    // (TableLabelShown).
    static QStringList labelsFor(const ConfigState &config, int labelTable);
    // The kinds of a table's columns in schema order, as the fields' types and
    // display formats give them, headings taken from the labels where they
    // have one.
    static QList<MasterColumn> columnsFor(const TableSchema &table, const QStringList &labels);

    // Opens the table of a slot (1 … 10, 12 … 15) in its database of the
    // data folder and reads the first page. A database that cannot be
    // written opens read-only (isReadOnly()). The fields shown are those the
    // table has; notes() tells where they differ from the schema.
    DbError open(const DataPaths &paths, int slot, const QStringList &labels,
                 QChar decimalSeparator);
    // The same for a table of the schema that has no slot (Maschinenkosten).
    DbError open(const DataPaths &paths, const TableSchema &table, const QStringList &labels,
                 QChar decimalSeparator);
    // Numbers shown with this thousands character between groups of three
    // digits (none when null, the default); only the shown text changes.
    void setThousandsSeparator(QChar thousands) { m_thousands = thousands; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    const TableSchema *table() const { return m_table; }
    QStringList notes() const { return m_notes; }

    // Where failed writes are told; nothing is told without one.
    void setMessagePort(MessagePort *port, const MasterTableTexts &texts = {});

    const QList<MasterColumn> &columns() const { return m_columns; }
    int keyColumn() const { return m_keyColumn; }

    // Records of the table (with the filter); the count is made when first
    // asked, so opening costs one page.
    qint64 recordCount();
    bool countKnown() const { return m_countKnown; }
    // Pages of rows held in memory (at most MaxCachedPages).
    int cachedPages() const { return int(m_pages.size()); }

    // The row id of a row; empty when the row does not exist.
    std::optional<qint64> recordId(int row);
    // The record of a row as the list holds it; empty when the row does not exist.
    std::optional<TableRecord> recordAt(int row) const;
    // The row of a record in the current order and filter; -1 when it is not shown.
    int rowOf(qint64 rowId);

    // Sorting in the database. The key column ascending is the table's own order.
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void sort(int column, Qt::SortOrder order) override { sortBy(column, order); }

    // Shows the records whose column (or any column for -1) holds the text,
    // ignoring case; an empty text shows all.
    void setFilter(const QString &text, int column = -1);
    QString filterText() const { return m_filterText; }
    int filterColumn() const { return m_filterColumn; }

    // Adds a record with the key "-"; its row id. Reloads the rows.
    DbError addRecord(qint64 *rowId = nullptr);
    // Adds a record with the key "-" when the table has none at all (the
    // journal has it; the edits that undo takes back do not).
    DbError addRecordIfEmpty(bool *added = nullptr);
    // Deletes the record of a row; MissingRecord when another program deleted
    // it first. Reloads the rows.
    DbError removeRow(int row);
    // Reads the rows again from the database.
    void reload();

    // Writes one field of one record; the edit role's value form, or a text
    // read as the field's type. Tells a failure through the message port.
    DbError writeValue(int row, int column, const QVariant &value);

    // Every write above (a field, a new record, a deleted record) is journalled
    // in its transaction, with this window or command as its source, and goes
    // on the model's edit stack; a write whose entry cannot be written is not
    // made.
    void setJournalSource(const QString &source) { m_journalSource = source; }
    QString journalSource() const { return m_journalSource; }
    // The writes of this model in this session.
    const EditStack &editStack() const { return m_edits; }
    bool canUndo() const { return m_edits.canUndo(); }
    bool canRedo() const { return m_edits.canRedo(); }
    // Takes back (writes again) the last edit, where the field still holds the
    // value the edit wrote; reads the rows again. The outcome says what was
    // done or left; nothing is told through the message port.
    UndoOutcome undo();
    UndoOutcome redo();
    // A write of the window made beside the model (C301's calculation grid,
    // MachineCostRecords::DatensatzSchreiben) joins the same stack.
    void pushEdit(const SessionEdit &edit)
    {
        m_edits.push(edit);
        Q_EMIT editStackChanged();
    }

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The text a cell shows for a stored value.
    QString displayText(int column, const QVariant &stored) const;

Q_SIGNALS:
    // The number of records became known or changed.
    void recordCountChanged(qint64 count);
    // A written key moved its record to another row of the sorted list.
    void recordMoved(qint64 rowId, int row);
    // The edit stack changed (canUndo() / canRedo() may differ).
    void editStackChanged();

private:
    DbError insertRecord(qint64 *rowId, bool undoable);
    struct Row
    {
        qint64 rowId = 0;
        QList<QVariant> values; // per column
    };
    struct Anchor // the last row before a page, in the sort order
    {
        QVariant value;
        qint64 rowId = 0;
    };
    struct Page
    {
        QList<Row> rows;
        quint64 used = 0;
    };

    const Row *rowAt(int row) const;
    Page *loadPage(int page) const;
    QList<Row> queryRows(const std::optional<Anchor> &after, bool reversed, int limit,
                         qint64 offset) const;
    QString orderClause(bool reversed) const;
    QString filterClause(QVariantList &binds) const;
    QString afterClause(const Anchor &anchor, bool reversed, QVariantList &binds) const;
    QString sortField() const;
    void resetRows();
    void countNow();
    void announceCount();
    DbError checkWritable() const;
    DbError storedValue(int column, const QVariant &value, QVariant &stored) const;
    void tell(const QString &text, const DbError &error) const;
    void note(const QString &text) const;
    QVariant editValue(int column, const QVariant &stored) const;
    // Begins the transaction of a write with the journal attached; the
    // write then adds its entry through finishWrite(), which commits.
    DbError beginJournalledWrite(std::unique_ptr<ChangeJournal> &journal, bool *journalFault);
    DbError finishWrite(ChangeJournal &journal, JournalEntry &entry);

    std::unique_ptr<DatabaseConnection> m_db;
    const TableSchema *m_table = nullptr;
    QList<MasterColumn> m_columns;
    QString m_selectColumns;                                      // "rowid, "a", "b", …"
    mutable std::shared_ptr<const RecordColumns> m_recordColumns; // of recordAt()
    int m_keyColumn = -1;
    bool m_readOnly = false;
    QChar m_decimal = QLatin1Char(',');
    QChar m_thousands;
    QStringList m_notes;
    MessagePort *m_port = nullptr;
    MasterTableTexts m_texts;
    QString m_journalSource;
    EditStack m_edits;

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QString m_filterText;
    int m_filterColumn = -1;

    int m_rows = 0;
    bool m_countKnown = false;
    qint64 m_count = 0;
    mutable QHash<int, Page> m_pages;
    mutable QHash<int, Anchor> m_anchors; // page → the row before it
    mutable quint64 m_useClock = 0;
};
