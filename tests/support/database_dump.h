#pragma once

#include "masterdata/database_schema.h"

#include <QStringList>

class DatabaseConnection;

// Every record of the schema's tables of one database, in row id order with
// the row id, each value with the kind the engine holds it in: the same
// lines on both engines for the same values. A table the database lacks is
// named as missing.
QStringList dumpDatabase(DatabaseConnection &db, DatabaseKind kind);
