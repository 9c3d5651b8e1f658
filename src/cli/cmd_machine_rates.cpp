// rates, transfer, bulk-update: the machine hour rates of a data folder.
#include "cli/cli_command.h"
#include "cli/cli_master_data.h"
#include "masterdata/database_schema.h"
#include "masterdata/field_value.h"
#include "masterdata/machine_cost_bulk_update.h"
#include "masterdata/machine_cost_inputs.h"
#include "masterdata/machine_cost_records.h"
#include "masterdata/machine_hour_rates.h"
#include "masterdata/machine_rate_transfer.h"
#include "store/progress.h"
#include "store/table_layout_file.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QJsonArray array(const std::array<float, 5> &v)
{
    QJsonArray a;
    for (float x : v)
        a.append(double(x));
    return a;
}

// The keys are texts of their own, not the member names, because some hold characters a C++ name
// cannot, such as "Miete_/_FE" and "Stromanteil_%". Their order here does not reach the output,
// since QJsonObject keeps its keys sorted.
QJsonObject inputsJson(const MachineCostInputs &in)
{
    // Two parallel arrays: the text and the cost at the same index belong together.
    QJsonArray zusatzBez, zusatzKosten;
    for (int i = 0; i < 4; ++i) {
        zusatzBez.append(in.Zusatz_Bez[i]);
        zusatzKosten.append(double(in.Zusatz_Kosten[i]));
    }
    return {
        {u"ID"_s, in.ID},
        {u"Masch_Nr"_s, in.Masch_Nr},
        {u"Bezeichnung"_s, in.Bezeichnung},
        {u"Spritzgiessmaschine"_s, in.Spritzgiessmaschine},
        {u"S_Kraft_KN"_s, double(in.S_Kraft_KN)},
        {u"Grundpreis"_s, double(in.Grundpreis)},
        {u"Zusatz_Bez"_s, zusatzBez},
        {u"Zusatz_Kosten"_s, zusatzKosten},
        {u"Zinsen"_s, double(in.Zinsen)},
        {u"Flaeche"_s, double(in.Flaeche)},
        {u"Miete_/_FE"_s, double(in.Miete_FE)},
        {u"Fix_Zusatzkosten1"_s, double(in.Fix_Zusatzkosten1)},
        {u"Fix_Zusatzbezeichnung1"_s, in.Fix_Zusatzbezeichnung1},
        {u"Fix_Zusatzkosten2"_s, double(in.Fix_Zusatzkosten2)},
        {u"Fix_Zusatzbezeichnung2"_s, in.Fix_Zusatzbezeichnung2},
        {u"Stunden"_s, array(in.Stunden)},
        {u"Kalk_Abschr_J"_s, array(in.Kalk_Abschr_J)},
        {u"Strom_/_KWh"_s, double(in.Strom_KWh)},
        {u"Stromanschlusswert_KW"_s, double(in.Stromanschlusswert_KW)},
        {u"Stromanteil_%"_s, double(in.Stromanteil)},
        {u"Wasser_m3"_s, double(in.Wasser_m3)},
        {u"Wasser_K/E"_s, double(in.Wasser_KE)},
        {u"Wartung"_s, double(in.Wartung)},
        {u"Var_Zusatzkosten1"_s, double(in.Var_Zusatzkosten1)},
        {u"Var_Zusatzbezeichnung1"_s, in.Var_Zusatzbezeichnung1},
        {u"Var_Zusatzkosten2"_s, double(in.Var_Zusatzkosten2)},
        {u"Var_Zusatzbezeichnung2"_s, in.Var_Zusatzbezeichnung2},
    };
}

