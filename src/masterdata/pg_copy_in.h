#pragma once

#include "masterdata/db_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class DatabaseConnection;
struct pg_conn;

// Rows written into a server table through COPY … FROM STDIN, the server's
// bulk path, inside the open transaction. Values go as the same texts a bound
// parameter takes (PgStatement::storedText), so a copied table holds what
// single inserts would have written; doubles in their shortest exact form.
// A row the server refuses is named by its row id, and the transaction is
// then aborted as after any failed statement.
class PgCopyIn
{
public:
    // columns: the names written, the row id column first.
    PgCopyIn(DatabaseConnection &db, const QString &table, const QStringList &columns);
    ~PgCopyIn();
    PgCopyIn(const PgCopyIn &) = delete;
    PgCopyIn &operator=(const PgCopyIn &) = delete;

    DbError start();
    // values: the row id first, then the columns' values.
    DbError add(const QVariantList &values);
    DbError finish();

private:
    DbError send();
    DbError failure(const QString &message, const char *state = nullptr) const;

    DatabaseConnection &m_db;
    QString m_table;
    QStringList m_columns;
    pg_conn *m_conn = nullptr;
    bool m_open = false;
    QByteArray m_buffer;
    std::vector<qint64> m_rowIds; // by line, to name a refused row
};
