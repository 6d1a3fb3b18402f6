#include "postgres/Libpq.h"

#include <dlfcn.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "record/IoError.h"

namespace postgres {

namespace {

// The soname of libpq's stable interface, which every release since PostgreSQL 8.0 keeps.
constexpr const char* kLibpqName = "libpq.so.5";

struct Loaded {
    Libpq calls;
    std::string failure;  // empty once every call was found
};

Loaded Load() {
    Loaded loaded;
    void* handle = ::dlopen(kLibpqName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        loaded.failure = why ? why : kLibpqName;
        return loaded;
    }
#define REFDEX_LIBPQ_FIND(name)                                                                \
    loaded.calls.name = reinterpret_cast<decltype(loaded.calls.name)>(::dlsym(handle, #name)); \
    if (!loaded.calls.name) {                                                                  \
        loaded.failure = std::string(kLibpqName) + " has no " #name;                           \
        return loaded;                                                                         \
    }
    REFDEX_LIBPQ_CALLS(REFDEX_LIBPQ_FIND)
#undef REFDEX_LIBPQ_FIND
    // The handle stays open for the program's life: results and connections outlive any scope.
    return loaded;
}

}  // namespace

const Libpq& Pq(const char* shownName) {
    static const Loaded loaded = Load();
    if (!loaded.failure.empty())
        throw record::StoreUnavailable(ENOENT, shownName, "cannot reach the shared library",
                                       "the PostgreSQL client library could not be loaded (" +
                                           loaded.failure + "); install the package libpq5");
    return loaded.calls;
}

}  // namespace postgres
