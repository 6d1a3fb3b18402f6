#include "import/PersonNames.h"

#include <utility>
#include <vector>

#include "core/FixedText.h"
#include "core/ReferenceRecord.h"

namespace import {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
// ASCII and Latin-1 capitals (the records' text is ANSI).
bool IsCapital(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
}
char Capitalised(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// "John M." gives "JM", "Jean-Paul" "JP", "J.M." "JM"; a capital inside a word
// ("MEmre", two given names run together) is an initial of its own.
std::string Initials(std::string_view given) {
    std::string initials;
    bool wordStart = true;
    for (char c : given) {
        if (IsBlank(c) || c == '.' || c == '-' || c == '~') {
            wordStart = true;
            continue;
        }
        if (wordStart || IsCapital(c)) initials += Capitalised(c);
        wordStart = false;
    }
    return initials;
}

std::string Joined(std::string_view surname, std::string_view initials) {
    std::string name(Trimmed(surname));
    if (!initials.empty()) {
        if (!name.empty()) name += ' ';
        name += initials;
    }
    return name;
}

std::string WithoutPeriods(std::string_view suffix) {
    std::string text;
    for (char c : Trimmed(suffix))
        if (c != '.') text += c;
    return text;
}

bool IsSuffix(std::string_view word) {
    for (std::string_view suffix : {"Jr", "Sr", "II", "III", "IV"})
        if (word == suffix) return true;
    return false;
}

// "Eric von Hippel": the last word and the words in small letters before it are the surname.
std::string GivenFirst(std::string_view name) {
    std::vector<std::string_view> words = Words(name);
    if (words.empty()) return {};
    std::size_t surnameStart = words.size() - 1;
    while (surnameStart > 1 && IsAsciiLower(words[surnameStart - 1].front())) --surnameStart;
    if (surnameStart == 1 && words.size() > 1 && IsAsciiLower(words[0].front())) surnameStart = 0;
    std::string surname, given;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& part = i < surnameStart ? given : surname;
        if (!part.empty()) part += ' ';
        part += words[i];
    }
    return Joined(surname, Initials(given));
}

}  // namespace

std::string ProgramName(std::string_view name) {
    name = Trimmed(name);
    std::size_t comma = name.find(',');
    if (comma == std::string_view::npos) return GivenFirst(name);
    std::string_view surname = name.substr(0, comma);
    std::string_view rest = name.substr(comma + 1);
    // "Reagle, Jr., Joseph M.": the part between the commas is a suffix of the surname.
    if (std::size_t second = rest.find(','); second != std::string_view::npos) {
        std::string_view suffix = rest.substr(0, second);
        std::string_view given = rest.substr(second + 1);
        // "Sherry, John F., Jr.": the suffix written last.
        if (IsSuffix(WithoutPeriods(given))) std::swap(suffix, given);
        return Joined(Joined(surname, WithoutPeriods(suffix)), Initials(given));
    }
    return Joined(surname, Initials(rest));
}

void AppendName(std::string& names, std::string_view name) {
    std::string converted = ProgramName(name);
    if (converted.empty()) return;
    constexpr std::size_t kLimit = core::kCapacity<&core::ReferenceRecord::Authors>;
    if (!names.empty()) core::AppendCut(names, ", ", kLimit);
    core::AppendCut(names, converted, kLimit);
}

}  // namespace import
