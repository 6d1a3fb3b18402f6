/*
 * Makes up references from a seeded random source and prints them as RIS or BibTeX. A Maker draws
 * each reference into a Reference that knows nothing of either format, and WriteRis or WriteBibtex
 * then spells it out. Printing draws nothing at random, and both downloads start a new Maker from
 * their seed, so the same seed and count lead both through the same draws. Names are stored in
 * both spellings, and the writer picks the one its format needs.
 */
#include "ExchangeGenerator.h"

#include <array>
#include <string>
#include <vector>

#include "../support/RandomText.h"

namespace bench_import {
namespace {

constexpr std::array kWords = {
    "effects",  "of",       "the",       "and",      "in",         "with",     "for",      "on",
    "a",        "between",  "during",    "model",    "network",    "learning", "response", "patients",
    "social",   "memory",   "protein",   "climate",  "evidence",   "policy",   "children", "adaptive",
    "analysis", "temporal", "structure", "language", "regulation", "market",   "soil",     "growth",
    "early",    "neural",   "survey",    "trial",    "risk",       "urban",    "control",  "novel"};
// Each surname as RIS (UTF-8) and as BibTeX writes it.
struct Name {
    const char* utf8;
    const char* latex;
};
// Backslashes and quotes are escaped once more for C++: the second entry reaches the file as
// M{\"u}ller. The braces hold an accent and its letter together for BibTeX.
constexpr std::array kSurnames = {Name{"Smith", "Smith"},
                                  Name{"Müller", "M{\\\"u}ller"},
                                  Name{"García", "Garc{\\'\\i}a"},
                                  Name{"Novák", "Nov{\\'a}k"},
                                  Name{"Søren", "S{\\o}ren"},
                                  Name{"Łukasz", "{\\L}ukasz"},
                                  Name{"Wang", "Wang"},
                                  Name{"Dubois", "Dubois"},
                                  Name{"Çelik", "{\\c{C}}elik"},
                                  Name{"Johnson", "Johnson"},
                                  Name{"Nguyen", "Nguyen"},
                                  Name{"Rossi", "Rossi"},
                                  Name{"Ångström", "{\\AA}ngstr{\\\"o}m"},
                                  Name{"Tanaka", "Tanaka"},
                                  Name{"Brown", "Brown"},
                                  Name{"Kim", "Kim"},
                                  Name{"Schäfer", "Sch{\\\"a}fer"},
                                  Name{"Patel", "Patel"}};
constexpr std::array kGiven = {
    Name{"John", "John"},           Name{"Mei", "Mei"},       Name{"José", "Jos{\\'e}"},
    Name{"Jürgen", "J{\\\"u}rgen"}, Name{"Anna", "Anna"},     Name{"Thi Lan", "Thi Lan"},
    Name{"Marco", "Marco"},         Name{"Åse", "{\\AA}se"},  Name{"Robert", "Robert"},
    Name{"Yuki", "Yuki"},           Name{"Claire", "Claire"}, Name{"Paulo", "Paulo"}};
constexpr std::array kJournals = {
    "Journal of Applied Ecology", "Nature",   "Psychological Review",    "Cognition",      "The Lancet",
    "Journal of Economic Theory", "Language", "Physical Review Letters", "Social Networks"};
constexpr std::array kPublishers = {
    "Springer", "Cambridge University Press", "Elsevier", "Oxford University Press", "MIT Press", "Wiley"};
constexpr std::array kCities = {"Berlin", "Cambridge", "Amsterdam", "Oxford", "New York", "Zürich"};

enum class Kind { Article, Book, Chapter };

// Points into the constant name tables, which last for the whole program, so a Person can be
// copied freely.
struct Person {
    const Name* surname;
    std::vector<const Name*> given;  // one or two given names
};

// One made-up reference, the same for both formats.
struct Reference {
    Kind kind = Kind::Article;
    std::vector<Person> authors, editors;
    std::string title, container, abstract, keywords;
    // A volume or issue of 0 means there is none, and the writers leave the field out.
    int year = 0, volume = 0, issue = 0, firstPage = 0, lastPage = 0, serial = 0;
    // Empty means absent. The writers look at the first character without a null check, so
    // publisher and city must always point to a string.
    const char* publisher = "";
    const char* city = "";
};

// Every draw moves the random state on for all later ones. Adding, removing or reordering a draw
// therefore changes the rest of the output for a given seed, and timings on old and new files no
// longer compare like with like.
class Maker : bench_support::RandomText {
public:
    explicit Maker(unsigned seed) : RandomText(seed) {}

