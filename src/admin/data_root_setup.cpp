/*
 * Builds a data root on disk from a tree of sources: it copies configuration, texts and web pages,
 * creates the databases and loads sample records. InitDataRoot is the way in: it decides whether
 * buildInto works in the target itself or in a temporary folder beside it that is renamed at the
 * end. buildInto then copies the common parts and calls setUpFolder for the folders 1 to 11, which
 * relies on copyFolder and loadSamples. All of them report through one Result: the first failure
 * sets ok and error and ends the run, while finished work adds a line to steps.
 */
#include "admin/data_root_setup.h"

#include "admin/csv_table.h"
#include "calcconfig/calc_config.h"
#include "calcconfig/read_calc_config.h"
#include "calcconfig/write_calc_config.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/database_setup.h"
#include "masterdata/field_value.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/folder_config.h"
#include "store/folder_settings.h"
#include "store/folder_table.h"
#include "store/legacy_path.h"
#include "store/legacy_text_file.h"
#include "store/message_port.h"
#include "store/user_store.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace DataRootSetup {

namespace {

// Installation errors are collected rather than asked about.
class CollectingPort : public MessagePort
{
public:
    QStringList messages;
    // Answers No to whatever is asked and ignores the proposed default, so that reading the
    // configuration never waits for a user.
    Answer ask(const QString &text, const QString &, Icon, Answer) override
    {
        messages.append(text);
        return Answer::No;
    }
    void tell(const QString &text, const QString &, Icon) override { messages.append(text); }
};

// Sets *ok in either case, so the pointer must not be null. An unreadable file and an empty one
// both give an empty text; *ok alone tells them apart.
QString readUtf8(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(f.readAll()) : QString();
}

// Decides by the part after the last dot, in lower case, so "LIST.XLS" is copied as it is.
// Unlisted suffixes, and names without one, count as text: a new binary type must be added to the
// list, or its bytes would be decoded as UTF-8 and rewritten as lines.
bool isTextSource(const QString &fileName)
{
    // Web pages name their own encoding (UTF-8) and are installed as they are.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QStringList asTheyAre{
        QStringLiteral("xls"),  QStringLiteral("rtf"), QStringLiteral("png"), QStringLiteral("svg"),
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("css"), QStringLiteral("js")};
    return !asTheyAre.contains(suffix);
}

// Copies every file of a source folder into a legacy target folder: text
// sources (UTF-8 in the repository) become Windows-1252 with CR LF, other
// files (web pages among them) are copied byte for byte. "*.src" files are the sources the binary
// sample files are made from at development time and are not installed.
bool copyFolder(const QString &sourceDir, const QString &targetLegacyDir, Result &result)
{
    // A missing source folder is no error, since not each part has sources; then neither the
    // target folder nor a step line is made.
    if (!QFileInfo(sourceDir).isDir())
        return true;
    LegacyPath::makePath(targetLegacyDir);
    // Without the Subdirectories flag the iterator stays in this one folder, which is why
    // buildInto copies init and init/USER with separate calls.
    QDirIterator it(sourceDir, QDir::Files);
    int count = 0;
    while (it.hasNext()) {
        const QString source = it.next();
        if (it.fileName().endsWith(QLatin1String(".src"), Qt::CaseInsensitive))
            continue;
        const QString target = targetLegacyDir + QLatin1Char('\\') + it.fileName();
        WriteResult written;
        if (isTextSource(it.fileName())) {
            bool ok = false;
            const QString text = readUtf8(source, &ok);
            written = LegacyTextWriter::writeLines(target, LegacyTextReader::splitLines(text));
        } else {
            QFile f(source);
            if (!f.open(QIODevice::ReadOnly)) {
                result.ok = false;
                result.error = QStringLiteral("cannot read ") + source;
                return false;
            }
            written = LegacyTextWriter::writeBytes(target, f.readAll());
        }
        if (!written.ok) {
            result.ok = false;
            result.error = written.path + QStringLiteral(": ") + written.error;
            return false;
        }
        // Counts written files alone: of three files with one "*.src" among them, the step says 2.
        ++count;
    }
    result.steps.append(
        QStringLiteral("%1 files in %2").arg(count).arg(LegacyPath::resolve(targetLegacyDir)));
    return true;
}

