#include "RecordChecks.h"

#include <cstdlib>

namespace fuzzing {

namespace {

template <std::size_t N>
void CheckFieldEnds(const char (&field)[N]) {
    Require(std::memchr(field, '\0', N) != nullptr);
}

// The length of the UTF-8 sequence that starts with `lead`, 0 when no sequence does.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

void CheckFieldsEnd(const record::ReferenceRecord& r) {
    CheckFieldEnds(r.Authors);
    CheckFieldEnds(r.Title);
    CheckFieldEnds(r.Journal);
    CheckFieldEnds(r.Year);
    CheckFieldEnds(r.JournalCopy);
    CheckFieldEnds(r.Volume);
    CheckFieldEnds(r.Issue);
    CheckFieldEnds(r.Pages);
    CheckFieldEnds(r.Editor);
    CheckFieldEnds(r.Publisher);
    CheckFieldEnds(r.City);
    CheckFieldEnds(r.Abstract);
}

void CheckUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        Require(length > 0 && i + length <= text.size());
        for (std::size_t k = 1; k < length; ++k)
            Require((static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80);
        if (length == 3) {
            // No overlong forms and no surrogates.
            auto second = static_cast<unsigned char>(text[i + 1]);
            Require(!(text[i] == '\xE0' && second < 0xA0) && !(text[i] == '\xED' && second >= 0xA0));
        }
        if (length == 4) {
            auto second = static_cast<unsigned char>(text[i + 1]);
            Require(!(text[i] == '\xF0' && second < 0x90) && !(text[i] == '\xF4' && second >= 0x90));
        }
        i += length;
    }
}

}  // namespace fuzzing
