#pragma once

#include "calcconfig/import_definition.h"
#include "import/import_options.h"
#include "import/import_record.h"
#include "import/record_type.h"
#include "masterdata/db_error.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantList>

#include <array>

class DatabaseConnection;
class QSqlQuery;
struct Field;

// Writes article rows into the master tables of one open database: each row
// becomes at most one record of the table its key's prefix selects, found by
// its key and updated, or added. A row that fails leaves the database as it
// was (it runs inside a savepoint of its own); the caller owns the transaction.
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

    ArticleImporter(DatabaseConnection &db, const ImportDefinition &definition,
                    const ImportOptions &options, QChar decimalSeparator);

    Result importRecord(const ImportRecord &record);

    // Whether a failed statement is the row's fault (refused values, a table
    // without the field) rather than the database's.
    static bool isRowFault(const DbError &error);
    // The key of a row: field 1, less its sort character when asked, trimmed.
    static QString keyOf(const ImportRecord &record, bool removeSortCharacter);
    // Blanks are spaces only, as in the list files.
    static QString trimBlanks(const QString &text);

private:
    // A statement prepared once per run; the connection owns the query.
    struct Statement
    {
        QString sql;
        QSqlQuery *query = nullptr;
    };

    struct Statements
    {
        bool built = false;
        QString error; // why the statements cannot be made for this table
        Statement find;
        Statement insert;
        Statement update;
        QList<const Field *> fields; // schema field of each write, in write order
    };

    Statements &statementsFor(RecordType type);
    bool values(RecordType type, const Statements &sql, const ImportRecord &record,
                const QString &key, QVariantList &out, QString &reason) const;
    QSqlQuery *run(Statement &statement, const QVariantList &bound, DbError &error);

    DatabaseConnection &m_db;
    const ImportDefinition &m_definition;
    ImportOptions m_options;
    QChar m_decimalSeparator;
    std::array<Statements, 5> m_statements{};
    Statement m_savepoint;
    Statement m_release;
    Statement m_rollback;
};
