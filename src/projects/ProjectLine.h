#pragma once
// The one-line form of a project reference in the project window's list.

#include <string>

#include "record/ReferenceRecord.h"

namespace projects {

// The title and the journal are cut so that the line stays within this many characters.
inline constexpr std::size_t kProjectLineLimit = 116;

// "k+1. First...Last (Year)  Title...Journal" for project record k (from 0).
std::string ProjectLine(long k, const record::ReferenceRecord& record);

}  // namespace projects
