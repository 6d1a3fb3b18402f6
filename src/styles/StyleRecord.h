#pragma once
// One journal style as stored in the style file: 139 bytes, thirteen fields, no
// header and no gaps. Numbers are 16-bit signed, least significant byte first.
// The layout is the file format.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace styles {

// The numbers are stored as the machine's own int16 fields, which is the file's byte
// order only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the style file stores numbers little-endian");

struct StyleRecord {
    char StyleName[41];
    std::int16_t FirstAuthorForm;
    // Sign: negative joins the last author with " & " rather than " and ".
    std::int16_t MiddleAuthorForm;
    // Sign: negative puts a joiner before the last author.
    std::int16_t LastAuthorForm;
    std::int16_t EtAlAfter;
    std::int16_t EtAlIfMoreThan;
    char EtAlText[11];
    // Sign: negative puts a period after every word of the journal name.
    std::int16_t JournalForm;
    std::int16_t YearForm;
    std::int16_t PagesForm;
    char Descriptor[31];
    char BookDescriptor[31];
    char InTextStyle[9];
} __attribute__((packed));

inline constexpr std::size_t kStyleRecordSize = 139;

static_assert(sizeof(StyleRecord) == kStyleRecordSize);
static_assert(offsetof(StyleRecord, StyleName) == 0);
static_assert(offsetof(StyleRecord, FirstAuthorForm) == 41);
static_assert(offsetof(StyleRecord, MiddleAuthorForm) == 43);
static_assert(offsetof(StyleRecord, LastAuthorForm) == 45);
static_assert(offsetof(StyleRecord, EtAlAfter) == 47);
static_assert(offsetof(StyleRecord, EtAlIfMoreThan) == 49);
static_assert(offsetof(StyleRecord, EtAlText) == 51);
static_assert(offsetof(StyleRecord, JournalForm) == 62);
static_assert(offsetof(StyleRecord, YearForm) == 64);
static_assert(offsetof(StyleRecord, PagesForm) == 66);
static_assert(offsetof(StyleRecord, Descriptor) == 68);
static_assert(offsetof(StyleRecord, BookDescriptor) == 99);
static_assert(offsetof(StyleRecord, InTextStyle) == 130);

// Values of CurrentStyle besides style numbers.
inline constexpr int kNoStyle = -1;
inline constexpr int kNewStyle = 999;  // the "NEW STYLE" entry of the style box
// Style numbers stay below the "NEW STYLE" marker.
inline constexpr int kMaxStyles = 999;
// The style box's entries of CSL styles, after the style records, are numbered from here.
inline constexpr int kCslStyleBase = 1000;

inline constexpr const char* kDefaultDescriptor = "A.T J Y;V:P";
inline constexpr const char* kDefaultEtAlText = "et. al.";
inline constexpr const char* kDefaultInTextStyle = "Ae,Y";

// What a style holds before the user has chosen anything: every author in form 1,
// et al after 3 of more than 3 authors as "et. al.", abbreviated journal names
// without periods, the plain year, the full page range, the default patterns.
StyleRecord NewStyleRecord();

}  // namespace styles
