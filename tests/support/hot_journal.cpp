#include "support/hot_journal.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() &&
           f.flush();
}

} // namespace

bool leaveHotJournal(const QString &nativeDatabasePath)
{
    const QString journal = nativeDatabasePath + u"-journal"_s;
    const QString name = u"hot_journal_writer"_s;
    QByteArray database, journalBytes;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(nativeDatabasePath);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        // A tiny page cache makes the writer sync its journal and write pages
        // into the file before the commit, as a large change does.
        const bool changed =
            q.exec(u"PRAGMA cache_size = 1"_s) && q.exec(u"BEGIN"_s) &&
            q.exec(u"CREATE TABLE Unfinished (b BLOB)"_s) &&
            q.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                   u"INSERT INTO Unfinished SELECT randomblob(4000) FROM n"_s);
        // The files as the killed writer would leave them.
        if (changed) {
            database = bytesOf(nativeDatabasePath);
            journalBytes = bytesOf(journal);
        }
        q.exec(u"ROLLBACK"_s);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (journalBytes.isEmpty() || journalBytes.at(0) == '\0')
        return false;
    return putBytes(nativeDatabasePath, database) && putBytes(journal, journalBytes);
}
