#pragma once
// Fixed-width text fields of stored records: NUL-terminated, at most width - 1
// characters. Reading never runs past the field, even when it holds no NUL.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace record {

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N - 1));
}

template <std::size_t N>
constexpr std::size_t FieldCapacity(const char (&)[N]) {
    return N - 1;
}

template <class Member>
struct FieldExtent;
template <class Record, std::size_t N>
struct FieldExtent<char (Record::*)[N]> {
    static constexpr std::size_t value = N;
};

// The most characters the field `&Record::Field` holds: the one definition every box,
// dialog and help text takes a field's limit from.
template <auto Field>
inline constexpr std::size_t kCapacity = FieldExtent<decltype(Field)>::value - 1;

// Stores the text cut to the field's capacity; the rest of the field is cleared.
template <std::size_t N>
void SetField(char (&field)[N], std::string_view text) {
    std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    // An empty view may carry a null pointer, which memcpy must not be handed.
    if (length > 0) std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

template <std::size_t N>
bool FieldEmpty(const char (&field)[N]) {
    return field[0] == '\0';
}

// The 255-character working texts: appending to a full text drops the excess.
constexpr std::size_t kWorkingTextLimit = 255;

inline void AppendCut(std::string& text, std::string_view more, std::size_t limit = kWorkingTextLimit) {
    if (text.size() >= limit) return;
    text.append(more.substr(0, limit - text.size()));
}

inline std::string Cut(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, limit));
}

}  // namespace record
