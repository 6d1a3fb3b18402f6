#include "formats/PersonNames.h"

#include <utility>
#include <vector>

#include "formats/ImportText.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"

namespace formats {
namespace {

bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
// ASCII and Latin-1 capitals (the records' text is ANSI).
bool IsCapital(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
}
char Capitalised(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsWhiteSpace(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !IsWhiteSpace(text[i])) ++i;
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
        if (IsWhiteSpace(c) || c == '.' || c == '-' || c == '~') {
            wordStart = true;
            continue;
        }
        if (wordStart || IsCapital(c)) initials += Capitalised(c);
        wordStart = false;
    }
    return initials;
}

std::string Joined(std::string_view surname, std::string_view initials) {
    std::string name(TrimWhiteSpace(surname));
    if (!initials.empty()) {
        if (!name.empty()) name += ' ';
        name += initials;
    }
    return name;
}

std::string WithoutPeriods(std::string_view suffix) {
    std::string text;
    for (char c : TrimWhiteSpace(suffix))
        if (c != '.') text += c;
    return text;
}

bool IsSuffix(std::string_view word) {
    for (std::string_view suffix : {"Jr", "Sr", "II", "III", "IV"})
        if (word == suffix) return true;
    return false;
}

// "E.", "J.S.", "JS", "J.-P.": capitals and their periods, as databases write the initials
// after the surname. A word of capitals without periods is initials only when short
// ("John SMITH" writes a surname in capitals).
bool IsInitialsWord(std::string_view word) {
    std::size_t capitals = 0;
    bool period = false;
    for (char c : word) {
        if (IsCapital(c))
            ++capitals;
        else if (c == '.')
            period = true;
        else if (c != '-')
            return false;
    }
    return capitals > 0 && (period || capitals <= 4);
}

// The small words of a body's name that no person's name holds.
bool IsJoiningWord(std::string_view word) {
    for (std::string_view joining :
         {"and", "at", "et", "for", "f\xFCr", "in", "of", "on", "the", "to", "und"})
        if (word == joining) return true;
    return false;
}

// The words that name a body rather than a person.
bool IsBodyWord(std::string_view word) {
    for (std::string_view body :
         {"Academy",    "Agency",     "Alliance",   "Association",   "Authority",     "Board",
          "Bureau",     "Center",     "Centre",     "College",       "Collaboration", "Collaborative",
          "Commission", "Committee",  "Company",    "Consortium",    "Corporation",   "Council",
          "Department", "Federation", "Foundation", "Group",         "Hospital",      "Inc",
          "Initiative", "Institut",   "Institute",  "Investigators", "Laboratory",    "Ltd",
          "Ministry",   "Network",    "Office",     "Organisation",  "Organization",  "Panel",
          "Program",    "Programme",  "Project",    "Society",       "Team",          "Trust",
          "Union",      "University"})
        if (word == body) return true;
    return false;
}

// "National Collaborating Centre for Cancer (UK)", "World Health Organization": a body's
// name, kept whole. It has a word only bodies have or a small word that joins the words
// of a body's name, or a digit, a bracket or "&".
bool IsBodyName(std::string_view name) {
    if (name.find_first_of("0123456789()[]&") != std::string_view::npos) return true;
    for (std::string_view word : Words(name)) {
        std::string_view bare = word;
        while (!bare.empty() && (bare.back() == '.' || bare.back() == ',')) bare.remove_suffix(1);
        if (IsBodyWord(bare) || IsJoiningWord(bare)) return true;
    }
    return false;
}

// The words before `at` and the words from `at` on, each joined by blanks.
std::pair<std::string, std::string> JoinedAt(const std::vector<std::string_view>& words, std::size_t at) {
    std::pair<std::string, std::string> parts;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& part = i < at ? parts.first : parts.second;
        if (!part.empty()) part += ' ';
        part += words[i];
    }
    return parts;
}

// "Eric von Hippel": the last word and the words in small letters before it are the
// surname. "Fanning E.", "Lucas J.S.": initials after the surname, as databases write them.
std::string WithoutComma(std::string_view name) {
    std::vector<std::string_view> words = Words(name);
    if (words.empty()) return {};
    std::size_t initialsStart = words.size();
    auto initials = [](std::string_view word) { return IsInitialsWord(word) && !IsSuffix(word); };
    while (initialsStart > 1 && initials(words[initialsStart - 1])) --initialsStart;
    if (initialsStart < words.size() && !initials(words[initialsStart - 1])) {
        auto [surname, written] = JoinedAt(words, initialsStart);
        return Joined(surname, Initials(written));
    }
    std::size_t surnameStart = words.size() - 1;
    while (surnameStart > 1 && IsAsciiLower(words[surnameStart - 1].front())) --surnameStart;
    if (surnameStart == 1 && words.size() > 1 && IsAsciiLower(words[0].front())) surnameStart = 0;
    auto [given, surname] = JoinedAt(words, surnameStart);
    return Joined(surname, Initials(given));
}

}  // namespace

std::string ProgramName(std::string_view name) {
    name = TrimWhiteSpace(name);
    std::size_t comma = name.find(',');
    if (comma == std::string_view::npos) return IsBodyName(name) ? std::string(name) : WithoutComma(name);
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
    constexpr std::size_t kLimit = record::kCapacity<&record::ReferenceRecord::Authors>;
    if (!names.empty()) record::AppendCut(names, ", ", kLimit);
    record::AppendCut(names, converted, kLimit);
}

}  // namespace formats
