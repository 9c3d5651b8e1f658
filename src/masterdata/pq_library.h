#pragma once

// The PostgreSQL client library is opened the first time the program talks
// to a server, not when it starts: most starts never do, and the library
// with what it needs (TLS, Kerberos, LDAP) would cost every start its loading.
// Its functions keep their names: pq::fn().PQexec(conn, text).

#include <QString>

#include <libpq-fe.h>

namespace pq {

#define FT_PQ_FUNCTIONS(X)                                                                         \
    X(PQclear)                                                                                     \
    X(PQcmdTuples)                                                                                 \
    X(PQconnectdbParams)                                                                           \
    X(PQconnectionNeedsPassword)                                                                   \
    X(PQdescribePrepared)                                                                          \
    X(PQenterPipelineMode)                                                                         \
    X(PQerrorMessage)                                                                              \
    X(PQexec)                                                                                      \
    X(PQexecParams)                                                                                \
    X(PQexecPrepared)                                                                              \
    X(PQexitPipelineMode)                                                                          \
    X(PQfinish)                                                                                    \
    X(PQfname)                                                                                     \
    X(PQfreemem)                                                                                   \
    X(PQftype)                                                                                     \
    X(PQgetisnull)                                                                                 \
    X(PQgetlength)                                                                                 \
    X(PQgetResult)                                                                                 \
    X(PQgetvalue)                                                                                  \
    X(PQnfields)                                                                                   \
    X(PQntuples)                                                                                   \
    X(PQpipelineSync)                                                                              \
    X(PQprepare)                                                                                   \
    X(PQputCopyData)                                                                               \
    X(PQputCopyEnd)                                                                                \
    X(PQresultErrorField)                                                                          \
    X(PQresultErrorMessage)                                                                        \
    X(PQresultStatus)                                                                              \
    X(PQsendQueryParams)                                                                           \
    X(PQsendQueryPrepared)                                                                         \
    X(PQstatus)                                                                                    \
    X(PQunescapeBytea)

struct Functions
{
#define FT_PQ_MEMBER(name) decltype(&::name) name = nullptr;
    FT_PQ_FUNCTIONS(FT_PQ_MEMBER)
#undef FT_PQ_MEMBER
};

// Opens the library once (later calls give the first answer); false when it
// or one of its functions cannot be had, with the loader's words in error.
bool available(QString *error = nullptr);
// The library's functions: only after available() said true.
const Functions &fn();

} // namespace pq
