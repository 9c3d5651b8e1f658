#pragma once

#include <QString>

// What went wrong in a database operation; the message is one line that a
// caller can show or print as it is.
struct DbError
{
    enum class Code {
        None,
        MissingDatabase, // the database file does not exist
        NotADatabase,    // the file is no database the engine can read
        MissingTable,
        MissingField,
        MissingRecord,
        Locked,   // another program holds a lock
        ReadOnly, // the file or its folder cannot be written
        Refused,  // a value the field's type does not accept
        Changed,  // the value was changed by another program since it was read
        Failed,   // any other failure of the engine
    };

    Code code = Code::None;
    QString message;

    bool ok() const { return code == Code::None; }
    static DbError none() { return {}; }
    static DbError make(Code code, const QString &message) { return {code, message}; }
};
