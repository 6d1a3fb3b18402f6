#pragma once
// Properties the targets check of what the code under test gives back; a broken one
// aborts, which libFuzzer reports as a finding with the input that broke it.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "record/ReferenceRecord.h"

namespace fuzzing {

// Every field ends inside its width.
void CheckFieldsEnd(const record::ReferenceRecord& record);

// `text` is well-formed UTF-8.
void CheckUtf8(std::string_view text);

inline void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzzing
