#pragma once
// Reference databases of the size and shape a long-used one reaches: MEDLINE-like
// authors, titles, journals and abstracts, every field filled, the same for the same seed.

#include <string>

namespace bench_data {

// A term that no generated record holds, in any letter case.
inline constexpr const char* kAbsentTerm = "zygomorphic";
// Seven terms, as many as a Find expression usually holds.
inline constexpr const char* kSevenTerms =
    "heart & failure | kidney & !cancer | (liver & lung) | zygomorphic";

void WriteSyntheticDatabase(const std::string& fileName, long records, unsigned seed = 1);

}  // namespace bench_data
