#pragma once

#include "calcconfig/import_definition.h"
#include "import/import_options.h"
#include "import/import_record.h"
#include "import/record_type.h"
#include "masterdata/db_error.h"
#include "masterdata/field_value.h"
#include "masterdata/pg_statement.h"
#include "masterdata/prepared_statement.h"

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

class DatabaseConnection;
struct Field;
struct RecordFieldWrite;

// Writes article rows into the master tables of one open database: each row
// becomes at most one record of the table its key's prefix selects, found by
// its key and updated, or added. Every value of a row is converted and
// checked before anything is written, and the row is then written by one
// statement, which the engine carries out whole or not at all: a row that
// fails leaves the database as it was, without a savepoint of its own. The
// caller owns the transaction.
class ArticleImporter
{
public:
    // Failed: the row was refused (its values, its table); DatabaseFailed:
    // the database could not take the write (locked, read-only, full, …),
    // which ends the run since no later row would fare better.
    enum class Outcome { Added, Updated, NoRecordType, Failed, DatabaseFailed };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        RecordType type = RecordType::None;
        QString key;
        QString reason; // why a row was not written
    };

    // fieldsNotRead: fields of the list (1..10) that the source cannot give,
    // such as a fixed-width field without column borders. What would be
    // taken from them is not written: the records keep their values.
    ArticleImporter(DatabaseConnection &db, const ImportDefinition &definition,
                    const ImportOptions &options, QChar decimalSeparator,
                    const QList<int> &fieldsNotRead = {});
    ~ArticleImporter();

    Result importRecord(const ImportRecord &record);
    // The rows in turn, with the results importRecord would give them, in
    // order. On the server inside a transaction the rows of a table go in one
    // statement that finds, updates and adds their records set-based (a key
    // that comes again starts the next statement, sent in the same
    // exchange); when one of them fails, none took effect and the rows are
    // written one at a time. The results end early after a DatabaseFailed:
    // the rows after it were not tried.
    QList<Result> importRecords(const QList<ImportRecord> &records);

    // Whether a failed statement is the row's fault (refused values, a table
    // without the field) rather than the database's.
    static bool isRowFault(const DbError &error);
    // The key of a row: field 1, less its sort character when asked, trimmed.
    static QString keyOf(const ImportRecord &record, bool removeSortCharacter);
    // Blanks are spaces only, as in the list files.
    static QString trimBlanks(const QString &text);
    static bool isBlank(const QString &text);

private:
    // One write of the record type: its field and, worked out once, its fill
    // value converted for the field.
    struct Write
    {
        const RecordFieldWrite *write = nullptr;
        const Field *field = nullptr;
        FieldValue::Conversion fill;
    };

    struct Statements
    {
        bool built = false;
        QString error; // why the statements cannot be made for this table
        QString findSql, insertSql, updateSql;
        // On the server: the values of many rows as one array per write, in
        // write order; gives the rows (counted from 1) it updated.
        QString groupSql;
        bool groupRefused = false;                 // the server cannot take it: one at a time
        std::unique_ptr<PreparedStatement> find;   // the key
        std::unique_ptr<PreparedStatement> insert; // the values in write order
        std::unique_ptr<PreparedStatement> update; // the same values, then the record found
        std::unique_ptr<PreparedStatement> group;
        std::vector<Write> writes;
    };

    bool readsField(const RecordFieldWrite &write) const;
    // The statements of the row's table with the row's values worked out;
    // null when the row ends here (result says why).
    Statements *rowStatements(const ImportRecord &record, Result &result);
    Statements &statementsFor(RecordType type);
    bool values(const Statements &sql, const ImportRecord &record, const QString &key,
                QString &reason);
    DbError prepared(std::unique_ptr<PreparedStatement> &statement, const QString &sql);
    void bindValues(PreparedStatement &statement);
    static void failed(Result &result, const DbError &error);
    bool write(Statements &sql, Result &result);

    DatabaseConnection &m_db;
    const ImportDefinition &m_definition;
    ImportOptions m_options;
    QChar m_decimalSeparator;
    QList<int> m_fieldsNotRead;
    std::array<std::unique_ptr<Statements>, 5> m_statements;
    std::vector<QVariant> m_values; // of the row being written, reused

    // The rows of one table gathered for its group statement.
    struct Group
    {
        Statements *sql = nullptr;
        QList<qsizetype> rows;          // their places in the results
        QSet<QString> keys;             // a key that comes again ends the group
        std::vector<QByteArray> arrays; // one array literal per write, being built
    };
    void addToGroup(Group &group, qsizetype row, const QString &key);
    bool sendGroup(Group &group, PgStatement::Batch &batch, QList<Group> &sent);
};