// Loads sample records into empty tables; a table that already holds records
// is left as it is, so a forced reinstall never doubles them.
bool loadSamples(const QString &samplesDir, const DataPaths &paths, Result &result)
{
    if (!QFileInfo(samplesDir).isDir())
        return true;
    QDirIterator it(samplesDir, {QStringLiteral("*.csv")}, QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        // The file name without its last suffix is the table name, and the table's schema also
        // tells which database to open.
        const TableSchema *table = DatabaseSchema::table(QFileInfo(source).completeBaseName());
        if (!table) {
            result.ok = false;
            result.error = QStringLiteral("sample file names no known table: ") + source;
            return false;
        }
        bool ok = false;
        const CsvTable csv = CsvTable::parse(readUtf8(source, &ok));
        DatabaseConnection db(paths, table->database, DatabaseConnection::Access::ReadWrite);
        // A failed open is not reported here but kept in error: the steps below are skipped while
        // error is set, and the check after the rows reports it.
        DbError error = db.error();
        QList<const Field *> fields;
        for (const QString &name : csv.header) {
            // An unknown column stops the load before any SQL is built. The names put into the
            // statement come from the schema entry, not from the CSV text, and the values go in
            // through the marks.
            const Field *field = table->field(name);
            if (!field) {
                result.ok = false;
                result.error = QStringLiteral("%1: unknown field %2").arg(source, name);
                return false;
            }
            fields.append(field);
        }
        QStringList quotedNames;
        QStringList marks;
        for (const Field *field : fields) {
            quotedNames.append(QLatin1Char('"') + field->name + QLatin1Char('"'));
            marks.append(QStringLiteral("?"));
        }
        const QString quotedTable = QLatin1Char('"') + table->name + QLatin1Char('"');
        if (error.ok()) {
            // One record is enough to skip the whole file. The check comes before begin(), so that
            // continue leaves no transaction open.
            QSqlQuery count(db.database());
            if (count.exec(QStringLiteral("SELECT COUNT(*) FROM ") + quotedTable) && count.next() &&
                count.value(0).toInt() > 0)
                continue;
        }
        // Null when the connection failed; the row loop tests error before it touches the pointer,
        // and that order must stay.
        QSqlQuery *insert =
            error.ok() ? db.prepared(QStringLiteral("INSERT INTO ") + quotedTable +
                                         QStringLiteral(" (") + quotedNames.join(QLatin1Char(',')) +
                                         QStringLiteral(") VALUES (") +
                                         marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                     error)
                       : nullptr;
        // One transaction for the whole file: a bad row leaves the table empty, so the next run
        // loads it again instead of taking it for filled.
        if (error.ok())
            error = db.begin();
        // The header is row 1 and the counter rises before use, so an error in the first record is
        // reported as row 2.
        int row = 1;
        for (const QStringList &values : csv.rows) {
            if (!error.ok())
                break;
            ++row;
            // Runs over the fields, not the values: with three fields, a row of two values gets
            // NULL for the third, and a row of five loses its last two.
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const QString text = i < values.size() ? values.at(i) : QString();
                // An empty cell is stored as NULL. It must be bound all the same, because the
                // query keeps its values between executions and would insert the one of the row
                // before.
                if (text.isEmpty()) {
                    insert->bindValue(int(i), QVariant());
                    continue;
                }
                const FieldValue::Conversion value =
                    FieldValue::fromText(*fields.at(i), text, QLatin1Char('.'));
                if (!value.ok()) {
                    error = DbError::make(
                        DbError::Code::Refused,
                        QStringLiteral("%1 row %2: %3").arg(source).arg(row).arg(value.error));
                    // Leaves the loop over the fields only; the error it set keeps the row from
                    // being executed and ends the outer loop at its next turn.
                    break;
                }
                insert->bindValue(int(i), value.value);
            }
            if (error.ok() && !insert->exec())
                error = db.errorFrom(insert->lastError(), source);
        }
        // An error from before begin() has no transaction to undo, hence the test for one.
        if (error.ok())
            error = db.commit();
        else if (db.inTransaction())
            db.rollback();
        // Tables from files handled earlier stay filled, as each file is committed by itself.
        if (!error.ok()) {
            result.ok = false;
            result.error = error.message;
            return false;
        }
        result.steps.append(
            QStringLiteral("%1 records in %2").arg(csv.rows.size()).arg(table->name));
    }
    return true;
}

