#pragma once
// The CSL formatter: references and in-text citations in a CSL style. Which processor
// does the work is this header's secret; one made by MakeProcessor formats a whole
// batch in one go, so that a command starts a processor once, not once a reference.

#include <memory>
#include <string>
#include <vector>

#include "csl/CslItem.h"
#include "csl/CslStyles.h"

namespace csl {

// One reference or citation, UTF-8: as plain text, and as HTML with the style's
// italics and bold (<i>, <b>, ... as the processor writes them; no block elements).
struct Formatted {
    std::string text;
    std::string html;
};

enum class CitationForm {
    Parenthetical,  // "(Smith et al., 1990)", "[1]"
    Narrative,      // "Smith et al. (1990)"
};

class Processor {
public:
    virtual ~Processor() = default;
    // Each item's reference, in the items' order whatever order the style sorts in,
    // numbered by position where the style numbers: the first item is number
    // `firstNumber` (a record alone keeps the number of its place in the database);
    // names and years that two items share are told apart as the style tells them apart.
    virtual std::vector<Formatted> References(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                              long firstNumber) = 0;
    // Each item's citation, as cited one after the other, numbered as References numbers.
    virtual std::vector<Formatted> Citations(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                             CitationForm form, long firstNumber) = 0;
};

// Its calls throw CslError when the processor is not installed or fails (a broken
// style), with the processor's reason.
std::unique_ptr<Processor> MakeProcessor();

// Where the processor comes from, for messages.
inline constexpr const char* kProcessorPackage = "pandoc";

}  // namespace csl
