/*
 * Turns reference records into the CSL-JSON that citation processors read. ItemFromRecord converts
 * the record's ANSI fields to one-line UTF-8, splits the name lines into family and given names
 * and chooses the item type. CslJson then writes the items as one array, leaving out empty fields
 * and marking up titles on the way. The JSON is appended to a single string shared by nested
 * JsonObject values, so an inner object must end before its outer one goes on.
 */
#include "csl/CslItem.h"

#include <cstdio>
#include <string_view>

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace csl {
namespace {

using record::FieldText;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// UTF-8 on one line: a style writes a reference as one paragraph.
std::string ItemText(std::string_view ansi) {
    std::string text;
    for (char c : record::AnsiToUtf8(ansi)) {
        // The CR has already become a blank, so "a\r\nb" comes out as "a b". An LF after any other
        // blank is dropped as well, while a lone LF becomes a blank.
        if (c == '\n' && !text.empty() && text.back() == ' ') continue;  // the LF of CR LF
        text += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    }
    return std::string(Trimmed(text));
}

// Plain A to Z only: an accented capital or a hyphen makes the word something other than initials,
// and InitialsName then keeps the name whole.
bool CapitalsOnly(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// "JA" becomes "J. A.".
std::string DottedInitials(std::string_view initials) {
    std::string given;
    for (char c : initials) {
        if (!given.empty()) given += ' ';
        given += c;
        given += '.';
    }
    return given;
}

// Splits at the last blank, so "van der Berg JA" gives family "van der Berg" and given "J. A.". A
// name whose last word is not all capitals, such as "World Health Organization", stays one literal
// name.
CslName InitialsName(std::string_view name) {
    std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos || !CapitalsOnly(name.substr(blank + 1)))
        return {.literal = ItemText(name)};
    return {.family = ItemText(name.substr(0, blank)), .given = DottedInitials(name.substr(blank + 1))};
}

// Splits at the first blank, as the family name comes first: "Smith John A" gives "Smith" and
// "John A". A single word is kept as a literal name.
CslName FullName(std::string_view name) {
    std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos) return {.literal = ItemText(name)};
    return {.family = ItemText(name.substr(0, blank)), .given = ItemText(name.substr(blank + 1))};
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for
        // control characters below; as unsigned they are 0x80 or more and are copied unchanged.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// The articles that follow a particle the processors keep in lower case, which they
// would capitalise.
bool ParticleArticle(std::string_view particle, std::string_view word) {
    static constexpr struct {
        std::string_view particle;
        std::string_view articles[5];
    } kArticles[] = {
        {"de", {"la", "las", "los", "le", "les"}},
        {"van", {"der", "den", "de"}},
        {"von", {"der", "den", "dem"}},
    };
    // Shorter rows of the table are filled up with empty texts. The test for an empty article
    // keeps the empty word between two blanks, as in "van  der", from matching one of them. Case
    // counts, so "Van der" is not marked.
    for (const auto& entry : kArticles)
        if (entry.particle == particle)
            for (std::string_view article : entry.articles)
                if (!article.empty() && article == word) return true;
    return false;
}

// A title in CSL-JSON's rich text: the articles of particles marked "nocase".
std::string TitleMarkup(std::string_view title) {
    // Goes word by word and keeps each blank: in "van der Waals forces" only "der" is wrapped,
    // because the word before it is "van".
    std::string out;
    std::string_view previous;
    while (!title.empty()) {
        std::size_t end = title.find(' ');
        std::string_view word = title.substr(0, end);
        if (ParticleArticle(previous, word))
            out.append("<span class=\"nocase\">").append(word).append("</span>");
        else
            out += word;
        // Needed before the last step: npos + 1 wraps round to 0, so nothing would be removed and
        // the loop would not end.
        if (end == std::string_view::npos) break;
        out += ' ';
        previous = word;
        title.remove_prefix(end + 1);
    }
    return out;
}

// Writes one JSON object by scope: the constructor opens the brace and the destructor closes it.
// Members are appended straight to the caller's string, which must outlive the object.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonObject() { out_ += '}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    void Text(std::string_view key, std::string_view value) {
        if (value.empty()) return;
        Key(key);
        AppendJsonString(out_, value);
    }
    void Names(std::string_view key, const std::vector<CslName>& names) {
        if (names.empty()) return;
        Key(key);
        out_ += '[';
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (n > 0) out_ += ',';
            // Closes at the end of each pass, before the next comma or the closing bracket is
            // written.
            JsonObject name(out_);
            name.Text("family", names[n].family);
            name.Text("given", names[n].given);
            name.Text("literal", names[n].literal);
        }
        out_ += ']';
    }
    // "1990" is written as the date part 1990 and "0990" as 990, while "in press" or "1990a" goes
    // out as a literal date.
    void Year(std::string_view year) {
        if (year.empty()) return;
        Key("issued");
        bool number = year.find_first_not_of("0123456789") == std::string_view::npos;
        // As a number (without the leading zeros JSON forbids) when it is one.
        if (number) {
            out_ += "{\"date-parts\":[[" + std::to_string(std::stol(std::string(year))) + "]]}";
            return;
        }
        out_ += "{\"literal\":";
        AppendJsonString(out_, year);
        out_ += '}';
    }

