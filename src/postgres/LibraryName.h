#pragma once
// The name of a shared library: a libpq connection URI with the library's name in its
// query, postgresql://[user@]host[:port]/dbname?library=NAME (a socket folder as the
// percent-encoded host or as host=/path). The rest is libpq's, so its environment,
// ~/.pgpass and service files do the authentication; a password in the name is refused,
// since the name is shown in the caption and kept in lists of recent names.

#include <string>
#include <string_view>

namespace postgres {

inline constexpr const char* kUriPrefix = "postgresql://";
inline constexpr const char* kShortUriPrefix = "postgres://";

struct LibraryName {
    std::string connection;  // the URI without the library, as libpq reads it
    std::string library;
};

// Throws record::StoreUnavailable (EINVAL) saying what is wrong with the name.
LibraryName ParseLibraryName(const std::string& name);

// The text with every byte but letters, digits and -_.~ as %XX, as a URI's parts are written.
std::string PercentEncoded(std::string_view text);

// The name of `library` on the server that `connection` (a URI, with or without a query) names.
std::string ComposeLibraryName(const std::string& connection, const std::string& library);

}  // namespace postgres
