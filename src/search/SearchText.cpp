/*
 * Lists, as views into a record and its identifiers, the texts a search examines, and upper-cases
 * plain letters for a search that ignores case.
 */
#include "search/SearchText.h"

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace search {
std::string UpperCaseLetters(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = record::UpperAsciiLetter(c);
    return upper;
}

std::span<const std::string_view> SearchText::Fields(const record::ReferenceRecord& record,
                                                     SearchOptions options, const record::Identifiers& ids) {
    std::size_t n = 0;
    fields_[n++] = record::FieldText(record.Authors);
    fields_[n++] = record::FieldText(record.Title);
    fields_[n++] = record::FieldText(record.Journal);
    if (options.SearchAbstract) fields_[n++] = record::FieldText(record.Abstract);
    // Three record fields, the Abstract and four identifiers fill at most the eight places of
    // `fields_`. These views point into `ids`, so it must outlive their use.
    for (const std::string* id : {&ids.Doi, &ids.Pmid, &ids.Url, &ids.Key})
        if (!id->empty()) fields_[n++] = *id;
    return std::span<const std::string_view>(fields_).first(n);
}

}  // namespace search
