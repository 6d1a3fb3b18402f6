#include <iostream>
#include <memory>

#include "cli/CliSupport.h"
#include "search/DatabaseSearch.h"
#include "search/Find.h"

namespace cli {
namespace {

struct FindOptions {
    std::string database;
    std::string expression;
    bool caseSensitive = false;
    bool searchAbstract = false;
    bool all = false;
};

void RunFindVerb(const FindOptions& options, std::ostream& out) {
    std::string expression = FromUtf8(options.expression);
    if (expression.size() > search::kMaxExpressionLength)
        throw CliError("the expression is longer than " + std::to_string(search::kMaxExpressionLength) +
                       " characters, the most Find takes");
    auto database =
        OpenDatabaseOrFail(options.database, record::DatabaseOpening::ReadOnly, StaleWarning::Skip);
    search::DatabaseSearch search(
        *database, expression,
        {.CaseSensitive = options.caseSensitive, .SearchAbstract = options.searchAbstract});
    search::SearchResult result = search.FindEach(0, [&](long hit) {
        out << hit + 1 << "\n";
        return options.all;
    });
    WarnOfStaleIdentifiers(*database);
    // The desktop program beeps; for a script it is a wrong expression (a usage error),
    // not "no match".
    if (result.unbalanced) throw CliError("the parentheses of the expression do not balance");
    if (!result.hit) throw ExitStatus{1};
}

}  // namespace

void AddSearchVerbs(CLI::App& app, std::ostream& out) {
    auto* find = app.add_subcommand(
        "find", "Print the number of the first record that matches a search expression (exit 1: none does)");
    // Options outlive this function: the callback runs after parsing.
    auto options = std::make_shared<FindOptions>();
    find->add_option("DB", options->database, "the database file (.rdx)")->required();
    find->add_option("EXPR", options->expression,
                     "terms joined by & (and) and | (or), applied left to right, grouped by ( ); "
                     "a term beginning with ! is true when its text is absent")
        ->required();
    find->add_flag("--case-sensitive", options->caseSensitive, "letter case must match");
    find->add_flag("--abstract", options->searchAbstract, "search the abstract too");
    find->add_flag("--all", options->all, "print every matching record, one number a line");
    find->callback([&out, options] { RunFindVerb(*options, out); });
}

}  // namespace cli
