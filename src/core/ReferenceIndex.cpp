#include "core/ReferenceIndex.h"

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace core {
namespace {

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerAlnum(std::string_view ansi) {
    std::string plain = record::AnsiToAscii(ansi), out;
    out.reserve(plain.size());
    for (char c : plain)
        if (IsAsciiAlnum(c)) out += Lower(c);
    return out;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

// "a", ..., "z", "aa", "ab", ...: the n-th suffix, from 0.
std::string Letters(long n) {
    std::string letters;
    for (++n; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('a' + (n - 1) % 26));
    return letters;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

const char* DuplicateRuleText(DuplicateRule rule) {
    switch (rule) {
        case DuplicateRule::Doi:
            return "same DOI";
        case DuplicateRule::Pmid:
            return "same PMID";
        case DuplicateRule::AuthorYearTitle:
            break;
    }
    return "same first author, year and title";
}

std::string PlainPmid(std::string_view pmid) {
    pmid = Trimmed(pmid);
    if (pmid.empty() || pmid.size() > record::kPmidCapacity ||
        pmid.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    return std::string(pmid);
}

std::string PlainDoi(std::string_view doi) {
    doi = Trimmed(doi);
    std::string lowered = Lowered(doi);
    for (std::string_view prefix :
         {"https://doi.org/", "http://doi.org/", "https://dx.doi.org/", "http://dx.doi.org/", "doi:"})
        if (lowered.starts_with(prefix)) return std::string(doi.substr(prefix.size()));
    return std::string(doi);
}

std::string NormalisedDoi(std::string_view doi) { return Lowered(PlainDoi(doi)); }

std::string NormalisedTitle(std::string_view title) { return LowerAlnum(title); }

std::string NormalisedFirstAuthor(std::string_view authors) {
    std::string_view first = authors.substr(0, authors.find(','));
    while (!first.empty() && first.front() == ' ') first.remove_prefix(1);
    return LowerAlnum(first.substr(0, first.find(' ')));
}

namespace {

// First author, year and title as one text; empty for a reference without a title.
std::string AuthorYearTitle(const record::ReferenceRecord& record) {
    std::string title = NormalisedTitle(record::FieldText(record.Title));
    if (title.empty()) return {};
    return NormalisedFirstAuthor(record::FieldText(record.Authors)) + '\n' +
           std::string(record::FieldText(record.Year)) + '\n' + title;
}

}  // namespace

ReferenceIndex ReferenceIndex::Of(const record::RecordSource& source) {
    ReferenceIndex index;
    record::ForEachIdentifiedBlock(
        source, 0, source.RecordCount(),
        [&index](long begin, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) index.Add(begin + i, records[i], ids[i]);
        });
    return index;
}

void ReferenceIndex::Add(long n, const record::ReferenceRecord& record, const record::Identifiers& ids) {
    // The first of several that repeat one another is the one a newcomer is matched with.
    std::string doi = ids.Doi.empty() ? std::string() : NormalisedDoi(ids.Doi);
    if (!doi.empty()) dois_.emplace(doi, n);
    if (!ids.Pmid.empty()) pmids_.emplace(ids.Pmid, n);
    if (std::string key = AuthorYearTitle(record); !key.empty())
        titles_.emplace(std::move(key), Titled{n, doi});
    if (!ids.Key.empty()) TakeKey(ids.Key);
}

std::optional<Duplicate> ReferenceIndex::Find(const record::ReferenceRecord& record,
                                              const record::Identifiers& ids) const {
    std::string doi = ids.Doi.empty() ? std::string() : NormalisedDoi(ids.Doi);
    if (!doi.empty())
        if (auto found = dois_.find(doi); found != dois_.end())
            return Duplicate{found->second, DuplicateRule::Doi};
    if (!ids.Pmid.empty())
        if (auto found = pmids_.find(ids.Pmid); found != pmids_.end())
            return Duplicate{found->second, DuplicateRule::Pmid};
    if (std::string key = AuthorYearTitle(record); !key.empty())
        if (auto found = titles_.find(key); found != titles_.end()) {
            const Titled& titled = found->second;
            // Two that carry different DOIs are two papers of one title (a reply, a part 2).
            if (doi.empty() || titled.doi.empty())
                return Duplicate{titled.record, DuplicateRule::AuthorYearTitle};
        }
    return std::nullopt;
}

bool ReferenceIndex::HoldsKey(std::string_view key) const { return keys_.contains(Lowered(key)); }

std::string ReferenceIndex::FreeKey(const std::string& base) const {
    if (!HoldsKey(base)) return base;
    for (long n = 0;; ++n)
        if (std::string key = base + Letters(n); !HoldsKey(key)) return key;
}

void ReferenceIndex::TakeKey(std::string_view key) { keys_.insert(Lowered(key)); }

std::vector<DuplicatePair> DuplicatePairs(const record::RecordSource& source) {
    std::vector<DuplicatePair> pairs;
    ReferenceIndex index;
    record::ForEachIdentifiedBlock(
        source, 0, source.RecordCount(),
        [&](long begin, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) {
                if (auto duplicate = index.Find(records[i], ids[i]))
                    pairs.push_back({duplicate->record, begin + i, duplicate->rule});
                index.Add(begin + i, records[i], ids[i]);
            }
        });
    return pairs;
}

std::optional<std::string> KeyRefusal(const record::RecordSource& source, long n, std::string_view key) {
    std::optional<std::string> refusal;
    std::string wanted = Lowered(key);
    record::ForEachIdentifiedBlock(
        source, 0, source.RecordCount(),
        [&](long begin, const record::ReferenceRecord*, const record::Identifiers* ids, long count) {
            for (long i = 0; i < count; ++i)
                if (begin + i != n && !ids[i].Key.empty() && Lowered(ids[i].Key) == wanted) {
                    refusal = "the key " + std::string(key) + " is record " + std::to_string(begin + i + 1) +
                              "'s: a key names one reference";
                    return false;
                }
            return true;
        });
    return refusal;
}

}  // namespace core
