#pragma once

#include <QString>

struct CalcConfig;
struct ConfigState;
struct TableLabelDefaults;
struct TableLabelsRead;

// Takes over what a reading of the table label file read: the label counts
// (TableFieldLabelCount[1 ... 14] and [22]) and the labels in use
// (TableFieldLabels[1 ... 14]) become the defaults read. Blocks and labels the
// reading did not reach keep their values.
void ApplyTableLabels(const TableLabelDefaults &defaults, const TableLabelsRead &read,
                      CalcConfig &calc);

// ReadTableLabels: reads the table label file of the language into the
// defaults (ReadTableLabelDefaults) and takes them over into the
// configuration. A missing file changes nothing (result false), a short file
// fills what it holds.
bool ReadTableLabels(const QString &dialogFolder, const QString &dialogsprache,
                     TableLabelDefaults &defaults, CalcConfig &calc);

// The label shown for label n of master table t (n = 0 its title): a stored
// label that is the default of either dialog language shows as the default of
// the language in use; one the user renamed shows as it is stored. Only the
// display follows the language: the stored labels, which a save writes, stay
// as they were read.
QString TableLabelShown(const ConfigState &config, int table, int index);
