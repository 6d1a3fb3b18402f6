#pragma once
// What a search looks at in one reference: Authors, Title and Journal, then the
// Abstract when asked, then the identifiers it has (DOI, PMID, URL, key: a DOI or a
// PubMed number is found as it is typed, as ordinary text), each on its own, so that a term is found inside
// one field only ("Smith J" and "A study" do not hold "JA"). A search that ignores case sees the expression
// and these fields with a to z in upper case; the fields are read where they lie, not copied.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"

namespace search {

struct SearchOptions {
    bool CaseSensitive = false;
    bool SearchAbstract = false;
};

// a to z become A to Z; every other byte, accented letters included, stays.
std::string UpperCaseLetters(std::string_view text);

// Stands between the fields of the search text. No term holds one: a search turns
// the line breaks of its expression (a pasted one may have some) into blanks.
inline constexpr char kFieldSeparator = '\n';

class SearchText {
public:
    // The fields in place in the record, each up to its capacity (a damaged record
    // without a NUL is searched no further). Valid until the next Fields and while
    // the record lives.
    std::span<const std::string_view> Fields(const record::ReferenceRecord& record, SearchOptions options,
                                             const record::Identifiers& ids = {});

private:
    std::array<std::string_view, 8> fields_;
};

}  // namespace search