QJsonObject ratesJson(const MachineHourRates &r)
{
    // One object per shift model, the shared values beside them.
    QJsonArray shifts;
    // The index runs from 0 to 4, the printed shift model from 1 to 5.
    for (int s = 0; s < 5; ++s)
        shifts.append(QJsonObject{{u"shifts"_s, s + 1},
                                  {u"p"_s, r.p[s]},
                                  {u"A"_s, r.A[s]},
                                  {u"FY"_s, double(r.FY[s])},
                                  {u"FH"_s, r.FH[s]},
                                  {u"M"_s, r.M[s]},
                                  {u"VH"_s, r.VH[s]},
                                  {u"KH"_s, double(r.KH[s])}});
    return {{u"I"_s, double(r.I)}, {u"Z"_s, r.Z}, {u"R"_s, r.R},
            {u"E"_s, r.E},         {u"W"_s, r.W}, {u"shiftModels"_s, shifts}};
}

// Calculates the rates of every record in list order, or of the one --id names, and prints inputs
// beside results. Nothing is written: the database is opened read-only and the rates are worked
// out anew on each call.
int rates(CliContext &context)
{
    CliMasterData data;
    if (const QString problem = data.open(context, DatabaseConnection::Access::ReadOnly);
        !problem.isEmpty())
        return context.fail(problem);
    const QString id = context.args.value(u"--id"_s);
    QJsonArray out, skipped;
    for (const TableRecord &record : std::as_const(data.records)) {
        const MachineCostInputs in = machineCostInputs(record);
        // Spaces around the given ID are dropped, then the texts are compared, so "07" does not
        // find "7".
        if (!id.isEmpty() && in.ID != id.trimmed())
            continue;
        // The rates are calculated before the check, because calculationProblem judges the inputs
        // and the results together. The local variable hides the function of the same name from
        // here to the end of the loop body.
        const MachineHourRates rates = calculateMachineHourRates(in, data.maintenanceMode);
        // A record that cannot be calculated is named and left out, the rest is shown.
        if (const QString problem = calculationProblem(in, rates); !problem.isEmpty()) {
            // Filling the three placeholders in one call keeps a percent sign in a machine number
            // or a reason from being read as another placeholder.
            const QString named = u"machine cost record ID %1 (machine %2) skipped: %3"_s.arg(
                in.ID, in.Masch_Nr, problem);
            // When one record was asked for, its problem is the failure of the command; in a full
            // listing it is a warning and an item in "skipped", and the exit status stays 0.
            if (!id.isEmpty())
                return context.fail(named);
            context.err << "ftconfig-cli: " << named << Qt::endl;
            skipped.append(QJsonObject{
                {u"ID"_s, in.ID}, {u"Masch_Nr"_s, in.Masch_Nr}, {u"reason"_s, problem}});
            continue;
        }
        out.append(QJsonObject{{u"inputs"_s, inputsJson(in)}, {u"results"_s, ratesJson(rates)}});
    }
    // Reached with an ID only when no record matched, as a match that cannot be calculated has
    // already returned above.
    if (!id.isEmpty() && out.isEmpty())
        return context.fail(u"no machine cost record with ID "_s + id);
    // The mode is printed too because the calculation takes it as an input, and the same record
    // can be read correctly only together with it.
    context.printJson(QJsonDocument(QJsonObject{{u"maintenanceMode"_s, data.maintenanceMode},
                                                {u"records"_s, out},
                                                {u"skipped"_s, skipped}}));
    return 0;
}

