// Any style record with any record: the formatter and the in-text patterns never read
// past a field of either (neither need hold a NUL), give the same text every time,
// never write a NUL into it, and keep a citation within its limit.
//
// Input: the 139 bytes of the style, then the 4442 bytes of the record (what is missing
// of either is NUL).

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "RecordChecks.h"
#include "record/FixedText.h"
#include "styles/InTextCitation.h"
#include "styles/ReferenceFormatter.h"

using fuzzing::Require;

namespace {

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    std::size_t taken = std::min(size, sizeof value);
    std::memcpy(&value, data, taken);
    data += taken;
    size -= taken;
    return value;
}

void CheckText(const std::string& text) { Require(text.find('\0') == std::string::npos); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto style = Take<styles::StyleRecord>(data, size);
    const auto record = Take<record::ReferenceRecord>(data, size);

    std::string reference = styles::FormatReference(record, style);
    CheckText(reference);
    Require(styles::FormatReference(record, style) == reference);

    for (styles::InTextModes mode :
         {styles::kBareCitation, styles::kParenthesisedCitation, styles::kYearInParentheses}) {
        std::optional<std::string> citation = styles::FormatInTextCitation(record, style, mode);
        Require(styles::FormatInTextCitation(record, style, mode) == citation);
        if (!citation) continue;
        CheckText(*citation);
        Require(citation->size() <= styles::kCitationLimit);
    }

    for (bool periods : {false, true})
        CheckText(styles::JournalName(record::FieldText(record.Journal), periods));

    return 0;
}
