#pragma once
// Names of people as the records hold them: the surname, a blank, the initials run
// together ("Smith JM"), several names joined by ", ".

#include <string>
#include <string_view>

namespace formats {

// "Smith, John M.", "John M. Smith", "Smith, J.M." all give "Smith JM". A prefix
// ("von", "de la") and a suffix ("Jr.") stay in the surname: "von Hippel, Eric" and
// "Eric von Hippel" give "von Hippel E", "Reagle, Jr., Joseph M." gives "Reagle Jr JM".
// Initials written after the surname stay there ("Lucas J.S." gives "Lucas JS"); a body's
// name ("World Health Organization") is kept whole.
std::string ProgramName(std::string_view name);

// Adds one name to a list of names in the records' form.
void AppendName(std::string& names, std::string_view name);

}  // namespace formats