// Transfers the rates to both machine tables, for one record or for the whole list. The arguments
// are checked first, then the database is opened for writing, and the results of the two targets
// are gathered into one JSON object keyed by table name.
int transferRates(CliContext &context)
{
    using namespace MachineRateTransfer;
    const auto mode = modeFromText(context.args.value(u"--mode"_s));
    if (!mode)
        return context.fail(u"--mode must be single or all"_s);
    const QString id = context.args.value(u"--id"_s);
    if (*mode == Mode::Single && id.isEmpty())
        return context.fail(u"--mode single needs --id ID"_s);
    CliMasterData data;
    // Mode all reads the records as it goes; mode single needs the list for its record.
    const QString problem = *mode == Mode::All
                                ? data.openFolder(context)
                                : data.open(context, DatabaseConnection::Access::ReadWrite);
    if (!problem.isEmpty())
        return context.fail(problem);
    // open() has already connected the database in mode single; mode all opened only the folder
    // and connects here. Either way data.db is set before it is dereferenced below.
    if (*mode == Mode::All) {
        if (const QString failed = data.openDatabase(DatabaseConnection::Access::ReadWrite);
            !failed.isEmpty())
            return context.fail(failed);
    }
    std::optional<int> current;
    if (*mode == Mode::Single) {
        // A position in data.records, not an ID, so it is valid only with this same list, which is
        // passed along with it.
        current = MachineCostRecords::rowOfId(data.records, id);
        if (!current)
            return context.fail(u"no machine cost record with ID "_s + id);
    }
    QJsonObject out, withoutNumber;
    QJsonArray leftOut;
    QStringList notTransferred;
    // Filled in mode all only. One call handles both targets before the loop, which then merely
    // reports: element 0 is for the injection machines, element 1 for the production machines, and
    // the index chosen in the loop has to keep to that order.
    std::array<Result, 2> all;
    if (*mode == Mode::All)
        all = transferAllTargets(*data.db, data.maintenanceMode, Progress::none());
    // In mode single the transfer itself happens inside this loop, so an error for the second
    // target is met after the first target has been dealt with.
    for (Target target : {Target::InjectionMachines, Target::ProductionMachines}) {
        const Result r = *mode == Mode::All
                             ? all[target == Target::InjectionMachines ? 0 : 1]
                             : transfer(*data.db, target, *mode, data.records, current,
                                        data.maintenanceMode, Progress::none());
        if (!r.error.ok())
            return context.fail(r.error.message);
        out.insert(targetTable(target), r.count);
        withoutNumber.insert(targetTable(target), r.withoutNumber);
        if (r.withoutNumber > 0)
            context.err << "ftconfig-cli: " << r.withoutNumber
                        << " machine cost records without a machine number skipped for "
                        << targetTable(target) << Qt::endl;
        // Both targets add to the same lists, so a record left out of both tables appears twice.
        for (const Result::LeftOut &l : r.leftOut) {
            notTransferred.append(
                u"machine cost record ID %1 (machine %2) not transferred: %3"_s.arg(l.id, l.number,
                                                                                    l.reason));
            leftOut.append(
                QJsonObject{{u"ID"_s, l.id}, {u"Masch_Nr"_s, l.number}, {u"reason"_s, l.reason}});
        }
        if (!r.skippedFields.isEmpty())
            context.err << "ftconfig-cli: fields missing in " << targetTable(target) << ": "
                        << r.skippedFields.join(u", "_s) << Qt::endl;
    }
    out.insert(u"leftOut"_s, leftOut);
    out.insert(u"withoutNumber"_s, withoutNumber);
    // Printed before the check below, so a failed single transfer still gives its JSON, with the
    // reason under "leftOut", next to the failing exit status.
    context.printJson(QJsonDocument(out));
    // The one record asked for that could not be transferred is a failure;
    // in a run over all records the others were transferred.
    if (*mode == Mode::Single && !notTransferred.isEmpty())
        return context.fail(notTransferred.first());
    for (const QString &line : std::as_const(notTransferred))
        context.err << "ftconfig-cli: " << line << Qt::endl;
    return 0;
}

