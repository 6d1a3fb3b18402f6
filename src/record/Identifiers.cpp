#include "record/Identifiers.h"

#include <cstdint>
#include <cstring>

namespace record {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t AddField(std::uint64_t hash, std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    // Each field ends with a NUL, which no field holds: "ab" + "c" and "a" + "bc" differ.
    return hash * kFnvPrime;
}

using Digits = char[16];

// The fingerprint of a record: FNV-1a (64 bits) of its authors, year and title, as 16
// hexadecimal digits, written where they go, so that a pass comparing one per record
// allocates nothing. A change to any of the three changes it.
void WriteFingerprint(const ReferenceRecord& record, Digits& digits) {
    std::uint64_t hash = kFnvOffset;
    hash = AddField(hash, FieldText(record.Authors));
    hash = AddField(hash, FieldText(record.Year));
    hash = AddField(hash, FieldText(record.Title));
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = "0123456789abcdef"[hash & 15];
}

bool EntryEmpty(const IdentifierRecord& entry) {
    for (char c : entry.Fingerprint)
        if (c != '\0') return false;
    return true;
}

}  // namespace

IdentifierRecord MakeIdentifierRecord(const Identifiers& ids, const ReferenceRecord& record) {
    IdentifierRecord entry{};
    if (ids.Empty()) return entry;
    WriteFingerprint(record, entry.Fingerprint);
    SetField(entry.Doi, ids.Doi);
    SetField(entry.Pmid, ids.Pmid);
    SetField(entry.Url, ids.Url);
    SetField(entry.Key, ids.Key);
    return entry;
}

bool ReadIdentifiersOf(const IdentifierRecord& entry, const ReferenceRecord& record, Identifiers& ids) {
    bool empty = EntryEmpty(entry);
    bool stale = false;
    if (!empty) {
        Digits digits;
        WriteFingerprint(record, digits);
        stale = std::memcmp(digits, entry.Fingerprint, sizeof digits) != 0;
    }
    bool held = !empty && !stale;
    // Assigned into the strings `ids` already has, whose room a pass reuses block after block.
    ids.Doi.assign(held ? FieldText(entry.Doi) : std::string_view());
    ids.Pmid.assign(held ? FieldText(entry.Pmid) : std::string_view());
    ids.Url.assign(held ? FieldText(entry.Url) : std::string_view());
    ids.Key.assign(held ? FieldText(entry.Key) : std::string_view());
    return stale;
}

}  // namespace record
