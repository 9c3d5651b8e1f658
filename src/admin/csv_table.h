#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A small reader for the comma-separated sample tables of the installed data:
// first row the field names, fields in double quotes may hold commas, line
// breaks and doubled quotes.
struct CsvTable
{
    QStringList header;
    QList<QStringList> rows;

    static CsvTable parse(const QString &text);
};
