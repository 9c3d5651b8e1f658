#pragma once

#include <QString>

// Fills the machine cost table of a master database with the given number of
// records "M00000", "M00001", …: alternately injection moulding and
// production machines, with prices, interest, maintenance, depreciation and
// hours for every shift model. False when the database refused a record.
bool fillMachineCosts(const QString &path, int records);
