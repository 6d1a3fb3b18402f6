/*
 * Takes the name of a shared library apart into the URI that libpq connects with and the library's
 * own name, and puts such a name together again. Parsing first looks for a password before the
 * host, then moves library= out of the query and keeps the other parameters in their order, and
 * last has libpq read what remains. Each refusal is thrown through one function, which masks
 * passwords in the name it reports. Nothing here opens a connection, though parsing loads libpq.
 */
#include "postgres/LibraryName.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "postgres/Libpq.h"
#include "record/IoError.h"

namespace postgres {

namespace {

// The name as a message may show it: a password typed into it is not repeated.
std::string WithoutPassword(const std::string& name) {
    std::string shown = name;
    std::size_t begin = shown.find("://");
    if (begin != std::string::npos) {
        begin += 3;
        std::size_t end = shown.find_first_of("/?", begin);
        // The last @ before the path or query ends the user part, so a password that itself holds
        // an @ is masked whole. A colon after that @ belongs to the port and stays:
        // ann:pw@host:5432 becomes ann:****@host:5432.
        std::size_t at = shown.rfind('@', end == std::string::npos ? std::string::npos : end);
        std::size_t colon = shown.find(':', begin);
        if (at != std::string::npos && at >= begin && colon < at)
            shown.replace(colon + 1, at - colon - 1, "****");
    }
    for (std::size_t at = 0; (at = shown.find("password=", at)) != std::string::npos;) {
        // Stepping past the nine characters of "password=" also keeps the loop from finding the
        // same place again.
        at += 9;
        shown.replace(at,
                      shown.find('&', at) == std::string::npos ? std::string::npos : shown.find('&', at) - at,
                      "****");
    }
    return shown;
}

[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
    throw record::StoreUnavailable(EINVAL, WithoutPassword(name), "the name of a shared library", why);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie within the text: in "a%4" the % is at 1 and 1 + 2 reaches the size
        // 3, so nothing is returned.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Gives at least one part, an empty one for empty text. The parts are views into `text`, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t begin = 0;;) {
        std::size_t end = text.find(at, begin);
        parts.push_back(
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

// The user part of the authority, where a password would follow a colon.
void RefusePasswordInAuthority(const std::string& name, std::string_view afterPrefix) {
    std::string_view authority = afterPrefix.substr(0, afterPrefix.find_first_of("/?"));
    std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos)
        Refuse(name, "a password does not belong in the name; keep it in ~/.pgpass or PGPASSFILE");
}

// What libpq says of the connection part, before anything is sent to a server.
void CheckWithLibpq(const std::string& name, const std::string& connection) {
    char* error = nullptr;
    PQconninfoOption* options = Pq().PQconninfoParse(connection.c_str(), &error);
    // Frees the options on every way out, a refusal's throw included; a null pointer is not passed
    // to the deleter.
    std::unique_ptr<PQconninfoOption, decltype(Libpq::PQconninfoFree)> parsed(options, Pq().PQconninfoFree);
    if (!options) {
        std::string why = error ? error : "libpq cannot read it";
        Pq().PQfreemem(error);
        while (!why.empty() && why.back() == '\n') why.pop_back();
        Refuse(name, why);
    }
    // libpq fills in only what the string itself sets, so a password from the environment is not
    // refused here. It has also decoded the keywords, so one written with %XX is still recognised.
    // A null keyword ends the array.
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val && *option->val)
            Refuse(name, "a password does not belong in the name; keep it in ~/.pgpass or PGPASSFILE");
}

}  // namespace

LibraryName ParseLibraryName(const std::string& name) {
    std::string_view prefix = name.starts_with(kUriPrefix) ? kUriPrefix : kShortUriPrefix;
    if (!name.starts_with(prefix)) Refuse(name, std::string("it does not begin with ") + kUriPrefix);
    std::string_view rest = std::string_view(name).substr(prefix.size());
    RefusePasswordInAuthority(name, rest);

    std::size_t question = rest.find('?');
    LibraryName result;
    result.connection = std::string(prefix) + std::string(rest.substr(0, question));
    std::string kept;
    bool named = false;
    if (question != std::string_view::npos) {
        for (std::string_view parameter : Split(rest.substr(question + 1), '&')) {
            if (!parameter.starts_with("library=")) {
                kept += (kept.empty() ? "" : "&") + std::string(parameter);
                continue;
            }
            if (named) Refuse(name, "it names library= twice");
            auto library = PercentDecoded(parameter.substr(8));
            if (!library) Refuse(name, "the library's name holds a % that is not followed by two hex digits");
            result.library = *library;
            named = true;
        }
    }
    if (!named || result.library.empty())
        Refuse(name, "it names no library: add ?library=NAME, as in postgresql://host/dbname?library=group");
    if (!kept.empty()) result.connection += "?" + kept;
    // library= must be gone by now, since libpq refuses a URI parameter it does not know.
    CheckWithLibpq(name, result.connection);
    return result;
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // A plain char may be negative, and the shift below would then index outside kHex.
        auto u = static_cast<unsigned char>(c);
        bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// Encoding turns & into %26 and % into %25, so ParseLibraryName splits and decodes the name back
// to the same bytes. `connection` must not hold a library= already, or parsing refuses the second.
std::string ComposeLibraryName(const std::string& connection, const std::string& library) {
    return connection + (connection.find('?') == std::string::npos ? "?" : "&") +
           "library=" + PercentEncoded(library);
}

}  // namespace postgres
