#include "record/Identifiers.h"

#include <algorithm>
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

// Each step of FNV-1a waits for the one before; the fields of several records hashed side
// by side, as far as the shortest goes, are chains the processor runs at once.
template <int Lanes>
void AddFields(std::uint64_t (&hash)[Lanes], const std::string_view (&fields)[Lanes]) {
    std::size_t shortest = fields[0].size();
    for (std::string_view field : fields) shortest = std::min(shortest, field.size());
    for (std::size_t k = 0; k < shortest; ++k)
        for (int l = 0; l < Lanes; ++l)
            hash[l] = (hash[l] ^ static_cast<unsigned char>(fields[l][k])) * kFnvPrime;
    for (int l = 0; l < Lanes; ++l) hash[l] = AddField(hash[l], fields[l].substr(shortest));
}

using Digits = char[16];

// The fingerprints of `Lanes` records: FNV-1a (64 bits) of each one's authors, year and
// title, as 16 hexadecimal digits, written where they go, so that a pass comparing one per
// record allocates nothing. A change to any of the three changes it.
template <int Lanes>
void WriteFingerprints(const ReferenceRecord* records, Digits* digits) {
    std::uint64_t hash[Lanes];
    std::fill(std::begin(hash), std::end(hash), kFnvOffset);
    auto add = [&](auto field) {
        std::string_view fields[Lanes];
        for (int l = 0; l < Lanes; ++l) fields[l] = FieldText(records[l].*field);
        AddFields(hash, fields);
    };
    add(&ReferenceRecord::Authors);
    add(&ReferenceRecord::Year);
    add(&ReferenceRecord::Title);
    for (int l = 0; l < Lanes; ++l)
        for (int i = 15; i >= 0; --i, hash[l] >>= 4) digits[l][i] = "0123456789abcdef"[hash[l] & 15];
}

bool EntryEmpty(const IdentifierRecord& entry) {
    for (char c : entry.Fingerprint)
        if (c != '\0') return false;
    return true;
}

// What `entry` holds into `ids` when `digits` (its record's fingerprint, unless the entry is
// empty) match; true when they do not.
bool TakeEntry(const IdentifierRecord& entry, const Digits& digits, Identifiers& ids) {
    bool empty = EntryEmpty(entry);
    bool stale = !empty && std::memcmp(digits, entry.Fingerprint, sizeof digits) != 0;
    bool held = !empty && !stale;
    // Assigned into the strings `ids` already has, whose room a pass reuses block after block.
    ids.Doi.assign(held ? FieldText(entry.Doi) : std::string_view());
    ids.Pmid.assign(held ? FieldText(entry.Pmid) : std::string_view());
    ids.Url.assign(held ? FieldText(entry.Url) : std::string_view());
    ids.Key.assign(held ? FieldText(entry.Key) : std::string_view());
    return stale;
}

constexpr int kLanes = 4;

}  // namespace

IdentifierRecord MakeIdentifierRecord(const Identifiers& ids, const ReferenceRecord& record) {
    IdentifierRecord entry{};
    if (ids.Empty()) return entry;
    WriteFingerprints<1>(&record, &entry.Fingerprint);
    SetField(entry.Doi, ids.Doi);
    SetField(entry.Pmid, ids.Pmid);
    SetField(entry.Url, ids.Url);
    SetField(entry.Key, ids.Key);
    return entry;
}

long ReadIdentifierBlock(const IdentifierRecord* entries, const ReferenceRecord* records, long count,
                         Identifiers* ids) {
    long stale = 0;
    Digits digits[kLanes];
    for (long i = 0; i < count;) {
        // A group of empty entries (most of a sparse file) needs no fingerprints.
        bool lanes = count - i >= kLanes && !std::all_of(entries + i, entries + i + kLanes,
                                                         [](const auto& e) { return EntryEmpty(e); });
        if (lanes) {
            WriteFingerprints<kLanes>(records + i, digits);
        } else if (!EntryEmpty(entries[i])) {
            WriteFingerprints<1>(records + i, digits);
        }
        for (int l = 0; l < (lanes ? kLanes : 1); ++l, ++i) stale += TakeEntry(entries[i], digits[l], ids[i]);
    }
    return stale;
}

}  // namespace record
