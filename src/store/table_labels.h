#pragma once

#include "store/label_limits.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <array>

// The language defaults of the master table labels and of the result texts,
// read from the table label file of the dialog folder ("fttable.GER").
//
// Table label file: Windows-1252 text, lines ended by CR LF (LF accepted).
//   line 1        header; read as one item, so it must hold no comma
//   for each master table t = 1 ... 14, always in this order (the numbers are
//   not in the file):
//     1 line      comment, ignored
//     1 line      c, the number of field labels, a whole number ("12" or "\"12\"")
//     c + 1 lines labels 0 ... c, each the whole line as it stands: label 0 is
//                 the table's title, label n the caption of its n-th field
//   then the result texts:
//     1 line      comment, ignored
//     1 line      c, the number of result texts
//     c lines     result texts 1 ... c (there is no text 0)
// A count above CalcLabels::MaxLabels (MaxResultTexts) is cut to it; its
// label lines are all read, so the following blocks stay in place, but only
// the labels up to the limit are kept. A count that is not a whole number of
// 0 or more ends the reading: what follows cannot be placed.
struct TableLabelDefaults
{
    // [t][0 ... c] for master table t = 1 ... 14; index 0 of the outer array unused.
    std::array<std::array<QString, CalcLabels::MaxLabels + 1>, CalcLabels::MasterTableCount + 1>
        DefaultTableFieldLabels{};
    std::array<QString, CalcLabels::MaxResultTexts + 1> DefaultErgebnisText{}; // [1 ... c]
    // The counts c of the blocks as read (cut to the limits); [t] for master
    // table t = 1 ... 14, [CalcLabels::ResultTable] for the result texts.
    std::array<qint16, CalcLabels::TableCount> DefaultTableFieldLabelCount{};
};

// How far one reading of the file came. The configuration takes over what
// was read and nothing else (ApplyTableLabels in calcconfig).
struct TableLabelsRead
{
    bool opened = false;
    // Per master table t = 1 ... 14: the labels 0 ... n - 1 read and kept;
    // -1 where the count of the block was not read.
    std::array<int, CalcLabels::MasterTableCount + 1> labelsRead = filledWith(-1);
    bool resultCountRead = false;

private:
    static constexpr std::array<int, CalcLabels::MasterTableCount + 1> filledWith(int value)
    {
        std::array<int, CalcLabels::MasterTableCount + 1> a{};
        a.fill(value);
        return a;
    }
};

// Reads the table label file of the language into the defaults and their
// counts. Each step that fails is skipped; a missing file changes nothing
// (opened false), a short file fills what it holds.
TableLabelsRead ReadTableLabelDefaults(const QString &dialogFolder, const QString &dialogsprache,
                                       TableLabelDefaults &defaults);
// The same over the file's bytes (opened is true).
TableLabelsRead ReadTableLabelDefaultsBytes(const QByteArray &bytes, TableLabelDefaults &defaults);

// The defaults and counts for a dump: labels cut to their counts.
QJsonObject TableLabelsToJson(const TableLabelDefaults &defaults);