// Turns arguments such as "3=12" into the marks and values of the bulk update, applies them to the
// records and keeps the values. The order matters: the folder gives the maintenance mode and
// decimal separator that the arguments are checked with, and the database is opened only when all
// of them have passed.
int bulkUpdate(CliContext &context)
{
    using namespace MachineCostBulkUpdate;
    CliMasterData data;
    if (const QString problem = data.openFolder(context); !problem.isEmpty())
        return context.fail(problem);
    // The panel as it opens: the remembered values, nothing marked; then
    // the rows given. Every argument is checked before anything is kept.
    ReadTableLayout(data.config.layout, data.paths.DataPath);
    // Only rows named on the command line get marked. The others carry their remembered value
    // along, so it is not lost when the whole set is kept.
    std::array<bool, MaxRows> marked{};
    std::array<float, MaxRows> values = rememberedValues(data.config.layout);
    // The folder number is excluded as the value of its option; what remains has to be ROW=VALUE.
    // A row given twice takes the last value.
    for (const QString &arg : context.args.positional({u"--folder"_s})) {
        const qsizetype eq = arg.indexOf(u'=');
        bool ok = false;
        // The equals sign needs something before it: "=5" and "5" both leave ok false and are
        // refused. "3=12" gives row 3, which is index 2 in the arrays.
        const int row = eq > 0 ? arg.left(eq).toInt(&ok) : 0;
        // The upper bound depends on the maintenance mode. The check also keeps row - 1 inside the
        // arrays, as long as rowCount does not exceed MaxRows.
        if (!ok || row < 1 || row > rowCount(data.maintenanceMode))
            return context.fail(
                u"bad ROW=VALUE (rows 1 to %1): "_s.arg(rowCount(data.maintenanceMode)) + arg);
        // The value as the record field takes it: a number in single precision.
        const Field *field = MachineCostRecords::table().field(rows()[std::size_t(row - 1)].field);
        // Converted by the rules of the field this row sets, with the folder's decimal separator:
        // where that is a comma, "3=12,5" gives 12.5.
        const FieldValue::Conversion value =
            FieldValue::fromText(*field, arg.mid(eq + 1), data.decimalSeparator);
        if (!value.ok())
            return context.fail(u"bad ROW=VALUE "_s + arg + u": "_s + value.error);
        marked[std::size_t(row - 1)] = true;
        values[std::size_t(row - 1)] = FieldValue::toSingle(value.value);
    }
    // As the panel does: the records are updated and the values kept together.
    if (const QString problem = data.openDatabase(DatabaseConnection::Access::ReadWrite);
        !problem.isEmpty())
        return context.fail(problem);
    const PanelResult r = applyAndKeep(*data.db, marked, values, data.maintenanceMode,
                                       data.config.layout, data.paths.DataPath, Progress::none());
    if (!r.update.error.ok())
        return context.fail(r.update.error.message);
    QJsonArray kept;
    // Read again from the layout after the update, so the output shows what was kept rather than
    // what was typed.
    for (const float v : rememberedValues(data.config.layout))
        kept.append(QString::number(v, 'g', 7).toDouble()); // 3.4, not 3.4000000953…
    context.printJson(
        QJsonDocument(QJsonObject{{u"count"_s, r.update.count}, {u"values"_s, kept}}));
    return 0;
}

// The handler's status becomes the command's: 0 even when records were skipped.
const CliRegistration ratesReg{
    {{u"rates"_s},
     u"--folder N [--id ID]"_s,
     u"machine hour rates of the machine cost records (JSON: inputs and results per shift model)"_s,
     &rates}};
// The lower-case words after --mode are literal, so the completion script offers single and all;
// ID is a placeholder for which it offers nothing.
const CliRegistration transferReg{
    {{u"transfer"_s},
     u"--folder N --mode single --id ID | --mode all"_s,
     u"transfer the machine hour rates into the machine tables (JSON: the two counts, the "
     "records left out and those skipped without a machine number)"_s,
     &transferRates}};
// ROW=VALUE has no leading hyphens, so completion does not take it for an option and offers only
// --folder.
const CliRegistration bulkReg{
    {{u"bulk-update"_s},
     u"--folder N ROW=VALUE..."_s,
     u"set bulk update rows (1-15) in every machine cost record and keep the values in "
     "config.cfi (JSON: count, the 15 kept values)"_s,
     &bulkUpdate}};

} // namespace
