#pragma once
// A record as the Citation Style Language sees it: one item of CSL's data model.
//
// The one place where a record becomes an item:
//   - Authors "Smith JM, Jones AB": pieces between commas, each the family name, a blank
//     and the initials run together; the initials are split, each with a period
//     ("Smith JM" gives family "Smith", given "J. M."). The family name may hold blanks
//     ("von Hippel E"): the initials are the last word, when it is capitals only.
//   - An author line beginning with "*" holds whole given names: the family name is the
//     first word, the rest the given names ("*Smith John" gives "Smith", "John").
//   - A name without initials is a body's name and is kept whole (a literal).
//   - Title gives title, Abstract abstract, Year the year of issue (a year that is not a
//     number is kept as written).
//   - A record without an editor is a journal article (`article-journal`): Journal is
//     the container title, with volume, issue and the pages as stored ("1234-9"; the
//     style writes the range its own way).
//   - A book (Editor not empty; a single blank is a book without editor) with a Journal
//     and a Title is a `chapter`: Journal is the book's title (the container title), with
//     the editors, publisher, City as the publisher's place and the pages. A book whose
//     Journal is empty, or repeats the Title (as a whole book is often typed), is a
//     `book` titled by its Title, with its editors, publisher and place.
//   - The identifiers kept beside the record give DOI, URL and PMID, which styles print
//     (APA ends a reference with its DOI).
// Records hold ANSI text; an item holds UTF-8, line breaks made blanks.
//
// In CSL-JSON a title keeps the article of a name's particle as typed: a style that
// capitalises titles leaves "de", "van" and "von" in lower case, and would make "crème de
// la crème" "Crème de La Crème". The article after one ("de la", "van der", "von dem", ...)
// goes out marked as not to be recased.

#include <string>
#include <vector>

#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"

namespace csl {

struct CslName {
    std::string family{};
    std::string given{};
    // A body's name, kept whole; family and given are then empty.
    std::string literal{};

    bool operator==(const CslName&) const = default;
};

struct CslItem {
    std::string id{};
    std::string type{};  // article-journal, chapter, book
    std::string title{};
    std::string containerTitle{};
    std::vector<CslName> authors{};
    std::vector<CslName> editors{};
    std::string volume{};
    std::string issue{};
    std::string page{};
    std::string year{};
    std::string publisher{};
    std::string publisherPlace{};
    std::string abstract{};
    std::string doi{};
    std::string url{};
    std::string pmid{};
    // What a style that labels its references writes for this one (citation-label);
    // empty: the processor makes one up.
    std::string citationLabel{};

    bool operator==(const CslItem&) const = default;
};

CslItem ItemFromRecord(const record::ReferenceRecord& record, std::string id,
                       const record::Identifiers& ids = {});
// The names of an author or editor line, in UTF-8.
std::vector<CslName> NamesFromLine(std::string_view ansiLine);

// The items as CSL-JSON, an array of objects; absent values are left out, titles marked
// as above.
std::string CslJson(const std::vector<CslItem>& items);

}  // namespace csl
