/*
 * Copies the label defaults read from a language's file into the calculation configuration and
 * picks the label text to display. Reading and taking over are separate steps, linked by a record
 * of how far the reading got, so a short file replaces only what it reached.
 */
#include "calcconfig/calc_table_labels.h"

#include "calcconfig/calc_config.h"
#include "calcconfig/config_state.h"
#include "store/table_labels.h"

void ApplyTableLabels(const TableLabelDefaults &defaults, const TableLabelsRead &read,
                      CalcConfig &calc)
{
    for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
        const int kept = read.labelsRead[std::size_t(t)];
        // A negative number marks a block the reading did not reach; 0 still takes over the count.
        if (kept < 0)
            continue;
        calc.TableFieldLabelCount[t] = defaults.DefaultTableFieldLabelCount[t];
        // With 3 labels read, entries 0 to 2 are replaced and the later ones stay.
        for (int i = 0; i < kept; ++i)
            calc.TableFieldLabels[t][i] = defaults.DefaultTableFieldLabels[t][i];
    }
    if (read.resultCountRead)
        calc.TableFieldLabelCount[CalcLabels::ResultTable] =
            defaults.DefaultTableFieldLabelCount[CalcLabels::ResultTable];
}

bool ReadTableLabels(const QString &dialogFolder, const QString &dialogsprache,
                     TableLabelDefaults &defaults, CalcConfig &calc)
{
    const TableLabelsRead read = ReadTableLabelDefaults(dialogFolder, dialogsprache, defaults);
    ApplyTableLabels(defaults, read, calc);
    return read.opened;
}

QString TableLabelShown(const ConfigState &config, int table, int index)
{
    if (table < 1 || table > CalcLabels::MasterTableCount || index < 0 ||
        index > CalcLabels::MaxLabels)
        return {};
    const QString &stored = config.calc.TableFieldLabels[table][index];
    const QString &inUse = config.tableLabels.DefaultTableFieldLabels[table][index];
    const QString &other = config.otherTableLabels.DefaultTableFieldLabels[table][index];
    // Empty defaults are left out, or an empty stored label would match an empty default.
    if (!other.isEmpty() && !inUse.isEmpty() && stored.trimmed() == other.trimmed())
        return inUse;
    return stored;
}
