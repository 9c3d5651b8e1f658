#pragma once

#include "calcconfig/import_definition.h"
#include "import/import_options.h"
#include "import/import_record.h"
#include "import/record_type.h"

#include <QChar>
#include <QString>
#include <QVariantList>

#include <array>

class DatabaseConnection;
class QSqlQuery;

// Writes article rows into the master tables of one open database: each row
// becomes at most one record of the table its key's prefix selects, found by
// its key and updated, or added. A row that fails leaves the database as it
// was (it runs inside a savepoint of its own); the caller owns the transaction.
class ArticleImporter
{
public:
    enum class Outcome { Added, Updated, NoRecordType, Failed };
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

    // The key of a row: field 1, less its sort character when asked, trimmed.
    static QString keyOf(const ImportRecord &record, bool removeSortCharacter);
    // Blanks are spaces only, as in the list files.
    static QString trimBlanks(const QString &text);

private:
    struct Statements
    {
        bool built = false;
        QString error; // why the statements cannot be made for this table
        QString find;
        QString insert;
        QString update;
    };

    Statements &statementsFor(RecordType type);
    bool values(RecordType type, const ImportRecord &record, const QString &key, QVariantList &out,
                QString &reason) const;
    QSqlQuery *run(const QString &sql, const QVariantList &bound, QString &reason);

    DatabaseConnection &m_db;
    const ImportDefinition &m_definition;
    ImportOptions m_options;
    QChar m_decimalSeparator;
    std::array<Statements, 5> m_statements{};
};
