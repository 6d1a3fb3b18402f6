#pragma once
// What a search looks at in one reference: Authors, Title and Journal, then the
// Abstract when asked, each after a line break, so that a term is found inside one
// field only ("Smith J" and "A study" do not hold "JA"). A search that ignores case
// sees both the expression and this text with a to z in upper case.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ReferenceRecord.h"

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
    // The four fields at their fullest and the separators between them, so that
    // every record is searched whole.
    static constexpr std::size_t kCapacity = core::kCapacity<&core::ReferenceRecord::Authors> +
                                             core::kCapacity<&core::ReferenceRecord::Title> +
                                             core::kCapacity<&core::ReferenceRecord::Journal> +
                                             core::kCapacity<&core::ReferenceRecord::Abstract> + 3;

    // Valid until the next Compose.
    std::string_view Compose(const core::ReferenceRecord& record, SearchOptions options);

private:
    char text_[kCapacity];
};

}  // namespace search
