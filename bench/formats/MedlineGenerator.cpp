/*
 * Writes invented citations to a stream as tagged lines, one record after another.
 * WriteMedlineDownload makes a single Writer, seeded once, and asks it for the records in PMID
 * order. For each record the Writer first draws the values that several tags share, then sends the
 * tags one by one through Field, which pads, wraps and writes them immediately. Nothing is held
 * back or reordered, so the order of the Field calls is the order of the tags in the output.
 */
#include "MedlineGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../support/RandomText.h"

namespace bench_import {
namespace {

constexpr std::array kWords = {
    "analysis", "protein", "expression", "cells",     "patients", "clinical",   "model",     "response",
    "human",    "gene",    "receptor",   "treatment", "study",    "associated", "increased", "activity",
    "mice",     "disease", "effect",     "function",  "cancer",   "signaling",  "pathway",   "levels",
    "results",  "binding", "specific",   "role",      "data",     "mechanism",  "induced",   "tissue",
    "of",       "the",     "and",        "in",        "with",     "for",        "by",        "on",
    "a",        "to",      "from",       "between",   "during",   "after",      "novel",     "chronic"};
constexpr std::array kSurnames = {"Smith", "Wang",  "Garcia", "Müller",  "Kim",    "Nguyen", "Rossi",
                                  "Silva", "Novák", "Ivanov", "Johnson", "Tanaka", "Søren",  "Dubois",
                                  "Chen",  "Brown", "Łukasz", "Patel",   "Jones",  "Li"};
constexpr std::array kGiven = {"John",  "Mei",  "Ana",  "Jürgen", "Ji-Hoon", "Thi", "Marco",
                               "Paulo", "Jana", "Olga", "Robert", "Yuki",    "Åse", "Claire"};
constexpr std::array kJournals = {"J Biol Chem",  "Nature",   "Proc Natl Acad Sci U S A",
                                  "Cell",         "Lancet",   "BMC Bioinformatics",
                                  "N Engl J Med", "PLoS One", "Bioinformatics"};
constexpr std::array kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A slash sets a subheading off from its heading, and an asterisk marks a major topic. "Cell Line,
// Tumor" is one heading with a comma inside it.
constexpr std::array kMesh = {"Humans",
                              "Animals",
                              "Mice",
                              "Female",
                              "Male",
                              "Signal Transduction/*physiology",
                              "Gene Expression Regulation",
                              "Neoplasms/*genetics/metabolism",
                              "Adult",
                              "Middle Aged",
                              "Cell Line, Tumor",
                              "Protein Binding"};

// The first character of a UTF-8 name, all of its bytes.
std::string Initial(const std::string& name) {
    // UTF-8 continuation bytes have 10 as their top two bits, which is what the mask tests. "John"
    // gives one byte, while "Åse" gives the two bytes of its first letter; cutting after one byte
    // would leave invalid UTF-8. An empty name gives an empty string.
    std::size_t length = 1;
    while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
    return name.substr(0, length);
}

class Writer : bench_support::RandomText {
public:
    Writer(std::ostream& out, unsigned seed) : RandomText(seed), out_(out) {}

    // Ends the text with a full stop. The base has to be named in the call because this Sentence
    // hides the one it inherits.
    std::string Sentence(int words) { return RandomText::Sentence(kWords, words) + "."; }
    // Tag, padded to four characters, "- ", and the value wrapped at 80 columns the way PubMed does.
    void Field(std::string_view tag, std::string_view value) {
        std::string line(tag);
        // Pads a short tag, so "DP" becomes "DP  - ". A tag longer than four characters would be
        // cut, so tags must not exceed that.
        line.resize(4, ' ');
        line += "- ";
        std::size_t column = line.size();
        std::size_t i = 0;
        // Both the tag and the continuation indent take 6 columns, which leaves 76 bytes of value
        // for a line. A 100-byte value whose last space within reach is at index 70 puts bytes 0
        // to 69 on the first line, skips the space, and leaves 29 bytes for the next. The widths
        // are bytes, so an accented letter counts as two.
        while (value.size() - i > 82 - column) {
            std::size_t cut = value.rfind(' ', i + 82 - column);
            if (cut == std::string_view::npos || cut <= i) cut = i + 82 - column;
            line.append(value.substr(i, cut - i));
            out_ << line << '\n';
            line.assign(6, ' ');
            column = 6;
            i = cut + 1;
        }
        // The loop runs only while at least 77 bytes remain and moves i on by at most 77, so i
        // cannot pass the end of the value and this substr stays in range.
        line.append(value.substr(i));
        out_ << line << '\n';
    }

