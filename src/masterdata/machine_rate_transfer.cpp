/*
 * Calculates the machine hour rates of cost records and writes them into one of two machine
 * tables, updating the record with the same machine number or adding one. The flag in the third
 * field of a cost record decides its table. A run opens the journal, begins the transaction,
 * starts the journal run, passes the records to a Writer and ends in one commit or rollback.
 * Records come from a given list, from a filtered read for one target, or from a single read that
 * serves both. Errors, counts and records left out gather in Result; after an error count is 0.
 */
#include "masterdata/machine_rate_transfer.h"

#include "masterdata/change_journal.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/field_value.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/prepared_statement.h"
#include "masterdata/table_records.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/progress.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

using namespace Qt::StringLiterals;

namespace MachineRateTransfer {

namespace {

// What differs between the two targets, so that Writer needs no case for either. matchField finds
// the record, numberField is written; a prefix takes the shift number, so K_VAR_S becomes K_VAR_S1
// … K_VAR_S5.
struct TargetFields
{
    QString table;
    QString matchField;
    QString numberField;
    QString variablePrefix; // + 1 … 5
    QString fullPrefix;     // + 1 … 5
    bool clampingForce;     // S_Kraft_KN and the zeroed fields of a new record
    QString messageName;
};

// Both sets are static, so the returned reference stays valid and Writer can keep it.
const TargetFields &fieldsOf(Target target)
{
    static const TargetFields injection{
        .table = QLatin1String(DatabaseSchema::InjectionMachineTable),
        .matchField = u"Masch_NR"_s,
        .numberField = u"Masch_Nr"_s,
        .variablePrefix = u"K_VAR_S"_s,
        .fullPrefix = u"K_VOLL_S"_s,
        .clampingForce = true,
        .messageName = u" 'Spritzgiessmaschinen1' "_s,
    };
    static const TargetFields production{
        .table = QLatin1String(DatabaseSchema::ProductionMachineTable),
        .matchField = u"FT_MASCHINE_ID"_s,
        .numberField = u"FT_Maschine_ID"_s,
        .variablePrefix = u"FT_Maschine_Var_S"_s,
        .fullPrefix = u"FT_Maschine_Voll_S"_s,
        .clampingForce = false,
        .messageName = u" 'FT_Maschine' "_s,
    };
    return target == Target::InjectionMachines ? injection : production;
}

// Fields set to 0 in a new injection moulding machine.
const QStringList &zeroedInNewMachine()
{
    static const QStringList fields{u"E_Hoehe"_s, u"H_V"_s,     u"H_H"_s,     u"PL_gs_PS"_s,
                                    u"Sch_Vol"_s, u"P_e_max"_s, u"Schn_MM"_s, u"GK_Spritzen"_s};
    return fields;
}

// Each record belongs to exactly one target: without a table or a third field the flag counts as
// not set, which makes it a production machine.
bool belongsTo(const TableRecord &r, Target target)
{
    const TableSchema *t = r.table();
    const bool flag =
        t && t->fields.size() > 2 && FieldValue::toYesNo(r.value(t->fields.at(2).name));
    return flag == (target == Target::InjectionMachines);
}

// Only no text or one single space is empty; two spaces pass as a machine number.
bool isEmptyNumber(const QString &number)
{
    return number.isEmpty() || number == QLatin1String(" ");
}

// Writes records into one target table. The constructor settles which fields exist and builds the
// SQL texts; transferRow() then runs once per record, preparing a statement on first use and
// binding new values to it afterwards. The order of the marks in the texts and the order of the
// binds must stay the same.
class Writer
{
public:
    Writer(DatabaseConnection &db, Target target, int maintenanceMode, Result &result)
        : m_db(db)
        , m_f(fieldsOf(target))
        , m_mode(maintenanceMode)
        , m_result(result)
    {
        // Which of the named fields the target table has is looked up once;
        // the statements name those only.
        m_number = present(m_f.numberField);
        m_name = present(u"Bezeichnung"_s);
        for (int s = 0; s < 5; ++s) {
            m_variable[s] = present(m_f.variablePrefix + QString::number(s + 1));
            m_full[s] = present(m_f.fullPrefix + QString::number(s + 1));
        }
        // For the other target m_clamping and m_zeroed stay empty, which drops these parts from
        // every statement below.
        if (m_f.clampingForce) {
            m_clamping = present(u"S_Kraft_KN"_s);
            for (const QString &f : zeroedInNewMachine())
                if (const QString p = present(f); !p.isEmpty())
                    m_zeroed.append(p);
        }
        const QString table = quotedIdentifier(m_f.table);
        const QString rowId = DatabaseConnection::rowIdColumn();
        // The first match in storage order, with its key and the clamping
        // force it holds.
        m_matchSql = u"SELECT "_s + rowId + u", "_s + quotedIdentifier(m_f.matchField) +
                     (m_clamping.isEmpty() ? QString() : u", "_s + quotedIdentifier(m_clamping)) +
                     u" FROM "_s + table + u" WHERE "_s +
                     quotedIdentifier(m_db.columnName(m_f.table, m_f.matchField)) +
                     u" = ? ORDER BY "_s + rowId + u" LIMIT 1"_s;
        // The values in one order for every statement: the number, the name,
        // the rates, then the clamping force and the zeroed fields.
        QStringList written;
        for (const QString *f : {&m_number, &m_name})
            if (!f->isEmpty())
                written.append(*f);
        for (int s = 0; s < 5; ++s)
            for (const QString *f : {&m_variable[s], &m_full[s]})
                if (!f->isEmpty())
                    written.append(*f);
        // An update leaves out the number when the match holds it already,
        // which spares the key's index a change.
        for (int number = 0; number < 2; ++number)
            for (int clamping = 0; clamping < 2; ++clamping) {
                // Four texts, one per pair of choices. With all fields present, [0][0] sets the
                // name and ten rates, [1][1] also the number and the clamping force; the row id is
                // the last mark in each.
                QStringList sets;
                for (const QString &f : std::as_const(written))
                    if (number || f != m_number)
                        sets.append(quotedIdentifier(f) + u" = ?"_s);
                if (clamping && !m_clamping.isEmpty())
                    sets.append(quotedIdentifier(m_clamping) + u" = ?"_s);
                // An empty text marks an update with nothing to set, as SET without a column is no
                // valid SQL; transferRow() tests for it.
                m_updateSql[number][clamping] =
                    sets.isEmpty() ? QString()
                                   : u"UPDATE "_s + table + u" SET "_s + sets.join(u", "_s) +
                                         u" WHERE "_s + rowId + u" = ?"_s;
            }
        // Added only now, because the updates above decide on the clamping force by their index,
        // while an insert always writes it. The zeroed fields go into the insert alone, so an
        // update leaves them as they are.
        if (!m_clamping.isEmpty())
            written.append(m_clamping);
        written += m_zeroed;
        QStringList names, marks;
        for (const QString &f : std::as_const(written)) {
            names.append(quotedIdentifier(f));
            marks.append(u"?"_s);
        }
        // An insert without columns needs its own form, so this text is never empty. With all
        // fields present an injection moulding machine takes 21 marks: number, name, ten rates,
        // clamping force and eight zeros.
        m_insertSql = written.isEmpty()
                          ? QString(u"INSERT INTO "_s + table + u" DEFAULT VALUES"_s)
                          : QString(u"INSERT INTO "_s + table + u" ("_s + names.join(u", "_s) +
                                    u") VALUES ("_s + marks.join(u", "_s) + u")"_s);
        m_searchContext = u"search in "_s + m_f.table;
        m_updateContext = u"update a record of "_s + m_f.table;
        m_addContext = u"add a record to "_s + m_f.table;
    }