// Sets up one numbered folder. The order matters: the paths come first, the databases must exist
// before samples go in, and the configuration sources must be copied before they are read and
// written back.
bool setUpFolder(int number, const QString &dataPath, const QString &sourcesDir, Result &result)
{
    DataPaths paths;
    paths.DataPath = dataPath;
    FolderSettings folder;
    folder.Firmenordner = qint16(number);
    ActivateFolderPaths(paths, folder);
    const QString folderName = FolderTableRowOf(number).Folder;

    LegacyPath::makePath(paths.FirmFolder + QStringLiteral("\\firmdata"));
    LegacyPath::makePath(paths.FirmFolder + QStringLiteral("\\export"));
    QStringList created;
    const DbError dbError = DatabaseSetup::createFolderDatabases(paths, &created);
    if (!dbError.ok()) {
        result.ok = false;
        result.error = dbError.message;
        return false;
    }

    // Basic configuration: the folder's own sources, else the defaults, read
    // and written back through the program's reader and writer.
    QString configSources = sourcesDir + QStringLiteral("/firmdata/") + folderName;
    // The choice is for the folder as a whole: a folder with sources of its own, even a single
    // file, gets nothing from the defaults.
    if (!QFileInfo(configSources).isDir())
        configSources = sourcesDir + QStringLiteral("/firmdata/default");
    if (!copyFolder(configSources, paths.FirmFolder + QStringLiteral("\\firmdata"), result))
        return false;
    CollectingPort port;
    CalcConfig calc;
    ReadCalcConfig(calc, paths, DialogTexts(), port);
    const CalcConfigWriteResult written = WriteCalcConfig(calc, paths.FirmFolder);
    if (!written.ok()) {
        result.ok = false;
        result.error = written.failedFiles.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                       written.errors.join(QStringLiteral("; "));
        return false;
    }
    if (!loadSamples(sourcesDir + QStringLiteral("/samples/") + folderName, paths, result))
        return false;
    result.steps.append(QStringLiteral("data folder ") + LegacyPath::resolve(paths.FirmFolder));
    return true;
}

} // namespace

FolderState folderState(const QString &folder)
{
    const QFileInfo info(folder);
    // exists() follows links, so a link to nowhere counts as not existing; the second test keeps
    // it from being called Missing, and it ends as Other below.
    if (!info.exists() && !info.isSymLink())
        return FolderState::Missing;
    if (!info.isDir())
        return FolderState::Other;
    if (LegacyPath::dirExists(QDir(folder).filePath(QStringLiteral("VQ_INIT"))))
        return FolderState::DataRoot;
    // Hidden and system entries are listed too, so a folder with nothing but a dot file is Other,
    // not Empty.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System)
               ? FolderState::Empty
               : FolderState::Other;
}

// A Qt resource path; QFileInfo, QDirIterator and QFile read it like a folder, so it can be passed
// as sourcesDir.
QString embeddedSources()
{
    return QStringLiteral(":/dataroot");
}