    void Record(int pmid) {
        // These values are drawn before anything is written because several tags repeat them: SO
        // must agree with VI, IP, DP, PG and TA.
        int year = 1995 + Pick(30);
        int volume = 1 + Pick(400);
        int issue = 1 + Pick(24);
        int firstPage = 1 + Pick(9000);
        // The second number is the first page modulo 100 plus a draw: page 1234 and a draw of 5
        // give "1234-39".
        std::string pages = std::to_string(firstPage) + "-" + std::to_string(firstPage % 100 + Pick(20));
        const char* month = Any(kMonths);
        const char* journal = Any(kJournals);
        out_ << "\n";
        Field("PMID", std::to_string(pmid));
        Field("OWN", "NLM");
        Field("STAT", "MEDLINE");
        Field("DCOM", std::to_string(year) + "0214");
        Field("LR", "20220408");
        Field("IS", "1083-351X (Electronic)");
        Field("VI", std::to_string(volume));
        Field("IP", std::to_string(issue));
        Field("DP", std::to_string(year) + " " + month);
        Field("TI", Sentence(12 + Pick(16)));
        Field("PG", pages);
        Field("LID", "10.1074/jbc.M" + std::to_string(pmid) + " [doi]");
        std::string abstract;
        // The number of sentences is drawn once, in the initializer, and counted down. A draw in
        // the loop condition would be made anew on each pass.
        for (int s = 8 + Pick(8); s > 0; --s) abstract += Sentence(10 + Pick(14)) + " ";
        // Drops the space after the last sentence, so that the wrapped value does not end in one.
        abstract.pop_back();
        Field("AB", abstract);
        // An author's FAU, AU and optional AD lines stay together, and both name forms come from
        // the same draw: "Rossi, Marco" is followed by "Rossi M".
        for (int a = 2 + Pick(10); a > 0; --a) {
            std::string surname = Any(kSurnames);
            std::string given = Any(kGiven);
            Field("FAU", surname + ", " + given);
            Field("AU", surname + " " + Initial(given));
            if (Pick(3) == 0)
                Field("AD",
                      "Department of " + Sentence(3) + " University of Somewhere, City 12345, Country.");
        }
        Field("LA", "eng");
        Field("PT", "Journal Article");
        Field("PT", "Research Support, N.I.H., Extramural");
        Field("DEP", std::to_string(year) + "0105");
        Field("PL", "United States");
        Field("TA", journal);
        Field("JT", std::string(journal) + " (full title)");
        Field("JID", "2985121R");
        Field("SB", "IM");
        // Headings are drawn independently, so a record may carry the same one twice.
        for (int m = 5 + Pick(10); m > 0; --m) Field("MH", Any(kMesh));
        Field("EDAT", std::to_string(year) + "/01/06 09:00");
        Field("MHDA", std::to_string(year) + "/02/15 09:00");
        Field("CRDT", std::to_string(year) + "/01/06 09:00");
        Field("PHST", std::to_string(year) + "/01/05 [aheadofprint]");
        Field("AID", "10.1074/jbc.M" + std::to_string(pmid) + " [doi]");
        Field("PST", "ppublish");
        // The std::string is needed because journal is a plain pointer, and adding a literal to it
        // would not compile.
        Field("SO", std::string(journal) + ". " + std::to_string(year) + " " + month + " 7;" +
                        std::to_string(volume) + "(" + std::to_string(issue) + "):" + pages +
                        ". doi: 10.1074/jbc.M" + std::to_string(pmid) + ". Epub " + std::to_string(year) +
                        " Jan 5.");
    }

private:
    // Held by reference, so the stream must outlive the Writer.
    std::ostream& out_;
};

}  // namespace

// PMIDs count up from 10000000, so they are distinct within a download: 1000 records end at
// 10000999. A count of zero or less writes nothing.
void WriteMedlineDownload(std::ostream& out, int records, unsigned seed) {
    Writer writer(out, seed);
    for (int i = 0; i < records; ++i) writer.Record(10000000 + i);
}

}  // namespace bench_import
