#pragma once
// What a search looks at in one reference: Authors, Title and Journal, then the
// Abstract when asked, joined with nothing between them. A search that ignores
// case sees both the expression and this text with a to z in upper case.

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

class SearchText {
public:
    // The four fields at their fullest, so that every record is searched whole.
    static constexpr std::size_t kCapacity = 350 + 511 + 255 + 3072;

    // Valid until the next Compose.
    std::string_view Compose(const core::ReferenceRecord& record, SearchOptions options);

private:
    char text_[kCapacity];
};

}  // namespace search
