#pragma once

#include "masterdata/database_schema.h"
#include "masterdata/db_error.h"
#include "masterdata/jet/jet_columns.h"
#include "masterdata/jet/jet_conversion.h"
#include "masterdata/jet/jet_record_stream.h"

#include <QList>
#include <QString>
#include <QStringList>

class DatabaseConnection;
class QSqlQuery;

// Takes the reader's records in order and writes the tables and rows into
// our database (inside the caller's transaction), checking that the records
// come as the format says.
class JetTableWriter
{
public:
    JetTableWriter(DatabaseConnection &db, DatabaseKind kind, JetConversion::Report &report);

    // Takes one record; false when the conversion cannot go on (see
    // malformed(), writeError()).
    bool take(const JetRecordStream::Record &record);

    // The reader's output broke the format.
    const QString &malformed() const { return m_malformed; }
    // Our database refused a write that was not about one row's values.
    const DbError &writeError() const { return m_writeError; }
    // The End record's status; empty when it has not come.
    const QString &status() const { return m_status; }
    // What shows the file to be damaged: the library's messages, tables read
    // short, a file that does not end on a page boundary.
    const QStringList &damage() const { return m_damage; }
    const QStringList &libraryMessages() const { return m_messages; }

private:
    enum class Expect { Header, Database, Tables, Columns, Values, Messages, Done };

    bool fail(const QString &why);
    bool startTable(const QString &jetName);
    bool createTable();
    bool takeValue(const JetRecordStream::Record &record);
    bool insertRow();
    bool endTable(const QByteArray &payload);
    void problem(const QString &column, const QString &value, const QString &why);

    DatabaseConnection &m_db;
    DatabaseKind m_kind;
    JetConversion::Report &m_report;
    Expect m_expect = Expect::Header;
    QString m_malformed;
    DbError m_writeError;
    QString m_status;
    QStringList m_damage;
    QStringList m_messages;
    qint64 m_pageSize = 0;
    qint64 m_fileSize = 0;

    // The table being read.
    QString m_jetName;
    const TableSchema *m_schema = nullptr;
    QList<JetColumns::Target> m_targets; // the columns of our table, in order
    QList<int> m_sourceColumn;           // per Jet column: index in m_targets
    QStringList m_jetColumns;
    QSqlQuery *m_insert = nullptr;
    int m_value = 0; // values taken of the current row
    qint64 m_row = 0;
    QList<QVariant> m_values;
};
