#pragma once

#include <QString>

class QTemporaryDir;

// Fills the machine cost table of a master database with the given number of
// records "M00000", "M00001", …: alternately injection moulding and
// production machines, with every field filled (prices, cost items with
// their names, interest, rent, power, water, maintenance, depreciation and
// hours for every shift model). False when the database refused a record.
bool fillMachineCosts(const QString &path, int records);

// Two equal master databases in the folder, each with the records of
// fillMachineCosts: "ours.db" for the program's run and "plain.db" for the
// sqlite3 reference. False when either could not be made.
struct BenchDatabases
{
    QString ours;
    QString plain;
};
bool makeMachineCostDatabases(const QTemporaryDir &dir, int records, BenchDatabases &made);
