#pragma once
// The authors of a reference are one line, "Smith JM, Jones AB": pieces between
// commas, each a surname, one blank and initials run together. A line beginning
// with "*" holds whole given names instead of initials ("*Smith John").
// Where an author or an initial does not exist the operations give "*".

#include <string>
#include <string_view>

#include "record/FixedText.h"

namespace styles {

inline constexpr std::string_view kAbsent = "*";

// Only this much of an author line takes part.
inline constexpr std::size_t kAuthorLineLimit = record::kWorkingTextLimit;
inline constexpr std::size_t kAuthorLimit = 40;
// Initials with their periods, or given names in full-given-names mode.
inline constexpr std::size_t kInitialsLimit = 12;

// The n-th author (from 1), or "*" when the line has fewer.
std::string AuthorAt(std::string_view line, int n);
// The number of commas plus one, ending early at a piece that is "*" alone.
int CountAuthors(std::string_view line);
// The text before the first blank; empty when there is none.
std::string Surname(std::string_view author);
// The k-th character after the first blank (from the start when there is no blank), or "*".
std::string InitialAt(std::string_view author, int k);

// Forms 1 to 6: "Smith JM", "Smith J.M.", "Smith, JM", "Smith, J.M.", "JM Smith",
// "J.M. Smith". An initial given as "*" is absent; any other form gives "".
std::string FormatName(std::string_view surname, std::string_view i1, std::string_view i2,
                       std::string_view i3, int form);
// Every author of the line. The forms are signed as stored in a style: a negative
// last form puts a joiner before the last author, " & " when the middle form is
// negative too, otherwise " and ".
std::string FormatAuthorList(std::string_view line, int first, int middle, int last);

}  // namespace styles
