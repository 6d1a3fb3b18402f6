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

bool EntryEmpty(const IdentifierRecord& entry) {
    for (char c : entry.Fingerprint)
        if (c != '\0') return false;
    return true;
}

}  // namespace

std::string Fingerprint(const ReferenceRecord& record) {
    std::uint64_t hash = kFnvOffset;
    hash = AddField(hash, FieldText(record.Authors));
    hash = AddField(hash, FieldText(record.Year));
    hash = AddField(hash, FieldText(record.Title));
    std::string digits(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        digits[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 15];
    return digits;
}

IdentifierRecord MakeIdentifierRecord(const Identifiers& ids, const ReferenceRecord& record) {
    IdentifierRecord entry{};
    if (ids.Empty()) return entry;
    std::string print = Fingerprint(record);
    std::memcpy(entry.Fingerprint, print.data(), sizeof entry.Fingerprint);
    SetField(entry.Doi, ids.Doi);
    SetField(entry.Pmid, ids.Pmid);
    SetField(entry.Url, ids.Url);
    SetField(entry.Key, ids.Key);
    return entry;
}

Identifiers IdentifiersOf(const IdentifierRecord& entry, const ReferenceRecord& record, bool* stale) {
    if (stale) *stale = false;
    if (EntryEmpty(entry)) return {};
    if (std::string_view(entry.Fingerprint, sizeof entry.Fingerprint) != Fingerprint(record)) {
        if (stale) *stale = true;
        return {};
    }
    return {std::string(FieldText(entry.Doi)), std::string(FieldText(entry.Pmid)),
            std::string(FieldText(entry.Url)), std::string(FieldText(entry.Key))};
}

}  // namespace record