namespace {

Result buildInto(const QString &targetDir, const QString &sourcesDir, bool force);

// Names the target where the work names the folder it was built in.
void renamed(Result &result, const QString &from, const QString &to)
{
    const QString f = QDir::toNativeSeparators(from), t = QDir::toNativeSeparators(to);
    result.error.replace(f, t);
    for (QString &step : result.steps)
        step.replace(f, t);
}

// The folders a stopped run left beside the target: "<name>.building-"
// and six letters or digits, real folders untouched for a quarter of an
// hour (a run still building keeps its own). The native paths removed.
QStringList removeStaleBuildFolders(const QString &absoluteTarget)
{
    const QFileInfo target(absoluteTarget);
    const QDir beside = target.absoluteDir();
    const QString prefix = target.fileName() + QStringLiteral(".building-");
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-15 * 60);
    QStringList removed;
    for (const QFileInfo &found :
         beside.entryInfoList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Must match the six X of the QTemporaryDir template in InitDataRoot. For the target "vq",
        // "vq.building-Ab12Cd" qualifies and "vq.building-old" does not, having three characters.
        // The limit of 128 is needed because isLetterOrNumber accepts letters of other scripts.
        const QString rest = found.fileName().mid(prefix.size());
        const bool ours = rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](QChar c) {
                              return c.isLetterOrNumber() && c.unicode() < 128;
                          });
        if (!ours || found.isSymLink() || found.lastModified().toUTC() > before)
            continue;
        // A folder that cannot be removed is passed over without an error and is missing from the
        // list.
        if (QDir(found.absoluteFilePath()).removeRecursively())
            removed.append(QDir::toNativeSeparators(found.absoluteFilePath()));
    }
    return removed;
}

} // namespace

