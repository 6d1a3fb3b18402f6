#pragma once
// The verbs' CSL side: references and citations in a CSL style, and the list of styles.

#include <optional>
#include <ostream>
#include <string>

#include "csl/CslProcessor.h"
#include "record/RecordBlocks.h"

namespace cli {

// Every chosen record (or record `numberFrom1`) in the CSL style `style`, one line
// each, in the database's order.
void WriteCslReferences(std::ostream& out, const std::string& database, std::optional<long> numberFrom1,
                        const std::string& style);
void WriteCslCitations(std::ostream& out, const std::string& database, std::optional<long> numberFrom1,
                       const std::string& style, csl::CitationForm form);
// Every record of `source` in the CSL style `style`, formatted together in its order (a
// numbered style numbers them from 1), each with its identifiers.
std::vector<csl::Formatted> CslReferencesOf(const record::RecordSource& source, const std::string& style);
// Every installed or user's style whose title or id holds `search`: the id, a tab, the title.
void ListCslStyles(std::ostream& out, const std::optional<std::string>& search);

}  // namespace cli