    // Transfers one record: its machine number as stored, its inputs as the
    // calculation shows them (name and clamping force included). False ends
    // the run (a database error in m_result.error).
    bool transferRow(const QString &number, const MachineCostInputs &in)
    {
        const MachineHourRates rates = calculateMachineHourRates(in, m_mode);
        // Rates that the machine tables cannot hold are not written: the
        // record is named and the run goes on.
        if (const QString problem = calculationProblem(in, rates); !problem.isEmpty()) {
            // Returning true goes on with the next record. Nothing has been written yet, and count
            // stays as it is.
            m_result.leftOut.append({in.ID, number, problem});
            return true;
        }

        if (!prepared(m_match, m_matchSql))
            return false;
        const QVariant numberValue(number);
        m_match->bind(1, numberValue);
        DbError error;
        const bool exists = m_match->next(error, m_searchContext);
        const qint64 rowId = exists ? m_match->intValue(0) : 0;
        // Only a text key equal character by character counts as kept. A match whose key is held
        // as another type or reads differently has the number written again.
        const bool numberKept = exists && m_match->kind(1) == PreparedStatement::Kind::Text &&
                                m_match->textValue(1) == number;
        // An empty clamping force counts as 0, so it is filled like one.
        const bool fillClamping =
            !m_clamping.isEmpty() && (!exists || FieldValue::toSingle(m_match->value(2)) == 0.0f);
        // Resets after the last read of the row's columns and before the error test, so the
        // statement is ready for the next record on every path.
        m_match->reset();
        if (!error.ok()) {
            m_result.error = error;
            return false;
        }
        // Without a machine number there is nothing to add: the record is
        // passed over and counted, so the user hears of it.
        if (!exists && isEmptyNumber(number)) {
            // Reached only without a match: a target record that already holds this blank number
            // is updated like any other.
            ++m_result.withoutNumber;
            return true;
        }

        // Matters for updates only. An insert writes the number whenever the table has the field.
        const bool writeNumber = !m_number.isEmpty() && !numberKept;
        const QString &sql = exists ? m_updateSql[writeNumber][fillClamping] : m_insertSql;
        if (sql.isEmpty()) { // nothing the table can take
            ++m_result.count;
            return true;
        }
        // The statement is picked by the same indexes as its text, so one that is already prepared
        // belongs to this sql. A mismatch would run another variant with these binds.
        std::unique_ptr<PreparedStatement> &statement =
            exists ? m_update[writeNumber][fillClamping] : m_insert;
        if (!prepared(statement, sql))
            return false;
        PreparedStatement &write = *statement;
        // The number and name are bound as values, so that a null number
        // stays null; bound values live until the statement has run.
        const QVariant name(in.Bezeichnung);
        // Counts only marks that exist, in the order of the constructor. An update with the number
        // kept and the clamping force filled, all fields present, binds the name at 1, the rates
        // at 2 to 11, the clamping force at 12 and the row id at 13.
        int at = 1;
        if (!m_number.isEmpty() && (!exists || writeNumber))
            write.bind(at++, numberValue);
        if (!m_name.isEmpty())
            write.bind(at++, name);
        for (int s = 0; s < 5; ++s) {
            // VH is double precision, so it is narrowed to single before it is stored, as KH
            // already is: 0.1 goes in as 0.10000000149011612.
            if (!m_variable[s].isEmpty())
                write.bindDouble(at++, double(float(rates.VH[s])));
            if (!m_full[s].isEmpty())
                write.bindDouble(at++, double(rates.KH[s]));
        }
        // For a new record fillClamping is true whenever the table has the field, which matches
        // the insert text.
        if (fillClamping)
            write.bindDouble(at++, double(in.S_Kraft_KN));
        if (!exists) {
            for (qsizetype i = 0; i < m_zeroed.size(); ++i)
                write.bindDouble(at++, 0.0);
        } else {
            write.bindInt(at++, rowId);
        }
        qint64 changed = 0;
        if (m_result.error = write.run(&changed, exists ? m_updateContext : m_addContext);
            !m_result.error.ok())
            return false;
        // The row was matched just before, so a write that changes nothing is an error that ends
        // the run, not a record to pass over.
        if (changed == 0) {
            m_result.error = DbError::make(DbError::Code::MissingRecord,
                                           u"record not found in table %1"_s.arg(m_f.table));
            return false;
        }
        ++m_result.count;
        return true;
    }

private:
    // The field name when the target table has it; a missing field is
    // noted and passed over, the rest is written.
    QString present(const QString &field)
    {
        // Returns the column name the database gives. An empty string stands for a missing field
        // throughout this class, and each statement and bind tests for it.
        if (m_db.requireField(m_f.table, field).ok())
            return m_db.columnName(m_f.table, field);
        if (!m_result.skippedFields.contains(field))
            m_result.skippedFields.append(field);
        return {};
    }

