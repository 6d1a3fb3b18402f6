#include "formats/bibtex/BibtexImport.h"

#include <algorithm>
#include <array>

#include "core/ReferenceIndex.h"
#include "formats/ByteWords.h"
#include "formats/ImportText.h"
#include "formats/PersonNames.h"
#include "formats/bibtex/LatexText.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"

namespace formats {
namespace {

// An entry still open after this much text has lost its closing bracket: it is dropped
// and the scan goes on after it, so one fault cannot swallow the rest of the file.
constexpr std::size_t kEntryLimit = 256 * 1024;

// Names (types, fields, abbreviations) are read a character at a time: one look in a table each.
constexpr auto kNameCharacters = [] {
    std::array<bool, 256> characters{};
    for (int i = 0; i < 256; ++i) {
        auto c = static_cast<char>(i);
        characters[static_cast<std::size_t>(i)] = !IsWhiteSpace(c) && c != '=' && c != ',' && c != '{' &&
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
        while (at_ < text_.size() && IsWhiteSpace(text_[at_])) ++at_;
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    std::string Name() {
        SkipBlanks();
        std::size_t start = at_;
        while (at_ < text_.size() && IsNameCharacter(text_[at_])) ++at_;
        std::string name(text_.substr(start, at_ - start));
        for (char& c : name) c = Small(c);
        return name;
    }
    // The key: everything up to the comma, without the blanks around it.
    void Key(std::string& key) {
        std::size_t start = at_;
        at_ = std::min(text_.find(',', at_), text_.size());
        key.assign(TrimWhiteSpace(text_.substr(start, at_ - start)));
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
    "author",      "title",   "journal",  "journaltitle", "booktitle",    "chapter",   "editor",
    "year",        "date",    "volume",   "number",       "pages",        "publisher", "school",
    "institution", "address", "location", "abstract",     "organization", "maintitle",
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
    entry.key.clear();
    entry.fields.clear();
    entry.namesOthers = false;
    if (!parser.Take('@')) return false;
    entry.type = parser.Name();
    if (!parser.Take('{') && !parser.Take('(')) return false;
    if (entry.type == "comment" || entry.type == "preamble") return false;
    if (entry.type == "string") {
        std::string name = parser.Name();
        if (!name.empty() && parser.Take('=')) strings[name] = parser.Value();
        return false;
    }
    parser.Key(entry.key);
    while (parser.Take(',')) {
        std::string name = parser.Name();
        if (name.empty() || !parser.Take('=')) break;
        // Most names begin with neither letter: one look settles them.
        if ((name[0] == 'c' && name == std::string_view("crossref")) ||
            (name[0] == 'x' && name == std::string_view("xdata")))
            entry.namesOthers = true;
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
        if (depth == 0 && IsWhiteSpace(c) && i + 4 < names.size() && Small(names[i + 1]) == 'a' &&
            Small(names[i + 2]) == 'n' && Small(names[i + 3]) == 'd' && IsWhiteSpace(names[i + 4])) {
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
    } else if (!IsWhiteSpace(c) && !IsNameCharacter(c)) {
        inEntry_ = false;
    }
}

void BibtexLines::EntryComplete(ImportRun& run) {
    inEntry_ = false;
    if (!ParseBibtexEntry(text_, strings_, entry_)) return;
    entry_.line = entryLine_;
    references_.Remember(entry_);
    // biblatex's @xdata holds fields for others, no reference of its own.
    if (std::string_view(entry_.type) != "xdata") {
        if (references_.StoresAtOnce(entry_)) {
            Store(run);
            return;
        }
        references_.Wait(std::move(entry_));
    }
    while (references_.NextReady(entry_)) Store(run);
}

void BibtexLines::Store(ImportRun& run) {
    if (!HoldsRecordField(entry_)) {
        run.SkipEntry(entry_.line, SkipReason::NoFields);
        return;
    }
    run.Busy();
    run.EntryBegins(entry_.line);
    run.Import().HoldsFields = true;
    run.StartRecord();
}

void BibtexLines::EndOfDownload(ImportRun& run) {
    while (references_.NextAtEnd(entry_)) Store(run);
}

namespace {

// Entries wait for those they name up to this much text; past it the first of them is
// stored with what it has found, so a name that never comes cannot hold the file in memory.
constexpr std::size_t kWaitingLimit = 8 * 1024 * 1024;
// How far entries that name entries that name others are followed (and a loop stopped).
constexpr int kNamingDepth = 8;

std::string SmallLetters(std::string_view text) {
    std::string small(text);
    for (char& c : small) c = Small(c);
    return small;
}

// What an entry keeps to itself from those that name it: its title (given as what it is to
// them), its own names of others, and what only the part itself has.
bool IsOwn(std::string_view field) {
    for (std::string_view own : {"title", "crossref", "xdata", "pages", "chapter", "abstract"})
        if (field == own) return true;
    return false;
}

// The entries others are parts of, and biblatex's entries of fields only: kept whatever
// comes after them.
bool IsWhole(std::string_view type) {
    for (std::string_view whole : {"book", "mvbook", "collection", "mvcollection", "proceedings",
                                   "mvproceedings", "reference", "mvreference", "periodical", "xdata"})
        if (type == whole) return true;
    return false;
}

// The keys an entry names: "crossref" names one, "xdata" a list ("a,b").
std::vector<std::string> NamedKeys(std::string_view list) {
    std::vector<std::string> keys;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string key;
        for (char c : list.substr(0, comma))
            if (!IsWhiteSpace(c)) key += Small(c);
        if (!key.empty()) keys.push_back(std::move(key));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return keys;
}

std::vector<std::string> NamedKeys(const BibtexEntry& entry) {
    std::vector<std::string> keys = NamedKeys(entry.Field("crossref"));
    for (std::string& key : NamedKeys(entry.Field("xdata"))) keys.push_back(std::move(key));
    return keys;
}

std::size_t TextSize(const BibtexEntry& entry) {
    std::size_t size = 0;
    for (const auto& [name, value] : entry.fields) size += name.size() + value.size();
    return size;
}

void SetWhenMissing(BibtexEntry& entry, std::string_view name, const std::string& value) {
    for (auto& [fieldName, fieldValue] : entry.fields)
        if (fieldName == name) {
            if (fieldValue.empty()) fieldValue = value;
            return;
        }
    entry.fields.emplace_back(std::string(name), value);
}

bool IsChapter(std::string_view type) {
    for (std::string_view chapter : {"inbook", "incollection", "inproceedings", "inreference", "bookinbook",
                                     "suppbook", "suppcollection"})
        if (type == chapter) return true;
    return false;
}

bool IsBook(std::string_view type) {
    for (std::string_view book : {"book", "mvbook", "collection", "mvcollection", "proceedings",
                                  "mvproceedings", "reference", "mvreference", "booklet"})
        if (type == book) return true;
    return false;
}

// `from` gives `to` the fields it lacks; its title becomes what it is to `to`: the book of
// a chapter, the journal of an article, the whole work of a volume.
void Give(const BibtexEntry& from, BibtexEntry& to, std::string_view titleAs) {
    for (const auto& [name, value] : from.fields)
        if (!IsOwn(name)) SetWhenMissing(to, name, value);
    if (std::string_view title = from.Field("title"); !title.empty())
        SetWhenMissing(to, titleAs, std::string(title));
}

}  // namespace

bool BibtexReferences::StoresAtOnce(const BibtexEntry& entry) const {
    return waiting_.empty() && !entry.namesOthers;
}

void BibtexReferences::Remember(const BibtexEntry& entry) {
    if (entry.key.empty()) return;
    bool whole = IsWhole(entry.type);
    if (!whole && wanted_.empty()) return;
    std::string key = SmallLetters(entry.key);
    if (!whole && !wanted_.contains(key)) return;
    BibtexEntry& kept = named_[key];
    kept.type = entry.type;
    kept.key = std::move(key);
    kept.fields.clear();
    // The abstract is the entry's own, and the longest of its fields.
    for (const auto& field : entry.fields)
        if (!field.second.empty() && std::string_view(field.first) != "abstract")
            kept.fields.push_back(field);
    if (!waiting_.empty())
        for (std::string& named : NamedKeys(kept))
            if (!named_.contains(named)) wanted_.insert(std::move(named));
}

void BibtexReferences::Wait(BibtexEntry&& entry) {
    for (std::string& key : NamedKeys(entry))
        if (!named_.contains(key)) wanted_.insert(std::move(key));
    waitingBytes_ += TextSize(entry);
    waiting_.push_back(std::move(entry));
}

bool BibtexReferences::NextReady(BibtexEntry& entry) {
    if (waiting_.empty() || (!Resolvable(waiting_.front(), 0) && waitingBytes_ <= kWaitingLimit))
        return false;
    TakeNext(entry);
    return true;
}

bool BibtexReferences::NextAtEnd(BibtexEntry& entry) {
    if (waiting_.empty()) return false;
    TakeNext(entry);
    return true;
}

void BibtexReferences::TakeNext(BibtexEntry& entry) {
    entry = std::move(waiting_.front());
    waiting_.pop_front();
    waitingBytes_ -= TextSize(entry);
    if (waiting_.empty()) wanted_.clear();
    Inherit(entry, 0);
}

bool BibtexReferences::Resolvable(const BibtexEntry& entry, int depth) const {
    if (depth > kNamingDepth) return true;
    for (const std::string& key : NamedKeys(entry)) {
        auto named = named_.find(key);
        if (named == named_.end() || !Resolvable(named->second, depth + 1)) return false;
    }
    return true;
}

// The entry's own data (xdata) first, then the entry it is part of (crossref).
void BibtexReferences::Inherit(BibtexEntry& entry, int depth) const {
    if (depth > kNamingDepth) return;
    auto give = [&](const std::string& key, std::string_view titleAs) {
        auto named = named_.find(key);
        if (named == named_.end()) return;
        BibtexEntry from = named->second;
        Inherit(from, depth + 1);
        Give(from, entry, titleAs);
    };
    for (const std::string& key : NamedKeys(entry.Field("xdata"))) give(key, "title");
    std::string_view titleAs = IsChapter(entry.type)     ? "booktitle"
                               : entry.type == "article" ? "journaltitle"
                                                         : "maintitle";
    for (const std::string& key : NamedKeys(entry.Field("crossref"))) give(key, titleAs);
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
        std::string_view trimmed = TrimWhiteSpace(name);
        // A name wholly in braces is a body's name, kept as written.
        if (IsWhollyBraced(trimmed)) {
            if (!names.empty())
                record::AppendCut(names, ", ", record::kCapacity<&record::ReferenceRecord::Authors>);
            LatexToAnsiInto(trimmed, decoded);
            record::AppendCut(names, decoded, record::kCapacity<&record::ReferenceRecord::Authors>);
        } else {
            LatexToAnsiInto(trimmed, decoded);
            AppendName(names, decoded);
        }
    }
    return names;
}

// The identifiers are written verbatim (biblatex reads them so): no LaTeX in them.
void TakeIdentifiers(const BibtexEntry& e, record::Identifiers& ids) {
    auto verbatim = [&e](std::string_view name) { return std::string(TrimWhiteSpace(e.Field(name))); };
    ids.Doi = core::PlainDoi(verbatim("doi"));
    ids.Url = verbatim("url");
    ids.Pmid = core::PlainPmid(verbatim("pmid"));
    // An arXiv preprint is found by its number: its page stands in for an address.
    std::string archive = SmallLetters(e.Field("eprinttype"));
    if (archive.empty()) archive = SmallLetters(e.Field("archiveprefix"));
    if (std::string eprint = verbatim("eprint");
        ids.Url.empty() && !eprint.empty() && (archive.empty() || archive == "arxiv"))
        ids.Url = "https://arxiv.org/abs/" + eprint;
    ids.Key = std::string(TrimWhiteSpace(e.key));
}

}  // namespace

void BibtexLines::FinishRecord(ImportRun& run) {
    record::ReferenceRecord& record = run.Record();
    const BibtexEntry& e = entry_;
    auto text = [&e](std::string_view name) { return LatexToAnsi(e.Field(name)); };
    // A value that goes straight into the record is decoded into the string kept for it.
    auto decoded = [this, &e](std::string_view name) -> std::string_view {
        LatexToAnsiInto(e.Field(name), decoded_);
        return decoded_;
    };
    record::SetField(record.Authors, Names(e.Field("author"), decoded_));
    std::string title = text("title");
    // A work in several volumes may be named only by its whole.
    if (title.empty()) title = text("maintitle");
    std::string container;
    for (const char* name : {"journal", "journaltitle", "booktitle"})
        if (container.empty()) container = text(name);
    // An @inbook without a booktitle may name the book in its title and the part in "chapter".
    if (e.type == "inbook" && container.empty() && !e.Field("chapter").empty()) {
        container = title;
        title = text("chapter");
    }
    record::SetField(record.Title, title);
    if (!IsBook(e.type)) record::SetJournal(record, container);
    if (IsBook(e.type) || IsChapter(e.type)) {
        std::string editors = Names(e.Field("editor"), decoded_);
        record::SetField(record.Editor, editors.empty() ? std::string(record::kNoEditorMarker) : editors);
    }
    // biblatex gives the date in place of the year.
    std::string_view year = ExchangeYear(decoded("year"));
    if (year.empty()) year = ExchangeYear(decoded("date"));
    record::SetField(record.Year, year);
    record::SetField(record.Volume, decoded("volume"));
    record::SetField(record.Issue, decoded("number"));
    record::SetField(record.Pages, decoded("pages"));
    std::string publisher = text("publisher");
    for (const char* other : {"school", "institution", "organization"})
        if (publisher.empty()) publisher = text(other);
    record::SetField(record.Publisher, publisher);
    std::string_view city = decoded("address");
    record::SetField(record.City, city.empty() ? decoded("location") : city);
    record::SetField(record.Abstract, decoded("abstract"));
    TakeIdentifiers(e, run.Ids());
    entry_.type.clear();
    entry_.fields.clear();
}

// A BibTeX line may hold any number of entries: it is read whole, in pieces.
const Reader kBibtexReader{{16384, 1, LongLines::InPieces}, &ReadWith<BibtexLines>};

}  // namespace formats
