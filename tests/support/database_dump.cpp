/*
 * Turns the tables of a database into text lines that a test can compare. The schema decides which
 * tables and columns are read and in what order, and each row is fetched as the row id followed by
 * the fields. Trouble with one table becomes a line of its own and the remaining tables are still
 * dumped, while a closed database gives a single line with its error.
 */
#include "support/database_dump.h"

#include "masterdata/database_connection.h"
#include "masterdata/prepared_statement.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// The prefix keeps equal-looking values of different kinds apart: integer 1 gives i1, float 1
// gives f1, text 1 gives t'1'.
QString cell(const PreparedStatement &s, int c)
{
    switch (s.kind(c)) {
    case PreparedStatement::Kind::Null:
        return u"NULL"_s;
    case PreparedStatement::Kind::Integer:
        return u"i"_s + QString::number(s.intValue(c));
    case PreparedStatement::Kind::Float:
        // 17 significant digits tell any two different doubles apart; 0.1 shows as
        // 0.10000000000000001.
        return u"f"_s + QString::number(s.doubleValue(c), 'g', 17);
    case PreparedStatement::Kind::Text:
        return u"t'"_s + s.textValue(c) + u"'"_s;
    case PreparedStatement::Kind::Blob:
        return u"b"_s + QString::fromLatin1(s.value(c).toByteArray().toHex());
    }
    return {};
}

} // namespace

QStringList dumpDatabase(DatabaseConnection &db, DatabaseKind kind)
{
    QStringList out;
    if (!db.isOpen())
        return {u"no database: "_s + db.error().message};
    for (const TableSchema *t : DatabaseSchema::tablesOf(kind)) {
        QSqlRecord record;
        if (!db.tableRecord(t->name, record).ok()) {
            out.append(t->name + u" missing"_s);
            continue;
        }
        QStringList columns{DatabaseConnection::rowIdColumn()};
        for (const Field &f : t->fields)
            columns.append(quotedIdentifier(f.name));
        const auto s = db.newStatement();
        if (!s->prepare(u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s +
                            quotedIdentifier(t->name) + u" ORDER BY "_s +
                            DatabaseConnection::rowIdColumn(),
                        true)
                 .ok()) {
            out.append(t->name + u" unreadable"_s);
            continue;
        }
        DbError e;
        while (s->next(e)) {
            QStringList cells{QString::number(s->intValue(0))};
            // Column 0 is the row id, already in the list without a kind prefix.
            for (int c = 1; c < s->columnCount(); ++c)
                cells.append(cell(*s, c));
            out.append(t->name + u": "_s + cells.join(u" | "_s));
        }
        // The loop can end on an error as well as after the last row; e tells which. Rows read
        // before the error stay in the list.
        if (!e.ok())
            out.append(t->name + u" read failed: "_s + e.message);
    }
    return out;
}