    // The base class has to be named, because this method hides the one it calls.
    std::string Sentence(int words) { return RandomText::Sentence(kWords, words); }
    std::vector<Person> People(int count) {
        std::vector<Person> people;
        for (int i = 0; i < count; ++i) {
            // Values in braces are evaluated from left to right, so the surname is always drawn
            // before the given name. The second given name below may repeat the first.
            Person p{&Any(kSurnames), {&Any(kGiven)}};
            if (Pick(3) == 0) p.given.push_back(&Any(kGiven));
            people.push_back(p);
        }
        return people;
    }
    Reference Make(int serial) {
        Reference r;
        r.serial = serial;
        int roll = Pick(10);
        // One roll decides the kind: 0 is a book, 1 a chapter and the other values an article,
        // which keeps articles in the large majority.
        r.kind = roll == 0 ? Kind::Book : roll == 1 ? Kind::Chapter : Kind::Article;
        r.authors = People(1 + Pick(8));
        r.title = Sentence(8 + Pick(12));
        r.year = 1970 + Pick(55);
        // Pages are drawn for whole books too, though neither writer prints them there. A first
        // page of 120 and a second draw of 5 give 120 to 127.
        r.firstPage = 1 + Pick(2000);
        r.lastPage = r.firstPage + 2 + Pick(30);
        // The number of sentences is drawn once, when the loop starts. It is at least 6, so there
        // is always a trailing blank for pop_back to remove.
        for (int s = 6 + Pick(8); s > 0; --s) r.abstract += Sentence(10 + Pick(14)) + ". ";
        r.abstract.pop_back();
        r.keywords = Sentence(2);
        if (r.kind == Kind::Article) {
            r.container = Any(kJournals);
            r.volume = 1 + Pick(300);
            r.issue = 1 + Pick(12);
        } else {
            r.publisher = Any(kPublishers);
            r.city = Any(kCities);
            // A chapter has at least one editor, while a book may have none, in which case People
            // returns an empty list.
            r.editors = People(r.kind == Kind::Chapter ? 1 + Pick(3) : Pick(2));
            if (r.kind == Kind::Chapter) r.container = "Handbook of " + Sentence(3);
        }
        return r;
    }

private:
};

// "Surname, Given Second" in the chosen spelling.
std::string Written(const Person& p, const char* Name::*spelling) {
    // The pointer to member selects one spelling for surname and given names alike, so one body
    // serves both formats: "García, José" or "Garc{\'\i}a, Jos{\'e}".
    std::string text = p.surname->*spelling;
    text += ',';
    for (const Name* given : p.given) {
        text += ' ';
        text += given->*spelling;
    }
    return text;
}

void WriteRis(std::ostream& out, const Reference& r) {
    // RIS wants two blanks, a hyphen and a blank after the tag. The line end is written out as CR
    // LF, so the stream should be binary where text mode translates line ends.
    auto tag = [&out](const char* name, const std::string& value) {
        out << name << "  - " << value << "\r\n";
    };
    // A RIS record must open with TY and close with ER; the tags between them are free in order.
    tag("TY", r.kind == Kind::Article ? "JOUR" : r.kind == Kind::Book ? "BOOK" : "CHAP");
    tag("ID", "ref" + std::to_string(r.serial));
    for (const Person& p : r.authors) tag("AU", Written(p, &Name::utf8));
    for (const Person& p : r.editors) tag("A2", Written(p, &Name::utf8));
    tag("TI", r.title);
    if (r.kind == Kind::Article) {
        tag("T2", r.container);
        tag("JO", r.container);
    } else if (r.kind == Kind::Chapter) {
        tag("BT", r.container);
    }
    // The slashes leave month, day and other information empty, as in 1999///.
    tag("PY", std::to_string(r.year) + "///");
    tag("DA", std::to_string(r.year) + "/03/01");
    if (r.volume) tag("VL", std::to_string(r.volume));
    if (r.issue) tag("IS", std::to_string(r.issue));
    if (r.kind != Kind::Book) {
        tag("SP", std::to_string(r.firstPage));
        tag("EP", std::to_string(r.lastPage));
    }
    if (*r.publisher) tag("PB", r.publisher);
    if (*r.city) tag("CY", r.city);
    // The second half stays at four digits, 1000 to 9999, and repeats after 9000 records: serial
    // 12345 gives 4345.
    tag("SN", "1234-" + std::to_string(1000 + r.serial % 9000));
    tag("AB", r.abstract);
    tag("KW", r.keywords);
    tag("DO", "10.1000/ref." + std::to_string(r.serial));
    tag("UR", "https://doi.org/10.1000/ref." + std::to_string(r.serial));
    out << "ER  - \r\n\r\n";
}

// BibTeX separates people with the word "and", since the comma already divides surname from given
// names. An empty list gives an empty string, so the caller leaves out the editor field.
std::string BibtexNames(const std::vector<Person>& people) {
    std::string names;
    for (const Person& p : people) {
        if (!names.empty()) names += " and ";
        names += Written(p, &Name::latex);
    }
    return names;
}

void WriteBibtex(std::ostream& out, const Reference& r) {
    // The comma comes first and closes whatever stands before, starting with the entry key, so the
    // last field has none after it.
    auto field = [&out](const char* name, const std::string& value) {
        out << ",\n  " << name << " = {" << value << '}';
    };
    out << (r.kind == Kind::Article ? "@article{"
            : r.kind == Kind::Book  ? "@book{"
                                    : "@incollection{")
        << "ref" << r.serial;
    field("author", BibtexNames(r.authors));
    if (!r.editors.empty()) field("editor", BibtexNames(r.editors));
    // The first word kept in its case, as a reference manager protects acronyms.
    std::size_t blank = r.title.find(' ');
    // Gives title = {{effects} of soil} for "effects of soil". It relies on a title of several
    // words, which Make provides: without a blank, the second substr would throw.
    field("title", "{" + r.title.substr(0, blank) + "}" + r.title.substr(blank));
    if (r.kind == Kind::Article) field("journal", r.container);
    if (r.kind == Kind::Chapter) field("booktitle", r.container);
    // Both values go without braces: mar is a BibTeX abbreviation, which in braces would be plain
    // text and not be expanded.
    out << ",\n  year = " << r.year << ",\n  month = mar";
    if (r.volume) field("volume", std::to_string(r.volume));
    if (r.issue) field("number", std::to_string(r.issue));
    if (r.kind != Kind::Book) field("pages", std::to_string(r.firstPage) + "--" + std::to_string(r.lastPage));
    if (*r.publisher) field("publisher", r.publisher);
    if (*r.city) field("address", r.city);
    field("abstract", r.abstract);
    field("keywords", r.keywords);
    field("doi", "10.1000/ref." + std::to_string(r.serial));
    out << "\n}\n\n";
}

}  // namespace

void WriteRisDownload(std::ostream& out, int records, unsigned seed) {
    // One Maker serves the whole file; a new one for each record would repeat the same reference
    // under different serials.
    Maker maker(seed);
    for (int i = 0; i < records; ++i) WriteRis(out, maker.Make(i + 1));
}

void WriteBibtexDownload(std::ostream& out, int entries, unsigned seed) {
    Maker maker(seed);
    // BibTeX ignores text outside entries, so a reader has to pass over this line before the first
    // one.
    out << "% Exported by a reference manager, UTF-8\n\n";
    for (int i = 0; i < entries; ++i) WriteBibtex(out, maker.Make(i + 1));
}

}  // namespace bench_import