Result InitDataRoot(const QString &targetDir, const QString &sourcesDir, bool force)
{
    Result result;
    if (!QFileInfo(sourcesDir).isDir()) {
        result.ok = false;
        result.error = QStringLiteral("the data sources are missing: ") + sourcesDir;
        return result;
    }
    // A new data root (the folder missing or empty) is built in a folder
    // beside it and renamed when whole, so that a run that fails (a full
    // disk) or is stopped never leaves a half-built data root, which the
    // next run would refuse as existing. A folder that holds files already
    // is built in place.
    const QFileInfo target(targetDir);
    // A link to an empty folder is not fresh: it is built in place, since the rmdir before the
    // rename works on a real folder.
    const bool fresh =
        !target.exists() || (target.isDir() && !target.isSymLink() &&
                             QDir(targetDir).isEmpty(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot));
    // In place there is no undoing: what was written before a failure stays.
    if (!fresh)
        return buildInto(targetDir, sourcesDir, force);
    const QString absolute = target.absoluteFilePath();
    // absolutePath() is the parent folder. It must exist before QTemporaryDir can create its
    // folder there, and sharing a parent keeps the final rename within one file system as a rule.
    if (!QDir().mkpath(target.absolutePath())) {
        result.ok = false;
        result.error = QStringLiteral("cannot create ") + target.absolutePath();
        return result;
    }
    const QStringList stale = removeStaleBuildFolders(absolute);
    QTemporaryDir building(absolute + QStringLiteral(".building-XXXXXX"));
    if (!building.isValid()) {
        result.ok = false;
        result.error = QStringLiteral("cannot create a folder beside ") + absolute +
                       QStringLiteral(": ") + building.errorString();
        return result;
    }
    // This replaces the whole result, so the lines about removed folders are added afterwards; put
    // in earlier, they would be lost.
    result = buildInto(building.path(), sourcesDir, force);
    renamed(result, building.path(), absolute);
    for (const QString &folder : stale)
        result.steps.prepend(QStringLiteral("removed the folder a stopped run left: ") + folder);
    if (!result.ok)
        return result; // the folder built so far goes with `building`
    // rmdir takes nothing but an empty folder: if files have appeared in the target since the
    // check above, this fails and they stay.
    if (target.exists() && !QDir().rmdir(absolute)) {
        result.ok = false;
        result.error =
            QStringLiteral("cannot put the data root in place of the empty folder ") + absolute;
        return result;
    }
    // On failure the destructor of building deletes the finished folder, so the next run starts
    // afresh.
    if (std::rename(QFile::encodeName(building.path()).constData(),
                    QFile::encodeName(absolute).constData()) != 0) {
        result.ok = false;
        result.error =
            QStringLiteral("cannot rename %1 to %2: %3")
                .arg(building.path(), absolute, QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    // The folder has moved to its final name, so the destructor must no longer try to remove the
    // temporary path.
    building.setAutoRemove(false);
    return result;
}

namespace {

Result buildInto(const QString &targetDir, const QString &sourcesDir, bool force)
{
    Result result;
    if (!QDir().mkpath(targetDir)) {
        result.ok = false;
        result.error = QStringLiteral("cannot create ") + targetDir;
        return result;
    }
    // Ends in a backslash so that names can be appended directly: "/srv/vq" gives
    // "/srv/vq\VQ_INIT". Such paths go through LegacyPath or the store functions, not straight to
    // Qt.
    const QString dataPath = QDir(targetDir).absolutePath() + QLatin1Char('\\');
    if (LegacyPath::dirExists(dataPath + QStringLiteral("VQ_INIT")) && !force) {
        result.ok = false;
        result.error =
            targetDir +
            QStringLiteral(" already holds a data root (VQ_INIT); use --force to rewrite it");
        return result;
    }

    // Made up front because copyFolder creates no target when its source folder is missing.
    for (const char *folder : {"VQ_INIT\\USER", "VQ_INIT\\DIALOG\\GER", "VQ_INIT\\DIALOG\\ENG",
                               "VQ_INIT\\WEBHELP", "VQ_USERDATASAVE", "VQ_MATDAT"})
        LegacyPath::makePath(dataPath + QLatin1String(folder));

    // VQ_INIT: folder configuration, installation settings, layout settings.
    if (!copyFolder(sourcesDir + QStringLiteral("/init"), dataPath + QStringLiteral("VQ_INIT"),
                    result))
        return result;
    FolderSettings folders;
    ReadFolderConfig(dataPath, folders);
    // Read after the copy, so a language set in the copied sources, or in a configuration already
    // there, is kept; German fills in for an empty one.
    if (folders.Dialogsprache.isEmpty())
        folders.Dialogsprache = QStringLiteral(".GER");
    const WriteResult folderWritten = WriteFolderConfig(dataPath, folders);
    if (!folderWritten.ok) {
        result.ok = false;
        result.error = folderWritten.path + QStringLiteral(": ") + folderWritten.error;
        return result;
    }
    if (!copyFolder(sourcesDir + QStringLiteral("/init/USER"),
                    dataPath + QStringLiteral("VQ_INIT\\USER"), result))
        return result;

    // The account template; the account file itself is made from it at the first start.
    // A template is never replaced, so a forced reinstall keeps the one there.
    const QString templatePath =
        LegacyPath::resolve(dataPath + QStringLiteral("VQ_INIT\\vareno_00.cfg"));
    // The path is resolved first, since QFileInfo does not take a backslash for a separator on all
    // platforms.
    if (QFileInfo::exists(templatePath)) {
        result.steps.append(QStringLiteral("account template kept ") + templatePath);
    } else {
        const WriteResult accounts = WriteAccountTemplate(defaultTemplateStore(), dataPath);
        if (!accounts.ok) {
            result.ok = false;
            result.error = accounts.path + QStringLiteral(": ") + accounts.error;
            return result;
        }
        result.steps.append(QStringLiteral("account template ") + accounts.path);
    }

    // Dialog texts, help pages and web help.
    for (const char *lang : {"GER", "ENG"}) {
        const QString target = dataPath + QStringLiteral("VQ_INIT\\DIALOG\\") + QLatin1String(lang);
        // The second copy starts only if the first succeeded, so the error kept is that of the
        // first failure. Help pages go inside the language's dialog folder, as in
        // DIALOG\GER\helppages.
        if (!copyFolder(sourcesDir + QStringLiteral("/dialog/") + QLatin1String(lang), target,
                        result) ||
            !copyFolder(sourcesDir + QStringLiteral("/help/") + QLatin1String(lang),
                        target + QStringLiteral("\\helppages"), result))
            return result;
    }
    if (!copyFolder(sourcesDir + QStringLiteral("/webhelp"),
                    dataPath + QStringLiteral("VQ_INIT\\WEBHELP"), result))
        return result;

    // A failing folder ends the run, and those with higher numbers are not set up.
    for (int number = 1; number <= 11; ++number)
        if (!setUpFolder(number, dataPath, sourcesDir, result))
            return result;

    if (!copyFolder(sourcesDir + QStringLiteral("/matdat"), dataPath + QStringLiteral("VQ_MATDAT"),
                    result))
        return result;
    return result;
}

} // namespace

} // namespace DataRootSetup
