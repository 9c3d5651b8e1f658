#pragma once

#include "masterdata/db_error.h"

#include <QString>
#include <QVariant>

// A statement prepared once on an open connection and run many times with
// values bound by position, straight on the engine: no names built per bind
// and no result copied that is not asked for. For the long row-by-row runs
// (import, transfer, reading a whole table); everything else goes through
// DatabaseConnection. DatabaseConnection::newStatement() makes the one of its
// backend; the statement must go before its connection does.
//
// Parameters are written ? (numbered in order) or ?N in the SQL text.
class PreparedStatement
{
public:
    virtual ~PreparedStatement() = default;

    // longRead: the rows of a query are read in batches while other
    // statements run on the same connection between them (a whole table).
    virtual DbError prepare(const QString &sql, bool longRead = false) = 0;
    virtual bool isPrepared() const = 0;

    // Parameters count from 1, as in the SQL text. A text is copied; the
    // bytes a bound value holds may not be: they must stay as they are until
    // the statement has run.
    virtual void bindNull(int index) = 0;
    virtual void bindText(int index, const QString &text) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindInt(int index, qint64 value) = 0;
    // A value in stored form: null (a null text too), text, a number of either kind.
    virtual void bind(int index, const QVariant &value) = 0;

    // Runs a statement that returns no rows; the records it changed. context
    // says what was tried, in the message of a failure.
    virtual DbError run(qint64 *changed = nullptr, const QString &context = QString()) = 0;
    // Steps to the next row of a query: true with a row, false at the end or
    // on a failure (error set). reset() ends a query read only in part.
    virtual bool next(DbError &error, const QString &context = QString()) = 0;
    virtual int columnCount() const = 0;
    // The name of a result column as the Qt driver gives it.
    virtual QString columnName(int column) const = 0;
    // A value of the current row typed as the SQLite driver types it: whole
    // numbers as qint64, other numbers as double, texts, bytes, and null (as
    // a null text).
    virtual QVariant value(int column) const = 0;
    virtual qint64 intValue(int column) const = 0;
    virtual double doubleValue(int column) const = 0;
    // How the engine holds a value of the current row.
    enum class Kind { Null, Integer, Float, Text, Blob };
    virtual Kind kind(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    virtual QString textValue(int column) const = 0;
    virtual void reset() = 0;
};