private:
    void Key(std::string_view key) {
        // A brace at the end of the text means the object was just opened, so its first member
        // takes no comma. A finished value ends in a quote or a closing bracket or brace, never in
        // an opening one.
        if (out_.back() != '{') out_ += ',';
        AppendJsonString(out_, key);
        out_ += ':';
    }
    std::string& out_;
};

}  // namespace

// A star at the start says that the whole line holds full names; otherwise each name ends in
// initials. "Smith JA, Jones B" gives two names, and empty pieces between commas are dropped.
std::vector<CslName> NamesFromLine(std::string_view ansiLine) {
    std::string_view line = Trimmed(ansiLine);
    bool fullNames = !line.empty() && line.front() == '*';
    if (fullNames) line.remove_prefix(1);
    std::vector<CslName> names;
    while (!line.empty()) {
        std::size_t comma = line.find(',');
        std::string_view piece = Trimmed(line.substr(0, comma));
        if (!piece.empty()) names.push_back(fullNames ? FullName(piece) : InitialsName(piece));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return names;
}

CslItem ItemFromRecord(const record::ReferenceRecord& record, std::string id,
                       const record::Identifiers& ids) {
    CslItem item;
    item.id = std::move(id);
    item.doi = ItemText(ids.Doi);
    item.url = ItemText(ids.Url);
    item.pmid = ItemText(ids.Pmid);
    item.title = ItemText(FieldText(record.Title));
    item.authors = NamesFromLine(FieldText(record.Authors));
    item.year = ItemText(FieldText(record.Year));
    item.page = ItemText(FieldText(record.Pages));
    item.abstract = ItemText(FieldText(record.Abstract));
    std::string journal = ItemText(FieldText(record.Journal));
    // An article is complete here; the editor, publisher and city fields are read for books only.
    if (!record::IsBookReference(record)) {
        item.type = "article-journal";
        item.containerTitle = journal;
        item.volume = ItemText(FieldText(record.Volume));
        item.issue = ItemText(FieldText(record.Issue));
        return item;
    }
    if (record::NamesEditor(record)) item.editors = NamesFromLine(FieldText(record.Editor));
    item.publisher = ItemText(FieldText(record.Publisher));
    item.publisherPlace = ItemText(FieldText(record.City));
    // For a book the journal field holds the book's title. Title "Enzymes" in journal
    // "Biochemistry" is a chapter of that book; when the two are equal or one is empty, the item
    // is the book itself, named by whichever text there is.
    bool chapter = !journal.empty() && !item.title.empty() && journal != item.title;
    item.type = chapter ? "chapter" : "book";
    if (chapter)
        item.containerTitle = journal;
    else if (item.title.empty())
        item.title = journal;
    return item;
}

std::string CslJson(const std::vector<CslItem>& items) {
    std::string out = "[";
    for (const CslItem& item : items) {
        // More than the opening bracket means an item was written before this one. Its object
        // closed at the end of the previous pass, so the comma falls between the two.
        if (out.size() > 1) out += ",\n";
        JsonObject o(out);
        o.Text("id", item.id);
        o.Text("type", item.type);
        o.Text("title", TitleMarkup(item.title));
        o.Text("container-title", TitleMarkup(item.containerTitle));
        o.Names("author", item.authors);
        o.Names("editor", item.editors);
        o.Text("volume", item.volume);
        o.Text("issue", item.issue);
        o.Text("page", item.page);
        o.Year(item.year);
        o.Text("publisher", item.publisher);
        o.Text("publisher-place", item.publisherPlace);
        o.Text("abstract", item.abstract);
        o.Text("DOI", item.doi);
        o.Text("URL", item.url);
        o.Text("PMID", item.pmid);
        // ItemFromRecord does not set the label, so it appears only when the caller has filled it
        // in.
        o.Text("citation-label", item.citationLabel);
    }
    return out + "]";
}

}  // namespace csl
