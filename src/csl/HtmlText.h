#pragma once
// The little of HTML and XML text that formatted references and style files hold.

#include <string>
#include <string_view>

namespace csl {

// &amp; &lt; &gt; &quot; &apos; and numeric references as UTF-8; an unknown one stays.
std::string DecodeEntities(std::string_view text);
// The text of an HTML fragment: tags dropped, entities decoded, runs of white space one
// blank, none at the ends. A raised text (<sup>, as the citations of Nature or AMA) is
// marked with a caret, "growth^1": glued to its word as a plain digit it would read
// "growth1". Code page 1252 has raised digits for 1 to 3 only.
std::string PlainFromHtml(std::string_view html);

}  // namespace csl
