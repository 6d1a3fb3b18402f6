#include "import/BibtexImport.h"

#include <algorithm>
#include <array>

#include "core/FixedText.h"
#include "core/ReferenceRecord.h"
#include "import/ByteWords.h"
#include "import/ImportText.h"
#include "import/LatexText.h"
#include "import/PersonNames.h"

namespace import {
namespace {

// An entry still open after this much text has lost its closing bracket: it is dropped
// and the scan goes on after it, so one fault cannot swallow the rest of the file.
constexpr std::size_t kEntryLimit = 256 * 1024;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Names (types, fields, abbreviations) are read a character at a time: one look in a table each.
constexpr auto kNameCharacters = [] {
    std::array<bool, 256> characters{};
    for (int i = 0; i < 256; ++i) {
        auto c = static_cast<char>(i);
        characters[static_cast<std::size_t>(i)] = !IsBlank(c) && c != '=' && c != ',' && c != '{' &&
                                                  c != '}' && c != '(' && c != ')' && c != '"' && c != '#' &&
                                                  c != '%' && c != '\'';
    }
    return characters;
}();
bool IsNameCharacter(char c) { return kNameCharacters[static_cast<unsigned char>(c)]; }
char Small(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads the parts of an entry's text.
class EntryParser {
public:
    EntryParser(std::string_view text, const std::map<std::string, std::string>& strings)
        : text_(text), strings_(strings) {}

    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ >= text_.size();
    }
    std::string Name() {
        SkipBlanks();
        std::size_t start = at_;
        while (at_ < text_.size() && IsNameCharacter(text_[at_])) ++at_;
        std::string name(text_.substr(start, at_ - start));
        for (char& c : name) c = Small(c);
        return name;
    }
    // The key: everything up to the comma.
    void SkipKey() {
        while (at_ < text_.size() && text_[at_] != ',') ++at_;
    }
    // The pieces joined by "#": braced, quoted, numbers and abbreviations.
    std::string Value() {
        std::string value;
        do {
            SkipBlanks();
            if (at_ >= text_.size()) break;
            char c = text_[at_];
            if (c == '{') {
                value += Bracketed();
            } else if (c == '"') {
                value += Quoted();
            } else {
                std::string name = Name();
                if (name.empty()) break;
                auto found = strings_.find(name);
                // A number stands for itself; an unknown abbreviation for nothing.
                if (found != strings_.end())
                    value += found->second;
                else if (name.find_first_not_of("0123456789") == std::string::npos)
                    value += name;
            }
        } while (Take('#'));
        return value;
    }

private:
    // {text}: the text with its inner braces (they protect case and group accents).
    std::string_view Bracketed() {
        std::size_t start = ++at_;
        int depth = 1;
        while ((at_ = SkipWordsWithout(text_, at_, '{', '}')) < text_.size()) {
            char c = text_[at_++];
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) return text_.substr(start, at_ - 1 - start);
        }
        return text_.substr(start);
    }
    // "text": a quote inside braces is text.
    std::string_view Quoted() {
        std::size_t start = ++at_;
        int depth = 0;
        while ((at_ = SkipWordsWithout(text_, at_, '{', '}', '"')) < text_.size()) {
            char c = text_[at_++];
            if (c == '{') ++depth;
            if (c == '}' && depth > 0) --depth;
            if (c == '"' && depth == 0) return text_.substr(start, at_ - 1 - start);
        }
        return text_.substr(start);
    }

    std::string_view text_;
    const std::map<std::string, std::string>& strings_;
    std::size_t at_ = 0;
};

constexpr std::string_view kRecordFields[] = {
    "author", "title",       "journal", "booktitle", "chapter",      "editor",
    "year",   "date",        "volume",  "number",    "pages",        "publisher",
    "school", "institution", "address", "abstract",  "organization",
};

// An entry is stored when it gives the record something.
bool HoldsRecordField(const BibtexEntry& entry) {
    for (const auto& [name, value] : entry.fields)
        if (!value.empty())
            for (std::string_view field : kRecordFields)
                if (name == field) return true;
    return false;
}

}  // namespace

