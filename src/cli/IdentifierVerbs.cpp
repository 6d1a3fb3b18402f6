// duplicates and set: the identifiers kept beside the records, and the references a
// database holds twice.

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/CliSupport.h"
#include "core/ReferenceIndex.h"
#include "record/ReferenceDatabase.h"

namespace cli {
namespace {

// An option left out has no value and its stored identifier stays. An option given as "" has an
// empty value, which clears the identifier. A plain string could not tell the two apart.
struct SetArguments {
    std::string database;
    long record = 0;
    std::optional<std::string> doi, pmid, url, key;
};

// A value longer than its field is refused whole: a cut DOI or address leads nowhere.
std::string Checked(const std::string& utf8, std::size_t capacity, const char* option) {
    // The length is measured after the conversion, so what counts against the capacity is the text
    // to be stored, not the UTF-8 bytes that were typed.
    std::string ansi = FromUtf8(utf8);
    if (ansi.size() > capacity)
        throw CliError(std::string(option) + " is longer than the " + std::to_string(capacity) +
                       " characters it may have");
    return ansi;
}

// Each check throws before WriteIdentifiers is reached, so a refused --key also leaves a good
// --doi of the same command unwritten.
void RunSet(const SetArguments& a) {
    auto database = OpenDatabaseOrFail(a.database);
    if (!database->ReadOnlyReason().empty()) throw CliError(database->ReadOnlyReason());
    long n = RecordIndex(a.record, database->RecordCount());
    // The stored identifiers are the starting point, because the write at the end takes all of
    // them together: those without an option go back as they were read.
    record::Identifiers ids = database->ReadIdentifiers(n);
    // The capacity is tested on the text as given, before PlainDoi reduces it, so a doi.org
    // address counts with its prefix.
    if (a.doi) ids.Doi = core::PlainDoi(Checked(*a.doi, record::kDoiCapacity, "--doi"));
    if (a.pmid) {
        ids.Pmid = core::PlainPmid(Checked(*a.pmid, record::kPmidCapacity, "--pmid"));
        // An empty result is right for "", which clears the number. From any other text it means
        // that PlainPmid found no number in it.
        if (ids.Pmid.empty() && !a.pmid->empty()) throw CliError("--pmid takes a PubMed number: digits only");
    }
    if (a.url) ids.Url = Checked(*a.url, record::kUrlCapacity, "--url");
    if (a.key) {
        ids.Key = Checked(*a.key, record::kKeyCapacity, "--key");
        // An empty key passes this test, since nothing is found in it.
        if (ids.Key.find_first_of(" ,{}%#\"\\") != std::string::npos)
            throw CliError("--key may hold no blank and none of , { } % # \" \\: BibTeX could not read it");
        if (auto refusal = core::KeyRefusal(*database, n, ids.Key)) throw CliError(*refusal);
    }
    record::WriteIdentifiers(*database, n, ids);
    FinishWriting(*database);
}

void AddSetVerb(CLI::App& app) {
    auto* set = app.add_subcommand("set", "Set the identifiers of one record: DOI, PMID, URL, citation key");
    auto a = std::make_shared<SetArguments>();
    set->add_option("DB", a->database, "the database (.rdx)")->required();
    set->add_option("--record", a->record, "the record's number, counting from 1")->required();
    set->add_option("--doi", a->doi, "its DOI (10.1000/xyz; a doi.org address is taken too); \"\" clears it");
    set->add_option("--pmid", a->pmid, "its PubMed number; \"\" clears it");
    set->add_option("--url", a->url, "its address on the web; \"\" clears it");
    set->add_option("--key", a->key, "its citation key, which no other record may have; \"\" clears it");
    set->footer(
        "The options not given stay as they are. The identifiers are kept in DB-ids beside the database.");
    set->callback([a] { RunSet(*a); });
}

void AddDuplicatesVerb(CLI::App& app, std::ostream& out) {
    auto* verb = app.add_subcommand("duplicates", "List the references a database holds twice");
    auto database = std::make_shared<std::string>();
    verb->add_option("DB", *database, "the database (.rdx)")->required();
    verb->footer(
        "Each line: the first record's number, a tab, the number of the one that repeats it, a tab, "
        "why (same DOI, same PMID, or same first author, year and title).");
    verb->callback([&out, database] {
        auto db = OpenDatabaseOrFail(*database, record::DatabaseOpening::ReadOnly);
        // The pairs count records from 0 and the output from 1: the pair 0 and 4 is printed as 1
        // and 5.
        for (const core::DuplicatePair& pair : core::DuplicatePairs(*db))
            out << pair.first + 1 << '\t' << pair.second + 1 << '\t' << core::DuplicateRuleText(pair.rule)
                << '\n';
    });
}

}  // namespace

void AddIdentifierVerbs(CLI::App& app, std::ostream& out) {
    AddSetVerb(app);
    AddDuplicatesVerb(app, out);
}

}  // namespace cli
