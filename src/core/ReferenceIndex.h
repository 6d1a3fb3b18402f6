#pragma once
// What tells one reference from another across a database: the DOIs, PubMed numbers and
// first author, year and title that find a reference already there (a duplicate), and the
// citation keys a new key must not repeat.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "record/Identifiers.h"
#include "record/RecordBlocks.h"
#include "record/ReferenceRecord.h"

namespace core {

// Why two references are taken for the same one, in the order they are looked at.
enum class DuplicateRule { Doi, Pmid, AuthorYearTitle };
// "same DOI", "same PMID", "same first author, year and title".
const char* DuplicateRuleText(DuplicateRule rule);

struct Duplicate {
    long record;  // the reference it matches
    DuplicateRule rule;
};

// The title as compared: its letters and digits only, without accents, in small letters
// ("The Cell-Cycle." and "the cell cycle" are the same).
std::string NormalisedTitle(std::string_view title);
// The first author's surname as compared: the first word of the first name, so written.
std::string NormalisedFirstAuthor(std::string_view authors);

class ReferenceIndex {
public:
    // Every record of `source` with its identifiers.
    static ReferenceIndex Of(const record::RecordSource& source);

    void Add(long n, const record::ReferenceRecord& record, const record::Identifiers& ids);
    // The reference already added that this one repeats: by DOI or PMID when it has one of
    // them, else by its first author, year and title (a reference without a title matches
    // none, and two that carry different DOIs are two).
    std::optional<Duplicate> Find(const record::ReferenceRecord& record,
                                  const record::Identifiers& ids) const;

    // Keys are compared without case, as two keys that differ only in case confuse BibTeX.
    bool HoldsKey(std::string_view key) const;
    // A key made from `base` that no reference holds: `base` itself when it is free, else
    // `base` with the first of a, b, ..., z, aa, ab, ... that is. Not yet taken.
    std::string FreeKey(const std::string& base) const;
    // Takes the key for a reference (added with Add or about to be).
    void TakeKey(std::string_view key);

private:
    struct Titled {
        long record;
        std::string doi;
    };
    std::unordered_map<std::string, long> dois_, pmids_;
    std::unordered_map<std::string, Titled> titles_;
    std::unordered_set<std::string> keys_;
};

// Two references of one source that are one: `first` before `second`.
struct DuplicatePair {
    long first;
    long second;
    DuplicateRule rule;
};
// Every reference that repeats one before it, paired with the first it repeats, in order.
std::vector<DuplicatePair> DuplicatePairs(const record::RecordSource& source);

// Why `key` may not be record n's citation key: another record of `source` holds it
// ("the key Smith1990 is record 3's"); nothing when it may.
std::optional<std::string> KeyRefusal(const record::RecordSource& source, long n, std::string_view key);

// The DOI as stored: without the blanks around it nor "https://doi.org/" or "doi:" before it.
std::string PlainDoi(std::string_view doi);
// A PubMed number: digits only, blanks around them dropped; empty for any other text.
std::string PlainPmid(std::string_view pmid);
// The DOI as compared: PlainDoi in small letters (DOIs do not differ by case).
std::string NormalisedDoi(std::string_view doi);

}  // namespace core