std::string_view BibtexEntry::Field(std::string_view name) const {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name) return value;
    return {};
}

bool ParseBibtexEntry(std::string_view text, std::map<std::string, std::string>& strings,
                      BibtexEntry& entry) {
    EntryParser parser(text, strings);
    // The fields' room is kept from entry to entry.
    entry.type.clear();
    entry.fields.clear();
    if (!parser.Take('@')) return false;
    entry.type = parser.Name();
    if (!parser.Take('{') && !parser.Take('(')) return false;
    if (entry.type == "comment" || entry.type == "preamble") return false;
    if (entry.type == "string") {
        std::string name = parser.Name();
        if (!name.empty() && parser.Take('=')) strings[name] = parser.Value();
        return false;
    }
    parser.SkipKey();
    while (parser.Take(',')) {
        std::string name = parser.Name();
        if (name.empty() || !parser.Take('=')) break;
        entry.fields.emplace_back(std::move(name), parser.Value());
    }
    return true;
}

std::vector<std::string_view> SplitBibtexNames(std::string_view names) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        char c = names[i];
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (depth == 0 && IsBlank(c) && i + 4 < names.size() && Small(names[i + 1]) == 'a' &&
            Small(names[i + 2]) == 'n' && Small(names[i + 3]) == 'd' && IsBlank(names[i + 4])) {
            parts.push_back(names.substr(start, i - start));
            start = i + 5;
            i += 4;
        }
    }
    parts.push_back(names.substr(start));
    return parts;
}

void BibtexLines::Line(std::string_view line, ImportRun& run) {
    Scan(line, run);
    // A line end inside an entry is a blank between words.
    if (inEntry_) text_ += ' ';
}

// Follows the brackets of the entry in hand: an entry ends at the bracket that closes its
// first one; a quoted value hides that bracket, though not the braces inside it.
void BibtexLines::Scan(std::string_view line, ImportRun& run) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (!inEntry_) {
            at = line.find('@', at);
            if (at == std::string_view::npos) return;
            inEntry_ = true;
            entryLine_ = run.LineNumber();
            depth_ = 0;
            inQuotes_ = false;
            text_.clear();
        }
        if (depth_ == 0) {
            char c = line[at++];
            text_ += c;
            OpenEntry(c);
        } else {
            at = ScanBrackets(line, at, run);
        }
    }
}

// Inside the entry's brackets: from `at` up to the entry's end, the end of the line or the
// character that makes the entry too long, whichever comes first. The text goes into the
// entry at once rather than run by run. Returns where the scan goes on.
std::size_t BibtexLines::ScanBrackets(std::string_view line, std::size_t at, ImportRun& run) {
    std::size_t room = text_.size() < kEntryLimit ? kEntryLimit + 1 - text_.size() : 1;
    std::string_view part = line.substr(0, std::min(line.size(), at + room));
    std::size_t from = at;
    for (;;) {
        at = SkipWordsWithout(part, at, '"', '{', '}', closing_);
        while (at < part.size() && !IsBracketOrQuote(part[at])) ++at;
        if (at == part.size()) break;
        char c = part[at++];
        if (c == '"' && depth_ == 1) {
            inQuotes_ = !inQuotes_;
        } else if (c == '{') {
            ++depth_;
        } else if (c == '}' && depth_ > 1) {
            --depth_;
        } else if (c == closing_ && depth_ == 1 && !inQuotes_) {
            text_.append(part.substr(from, at - from));
            depth_ = 0;
            EntryComplete(run);
            return at;
        }
    }
    text_.append(part.substr(from));
    if (text_.size() > kEntryLimit) {
        inEntry_ = false;
        run.SkipEntry(entryLine_, SkipReason::Unreadable);
    }
    return part.size();
}

bool BibtexLines::IsBracketOrQuote(char c) const { return c == '"' || c == '{' || c == '}' || c == closing_; }

