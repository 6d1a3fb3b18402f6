#pragma once
// What the writers of the formats share: a database written as a format's text, in
// UTF-8, for other reference managers (every record in order, each readable again by
// this program's own import of the format), and the parts of a record both RIS and
// BibTeX write alike.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/RecordBlocks.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace formats {

// Where a writer puts its text: piece after piece, in order.
using TextPieces = std::function<void(std::string_view piece)>;
// A format's writer: the text of every record of `records`, in their order, read a block
// at a time and handed on as it is made, so that a database of any size is written in
// the same memory.
using Writer = void (*)(const record::RecordSource& records, const TextPieces& write);
// The writer of a format that names references by names that must not change from one
// export to the next: it stores those it makes with the references of the open database.
using KeepingWriter = void (*)(record::ReferenceDatabase& database, const TextPieces& write);

// What `make` hands on, passed to `write` in pieces of about a megabyte.
void WriteInLargePieces(const std::function<void(const TextPieces& write)>& make, const TextPieces& write);
// The export of every record in one text.
std::string ExportText(const record::RecordSource& records, Writer writer);

enum class ReferenceKind { Article, Book, Chapter };
// A book names its book title in Journal only when it is a chapter of it.
ReferenceKind KindOf(const record::ReferenceRecord& record);

// Appends the UTF-8 form of `ansi` to `out`, its line breaks blanks: neither format keeps them.
void AppendUtf8Line(std::string& out, std::string_view ansi);

// The names of an Authors or Editor field, without the marker of a book without editors.
std::vector<std::string_view> Names(std::string_view names);

struct PersonName {
    std::string_view surname;
    std::string_view initials;
};
// "Smith JM": the last word is the initials when it holds capitals only.
PersonName SplitName(std::string_view name);
// The base of a reference's citation key: its first author's surname in plain letters
// (accents dropped, Müller gives Muller; "anon" without authors), then its year: Smith1990.
std::string CitationKeyBase(const record::ReferenceRecord& record);
// "JM" gives "J. M.".
std::string DottedInitials(std::string_view initials);

struct Pages {
    std::string first;
    std::string last;
};
// "1234-9" is 1234 to 1239, as journals abbreviate a range; other programs read the last
// page as written, so it is written in full.
Pages SplitPages(std::string_view pages);

}  // namespace formats