    // Creates and prepares on first use, so a run that adds nothing never prepares the insert. The
    // result is the state of m_result.error, so that must be ok on entry; transferRow() ends the
    // run at its first error, which keeps it so.
    bool prepared(std::unique_ptr<PreparedStatement> &statement, const QString &sql)
    {
        if (!statement)
            statement = m_db.newStatement();
        if (!statement->isPrepared())
            m_result.error = statement->prepare(sql);
        return m_result.error.ok();
    }

    DatabaseConnection &m_db;
    const TargetFields &m_f;
    int m_mode;
    // Belongs to the caller and must outlive the Writer: the constructor notes skipped fields in
    // it, transferRow() its counts and errors.
    Result &m_result;
    QString m_number, m_name, m_clamping;
    std::array<QString, 5> m_variable, m_full;
    QStringList m_zeroed;
    QString m_matchSql, m_insertSql;
    QString m_updateSql[2][2]; // [with the number][with the clamping force]
    QString m_searchContext, m_updateContext, m_addContext;
    std::unique_ptr<PreparedStatement> m_match, m_insert;
    std::unique_ptr<PreparedStatement> m_update[2][2];
};

Result runWithMessage(DatabaseConnection &db, Target target, Mode mode,
                      const QList<TableRecord> &records, std::optional<int> current,
                      int maintenanceMode, const DialogTexts &texts, MessagePort &port,
                      Progress &progress)
{
    const Result result = transfer(db, target, mode, records, current, maintenanceMode, progress);
    if (!result.error.ok()) {
        port.tell(result.error.message, u"VARENO-Error"_s, MessagePort::Icon::Critical);
        return result;
    }
    // The same test as in transfer(): without a current record nothing was tried, so there is
    // nothing to report. A current record of the other target does get the message, with a count
    // of 0.
    if (mode == Mode::Single && (!current || *current < 0 || *current >= records.size()))
        return result;
    port.tell(closingText(result, target, texts), u"VARENO-"_s + texts.text(u"C301"_s, 49),
              MessagePort::Icon::None);
    return result;
}

} // namespace

std::optional<Mode> modeFromText(const QString &text)
{
    // The comparison is exact, so "Single" or "ALL" gives no mode.
    if (text == QLatin1String("single"))
        return Mode::Single;
    if (text == QLatin1String("all"))
        return Mode::All;
    return std::nullopt;
}

QString targetTable(Target target)
{
    return fieldsOf(target).table;
}

QString closingText(const Result &result, Target target, const DialogTexts &texts)
{
    // messageName brings its own spaces, so none are added around it.
    QString text = QString::number(result.count) + u" "_s + texts.text(u"C301"_s, 50) +
                   fieldsOf(target).messageName + texts.text(u"C301"_s, 51);
    if (result.withoutNumber > 0)
        text +=
            u"\n"_s +
            MessageTexts::text(texts, MessageTexts::RecordsWithoutNumber).arg(result.withoutNumber);
    if (result.cancelled)
        text += u"\n"_s + MessageTexts::text(texts, MessageTexts::RecordsCancelled)
                              .arg(result.done)
                              .arg(result.total);
    if (!result.leftOut.isEmpty()) {
        text += u"\n\n"_s + MessageTexts::text(texts, MessageTexts::RecordsLeftOut);
        // Names the record by ID and machine number; the reason in r.problem is not part of the
        // text.
        for (const Result::LeftOut &r : result.leftOut)
            text += u"\nID "_s + r.id + u" ("_s + r.number + u")"_s;
    }
    return text;
}

namespace {

// Mode All: next() steps to the next record, of total; transferCurrent()
// transfers it when it belongs to the target and says whether to go on. The
// caller owns the transaction.
template<typename Next, typename TransferCurrent>
void transferRows(Target target, qint64 total, Next next, TransferCurrent transferCurrent,
                  Progress &progress, Result &result)
{
    const QString &table = fieldsOf(target).table;
    result.total = total;
    // With a stride of 10, for example, cancelling is asked for before records 1, 11 and 21, and
    // progress is reported after 10, 20 and the last one.
    const qint64 stride = progressStride(result.total);
    while (next()) {
        if (result.done % stride == 0 && progress.cancelled()) {
            // Cancelling sets no error, so the records written so far are committed. The record
            // just stepped to is not transferred and not counted in done.
            result.cancelled = true;
            break;
        }
        // Counted before the transfer, so done includes records left out, without a number or
        // failing.
        ++result.done;
        if (!transferCurrent())
            break;
        if (result.done % stride == 0 || result.done == result.total)
            progress.step(result.done, result.total, table);
    }
}

QJsonObject countsOf(const Result &result)
{
    QJsonObject counts;
    counts.insert(u"count"_s, result.count);
    counts.insert(u"withoutNumber"_s, result.withoutNumber);
    // Only the number of records left out goes into the journal, not their IDs or reasons.
    counts.insert(u"leftOut"_s, int(result.leftOut.size()));
    counts.insert(u"done"_s, result.done);
    counts.insert(u"total"_s, result.total);
    counts.insert(u"cancelled"_s, result.cancelled);
    return counts;
}

QJsonObject optionsOf(const QString &mode, const QStringList &targets, int maintenanceMode)
{
    QJsonObject options;
    options.insert(u"mode"_s, mode);
    options.insert(u"targets"_s, QJsonArray::fromStringList(targets));
    options.insert(u"maintenanceMode"_s, maintenanceMode);
    return options;
}

// The run's entry and the values it changes, in its transaction (begun).
DbError startJournal(JournalRun &run, const QList<Target> &targets)
{
    if (DbError e = run.start(); !e.ok())
        return e;
    for (const Target t : targets) {
        const TableSchema *table = DatabaseSchema::table(fieldsOf(t).table);
        // A target without a schema is passed over: the run goes on, but its table is not watched.
        if (!table)
            continue;
        if (DbError e = run.watch(*table); !e.ok())
            return e;
    }
    return {};
}

// Commits what the run wrote with its journal entry, or takes it back after
// a failure.
void close(DatabaseConnection &db, JournalRun &run, Result &result)
{
    // An error of finish() lands in the same field, so the test below covers a failed transfer and
    // a failed journal entry alike.
    if (result.error.ok())
        result.error = run.finish(countsOf(result));
    if (!result.error.ok()) {
        db.rollback();
        // Nothing written remains, so count goes back to 0. done, total and the other counts still
        // tell how far the run came.
        result.count = 0;
        return;
    }
    ChangeJournal::testStopPoint();
    if (result.error = db.commit(); !result.error.ok())
        result.count = 0;
}

} // namespace

Result transfer(DatabaseConnection &db, Target target, Mode mode, const QList<TableRecord> &records,
                std::optional<int> current, int maintenanceMode, Progress &progress)
{
    Result result;
    if (!db.isOpen()) {
        result.error = db.error();
        return result;
    }
    if (result.error = db.requireTable(fieldsOf(target).table); !result.error.ok())
        return result;
    // Returns ok with a count of 0 before any journal entry exists, and guards
    // records.at(*current) further down.
    if (mode == Mode::Single && (!current || *current < 0 || *current >= records.size()))
        return result;

    // A transfer of all records keeps other runs off the tables meanwhile.
    std::optional<RunLock> lock;
    // A single record goes without the lock. Held in the optional, the lock lasts until the
    // function returns, so it outlives the commit in close().
    if (mode != Mode::Single) {
        lock.emplace(db, progress);
        if (result.error = lock->error(); !result.error.ok())
            return result;
    }
    ChangeJournal journal(db);
    if (result.error = journal.open(); !result.error.ok())
        return result;
    if (result.error = db.beginWrite(progress); !result.error.ok())
        return result;
    JournalRun run(journal, u"transfer"_s,
                   optionsOf(mode == Mode::Single ? u"single"_s : u"all"_s, {targetTable(target)},
                             maintenanceMode));
    if (result.error = startJournal(run, {target}); !result.error.ok()) {
        db.rollback();
        return result;
    }
    {
        // The inner block ends the Writer, and its prepared statements with it, before close()
        // commits or rolls back.
        Writer writer(db, target, maintenanceMode, result);
        const auto transferRecord = [&writer, target](const TableRecord &row) {
            // A record of the other target gives true, which means go on, not written.
            return !belongsTo(row, target) ||
                   writer.transferRow(row.text(u"Masch_Nr"_s), machineCostInputs(row));
        };
        if (mode == Mode::Single) {
            // The return value is not needed, as a failure is in result.error already. total and
            // done stay 0 for a single record.
            transferRecord(records.at(*current));
        } else {
            // A run counts the records of its own target.
            QList<qsizetype> ours;
            for (qsizetype i = 0; i < records.size(); ++i)
                if (belongsTo(records.at(i), target))
                    ours.append(i);
            qsizetype at = 0;
            // at moves on with each call, so during a transfer it stands one past the current
            // record: the first call leaves at as 1 and the record is ours.at(0).
            const auto next = [&ours, &at] { return at++ < ours.size(); };
            const auto transferCurrent = [&] {
                return transferRecord(records.at(ours.at(at - 1)));
            };
            transferRows(target, ours.size(), next, transferCurrent, progress, result);
        }
    }
    close(db, run, result);
    return result;
}

Result transferAll(DatabaseConnection &db, Target target, int maintenanceMode, Progress &progress)
{
    Result result;
    if (!db.isOpen()) {
        result.error = db.error();
        return result;
    }
    if (result.error = db.requireTable(fieldsOf(target).table); !result.error.ok())
        return result;
    const TableSchema &table = MachineCostRecords::table();
    const bool injection = target == Target::InjectionMachines;
    // Only records that may belong to the target are read: a flag the engine
    // holds as a number is decided there already, any other is read and
    // decided here as for the list.
    const QString flag = quotedIdentifier(table.fields.at(2).name);
    // On the server the flag's column holds numbers only.
    const QString numeric =
        db.isServer() ? u"TRUE"_s : u"typeof("_s + flag + u") IN ('integer', 'real')"_s;
    // A stored 0 passes only the production filter, a stored 1 only the other. A flag held as text
    // passes both and is decided by injectionMachine() below. Null needs its own test, because
    // typeof() calls it 'null' and it would pass as not numeric.
    const QString where =
        injection ? flag + u" IS NOT NULL AND (NOT "_s + numeric + u" OR "_s + flag + u" <> 0)"_s
                  : flag + u" IS NULL OR NOT "_s + numeric + u" OR "_s + flag + u" = 0"_s;
    // Counted with the filter of the read, so text flags of the other target are in total. They
    // count in done as well, but not in count.
    qint64 total = 0;
    if (result.error = TableRecords::count(db, table, total, where); !result.error.ok())
        return result;

    const RunLock lock(db, progress);
    if (result.error = lock.error(); !result.error.ok())
        return result;
    ChangeJournal journal(db);
    if (result.error = journal.open(); !result.error.ok())
        return result;
    if (result.error = db.beginWrite(progress); !result.error.ok())
        return result;
    JournalRun run(journal, u"transfer"_s,
                   optionsOf(u"all"_s, {targetTable(target)}, maintenanceMode));
    if (result.error = startJournal(run, {target}); !result.error.ok()) {
        db.rollback();
        return result;
    }
    {
        Writer writer(db, target, maintenanceMode, result);
        TableRecords::RecordReader reader(db, table, MachineCostRecords::listOrder(), where);
        // Keeps a reference to the reader, so the reader must be declared first and live longer.
        const MachineCostReaderInputs inputs(reader);
        const auto next = [&reader] { return reader.next(); };
        const auto transferCurrent = [&] {
            return inputs.injectionMachine() != injection ||
                   writer.transferRow(inputs.machineNumber(),
                                      inputs.current(MachineCostReaderInputs::CostNames::Skipped));
        };
        transferRows(target, total, next, transferCurrent, progress, result);
        reader.finish();
        // A read that breaks off ends the loop just as the last record does. Without this question
        // a partial run would be committed as a whole one; an earlier write error keeps its place.
        if (result.error.ok())
            result.error = reader.error();
    }
    close(db, run, result);
    return result;
}

std::array<Result, 2> transferAllTargets(DatabaseConnection &db, int maintenanceMode,
                                         Progress &progress)
{
    std::array<Result, 2> results;
    Result &injection = results[0];
    Result &production = results[1];
    // Both targets share one transaction, so a failure of either gives both results the same error
    // and a count of 0.
    const auto failed = [&results](const DbError &error) {
        for (Result &r : results) {
            r.error = error;
            r.count = 0;
        }
        return results;
    };
    if (!db.isOpen())
        return failed(db.error());
    for (const Target target : {Target::InjectionMachines, Target::ProductionMachines})
        if (const DbError e = db.requireTable(fieldsOf(target).table); !e.ok())
            return failed(e);
    const TableSchema &table = MachineCostRecords::table();
    // Every record goes to one of the two tables: one read of the cost table
    // serves both, and counting it needs no filter (the engine counts an index).
    qint64 total = 0;
    if (const DbError e = TableRecords::count(db, table, total); !e.ok())
        return failed(e);

    // Other runs keep off the tables meanwhile.
    const RunLock lock(db, progress);
    if (const DbError e = lock.error(); !e.ok())
        return failed(e);
    ChangeJournal journal(db);
    if (const DbError e = journal.open(); !e.ok())
        return failed(e);
    if (const DbError e = db.beginWrite(progress); !e.ok())
        return failed(e);
    JournalRun run(
        journal, u"transfer"_s,
        optionsOf(u"all"_s,
                  {targetTable(Target::InjectionMachines), targetTable(Target::ProductionMachines)},
                  maintenanceMode));
    if (const DbError e =
            startJournal(run, {Target::InjectionMachines, Target::ProductionMachines});
        !e.ok()) {
        db.rollback();
        return failed(e);
    }
    DbError error;
    {
        Writer toInjection(db, Target::InjectionMachines, maintenanceMode, injection);
        Writer toProduction(db, Target::ProductionMachines, maintenanceMode, production);
        TableRecords::RecordReader reader(db, table, MachineCostRecords::listOrder());
        const MachineCostReaderInputs inputs(reader);
        const qint64 stride = progressStride(total);
        qint64 done = 0;
        bool cancelled = false;
        while (reader.next()) {
            // The same steps as transferRows(), with done running over both targets, so stride and
            // progress follow the whole read.
            if (done % stride == 0 && progress.cancelled()) {
                cancelled = true;
                break;
            }
            ++done;
            const bool toSpr = inputs.injectionMachine();
            Result &result = toSpr ? injection : production;
            Writer &writer = toSpr ? toInjection : toProduction;
            // Each target's total grows with the read, as the count above does not tell the
            // targets apart. After a cancel it equals done and covers only what was read.
            ++result.total;
            ++result.done;
            if (!writer.transferRow(inputs.machineNumber(),
                                    inputs.current(MachineCostReaderInputs::CostNames::Skipped))) {
                // Lifted out of the one target's result into the shared error, so that the other
                // target's records are taken back too.
                error = result.error;
                break;
            }
            if (done % stride == 0 || done == total)
                progress.step(done, total, table.name);
        }
        reader.finish();
        if (error.ok())
            error = reader.error();
        // Both results are marked, whichever target the last record belonged to. As in a run for
        // one target, cancelling still commits what was written.
        for (Result &r : results)
            r.cancelled = cancelled;
    }
    // One transaction: both tables change, or neither, with the run's entry.
    if (error.ok()) {
        // One entry covers both tables, so the counts are nested under the table names, where a
        // run for one target stores them directly.
        QJsonObject counts;
        counts.insert(targetTable(Target::InjectionMachines), countsOf(injection));
        counts.insert(targetTable(Target::ProductionMachines), countsOf(production));
        error = run.finish(counts);
    }
    if (error.ok()) {
        ChangeJournal::testStopPoint();
        error = db.commit();
        if (!error.ok())
            db.rollback();
    } else {
        db.rollback();
    }
    if (!error.ok())
        return failed(error);
    return results;
}

Result transfer_SPR(DatabaseConnection &db, Mode mode, const QList<TableRecord> &records,
                    std::optional<int> current, int maintenanceMode, const DialogTexts &texts,
                    MessagePort &port, Progress &progress)
{
    // Differs from transfer_maschine() in the target alone; messages and error handling are in
    // runWithMessage().
    return runWithMessage(db, Target::InjectionMachines, mode, records, current, maintenanceMode,
                          texts, port, progress);
}

Result transfer_maschine(DatabaseConnection &db, Mode mode, const QList<TableRecord> &records,
                         std::optional<int> current, int maintenanceMode, const DialogTexts &texts,
                         MessagePort &port, Progress &progress)
{
    return runWithMessage(db, Target::ProductionMachines, mode, records, current, maintenanceMode,
                          texts, port, progress);
}

} // namespace MachineRateTransfer
