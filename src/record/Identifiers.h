#pragma once
// What names a reference outside the program: its DOI, its PubMed number, its address on
// the web and the citation key a LaTeX author cites it by. The 4442-byte record has no room
// for them, so a database keeps them in a companion file beside it (NAME.rdx-ids): entry n
// belongs to record n, and carries a fingerprint of that record's authors, year and title,
// so that an entry the database no longer matches (changed by a program that does not know
// the companion) is dropped instead of being given to another reference.

#include <cstddef>
#include <string>
#include <string_view>

#include "record/FixedText.h"
#include "record/ReferenceRecord.h"

namespace record {

// ANSI text, as every field of the program.
struct Identifiers {
    std::string Doi{};
    std::string Pmid{};
    std::string Url{};
    std::string Key{};

    bool Empty() const { return Doi.empty() && Pmid.empty() && Url.empty() && Key.empty(); }
    friend bool operator==(const Identifiers&, const Identifiers&) = default;
};

// One entry of the companion file: 1024 bytes, NUL-terminated ANSI fields. An entry whose
// fingerprint is all NUL holds nothing.
struct IdentifierRecord {
    char Fingerprint[16];  // 16 hexadecimal digits, no NUL
    char Doi[256];
    char Pmid[16];
    char Url[656];
    char Key[80];
};

inline constexpr std::size_t kIdentifierRecordSize = 1024;
static_assert(sizeof(IdentifierRecord) == kIdentifierRecordSize);
static_assert(offsetof(IdentifierRecord, Doi) == 16);
static_assert(offsetof(IdentifierRecord, Pmid) == 272);
static_assert(offsetof(IdentifierRecord, Url) == 288);
static_assert(offsetof(IdentifierRecord, Key) == 944);

// The companion file of the database `databaseName`.
inline std::string CompanionOf(const std::string& databaseName) { return databaseName + "-ids"; }

// The entry for `ids` on `record`; an empty entry (all NUL) when there are none.
IdentifierRecord MakeIdentifierRecord(const Identifiers& ids, const ReferenceRecord& record);
// What `entries` hold for `records`, `count` of each, into `ids` (reusing the room their
// strings have): nothing for an entry that is empty or was made for another record (its
// fingerprint differs). Returns how many were the second.
long ReadIdentifierBlock(const IdentifierRecord* entries, const ReferenceRecord* records, long count,
                         Identifiers* ids);

// The longest text each identifier keeps (a longer one is refused where it is typed).
inline constexpr std::size_t kDoiCapacity = kCapacity<&IdentifierRecord::Doi>;
inline constexpr std::size_t kPmidCapacity = kCapacity<&IdentifierRecord::Pmid>;
inline constexpr std::size_t kUrlCapacity = kCapacity<&IdentifierRecord::Url>;
inline constexpr std::size_t kKeyCapacity = kCapacity<&IdentifierRecord::Key>;

}  // namespace record
