#pragma once
// libpq is loaded at the first use of a shared library, not when the program starts: linked
// in, it brings two dozen libraries of its own (TLS, Kerberos, LDAP) that the dynamic loader
// would map for every command on a file, a few milliseconds each time.

#include <libpq-fe.h>

namespace postgres {

#define REFDEX_LIBPQ_CALLS(CALL) \
    CALL(PQbackendPID)           \
    CALL(PQclear)                \
    CALL(PQcmdStatus)            \
    CALL(PQconnectdbParams)      \
    CALL(PQconninfoFree)         \
    CALL(PQconninfoParse)        \
    CALL(PQconsumeInput)         \
    CALL(PQerrorMessage)         \
    CALL(PQexec)                 \
    CALL(PQexecParams)           \
    CALL(PQfinish)               \
    CALL(PQfreemem)              \
    CALL(PQgetisnull)            \
    CALL(PQgetlength)            \
    CALL(PQgetvalue)             \
    CALL(PQnotifies)             \
    CALL(PQntuples)              \
    CALL(PQresultErrorField)     \
    CALL(PQresultErrorMessage)   \
    CALL(PQresultStatus)         \
    CALL(PQsetNoticeProcessor)   \
    CALL(PQsocket)               \
    CALL(PQstatus)

// The calls of libpq this program makes, each under libpq's own name.
struct Libpq {
#define REFDEX_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
    REFDEX_LIBPQ_CALLS(REFDEX_LIBPQ_MEMBER)
#undef REFDEX_LIBPQ_MEMBER
};

// libpq, loaded on the first call; throws record::StoreUnavailable naming `shownName` when
// it is not installed or lacks a call.
const Libpq& Pq(const char* shownName = "the shared library");

}  // namespace postgres
