#include <gtest/gtest.h>

#include <string>

#include "formats/PersonNames.h"

using formats::AppendName;
using formats::ProgramName;

TEST(ProgramName, PutsTheSurnameFirstAndRunsTheInitialsTogether) {
    const struct {
        const char *name, *expected;
    } cases[] = {
        {"Smith, John M.", "Smith JM"},
        {"John M. Smith", "Smith JM"},
        {"Smith, J.M.", "Smith JM"},
        {"  Smith ,  John  ", "Smith J"},
        {"Dupont, Jean-Paul", "Dupont JP"},
        // Two given names run together: the capital inside is an initial of its own.
        {"MEmre Celebi", "Celebi ME"},
        {"von Hippel, Eric", "von Hippel E"},
        {"Eric von Hippel", "von Hippel E"},
        {"Ludwig van der Waals", "van der Waals L"},
        {"Reagle, Jr., Joseph M.", "Reagle Jr JM"},
        {"Sherry, John F., Jr.", "Sherry Jr JF"},
        {"Plato", "Plato"},
        {"Smith,", "Smith"},
        {"\xC9mile Zola", "Zola \xC9"},
        // Initials after the surname, as Embase, Ovid and the records themselves write them.
        {"Fanning E.", "Fanning E"},
        {"Lucas J.S.", "Lucas JS"},
        {"Lucas JS", "Lucas JS"},
        {"Smith J. M.", "Smith JM"},
        {"Dupont J.-P.", "Dupont JP"},
        {"de Brouwer APM", "de Brouwer APM"},
        {"P\xE9rez-de la Fuente R", "P\xE9rez-de la Fuente R"},
        // A surname in capitals is no run of initials, nor is a suffix.
        {"John SMITH", "SMITH J"},
        {"Jean d'Alembert", "d'Alembert J"},
        // A body's name is kept whole.
        {"National Collaborating Centre for Cancer (UK)", "National Collaborating Centre for Cancer (UK)"},
        {"World Health Organization", "World Health Organization"},
        {"Agency for Healthcare Research and Quality", "Agency for Healthcare Research and Quality"},
        {"RECOVERY Collaborative Group", "RECOVERY Collaborative Group"},
        {"cfr42", "cfr42"},
        {"", ""},
        {" , ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramName(c.name), c.expected) << c.name;
}

TEST(AppendName, JoinsNamesWithACommaAndStopsAtTheAuthorsField) {
    std::string names;
    AppendName(names, "Smith, John");
    AppendName(names, "");
    AppendName(names, "Kate Jones");
    EXPECT_EQ(names, "Smith J, Jones K");
    for (int i = 0; i < 100; ++i) AppendName(names, "Longsurname, Given");
    EXPECT_EQ(names.size(), 350u);
}