// Between the "@" and the first bracket only the type may stand: an "@" in other text
// (an address in a comment) begins no entry.
void BibtexLines::OpenEntry(char c) {
    if (c == '{' || c == '(') {
        closing_ = c == '{' ? '}' : ')';
        depth_ = 1;
    } else if (c == '@') {
        text_.clear();
        text_.push_back(c);
    } else if (!IsBlank(c) && !IsNameCharacter(c)) {
        inEntry_ = false;
    }
}

void BibtexLines::EntryComplete(ImportRun& run) {
    inEntry_ = false;
    if (!ParseBibtexEntry(text_, strings_, entry_)) return;
    if (!HoldsRecordField(entry_)) {
        run.SkipEntry(entryLine_, SkipReason::NoFields);
        return;
    }
    run.Busy();
    run.Import().HoldsFields = true;
    run.StartRecord();
}

namespace {

// "{World Health Organization}", "{{Association for Computing Machinery}}",
// "{{\"O}sterreichische Akademie der Wissenschaften}": the brace that opens the name closes it.
bool IsWhollyBraced(std::string_view name) {
    if (name.size() < 3 || name.front() != '{') return false;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '{') ++depth;
        if (name[i] == '}' && --depth == 0) return i + 1 == name.size();
    }
    return false;
}

// `decoded` holds each name as it is read.
std::string Names(std::string_view value, std::string& decoded) {
    std::string names;
    for (std::string_view name : SplitBibtexNames(value)) {
        std::string_view trimmed = name;
        while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
        while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
        // A name wholly in braces is a body's name, kept as written.
        if (IsWhollyBraced(trimmed)) {
            if (!names.empty())
                core::AppendCut(names, ", ", core::kCapacity<&core::ReferenceRecord::Authors>);
            LatexToAnsiInto(trimmed, decoded);
            core::AppendCut(names, decoded, core::kCapacity<&core::ReferenceRecord::Authors>);
        } else {
            LatexToAnsiInto(trimmed, decoded);
            AppendName(names, decoded);
        }
    }
    return names;
}

bool IsChapter(std::string_view type) { return type == "inbook" || type == "incollection"; }
bool IsBook(std::string_view type) { return type == "book" || type == "proceedings" || type == "booklet"; }

}  // namespace

void BibtexLines::FinishRecord(ImportRun& run) {
    core::ReferenceRecord& record = run.Record();
    const BibtexEntry& e = entry_;
    auto text = [&e](std::string_view name) { return LatexToAnsi(e.Field(name)); };
    // A value that goes straight into the record is decoded into the string kept for it.
    auto decoded = [this, &e](std::string_view name) -> std::string_view {
        LatexToAnsiInto(e.Field(name), decoded_);
        return decoded_;
    };
    core::SetField(record.Authors, Names(e.Field("author"), decoded_));
    std::string title = text("title");
    std::string container = text(e.Field("journal").empty() ? "booktitle" : "journal");
    // An @inbook without a booktitle names the book in its title and the part in "chapter".
    if (e.type == "inbook" && container.empty()) {
        container = title;
        title = text("chapter");
    }
    core::SetField(record.Title, title);
    if (!IsBook(e.type)) core::SetJournal(record, container);
    if (IsBook(e.type) || IsChapter(e.type)) {
        std::string editors = Names(e.Field("editor"), decoded_);
        core::SetField(record.Editor, editors.empty() ? std::string(core::kNoEditorMarker) : editors);
    }
    // biblatex gives the date in place of the year.
    std::string_view year = ExchangeYear(decoded("year"));
    if (year.empty()) year = ExchangeYear(decoded("date"));
    core::SetField(record.Year, year);
    core::SetField(record.Volume, decoded("volume"));
    core::SetField(record.Issue, decoded("number"));
    core::SetField(record.Pages, decoded("pages"));
    std::string publisher = text("publisher");
    for (const char* other : {"school", "institution", "organization"})
        if (publisher.empty()) publisher = text(other);
    core::SetField(record.Publisher, publisher);
    core::SetField(record.City, decoded("address"));
    core::SetField(record.Abstract, decoded("abstract"));
    entry_.type.clear();
    entry_.fields.clear();
}

}  // namespace import
